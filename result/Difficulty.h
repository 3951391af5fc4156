#pragma once

#include <QString>

// One exam-level tag of the base-information block: the service's number and the label
// shown for it.
class Difficulty {
public:
    Difficulty() = default;
    Difficulty(const QString& key, const QString& value) : m_key(key), m_value(value) {}
    Difficulty(const Difficulty&) = default;
    Difficulty& operator=(const Difficulty&) = default;
    ~Difficulty() = default;

    QString key() const { return m_key; }
    QString value() const { return m_value; }

private:
    QString m_key;
    QString m_value;
};
