#pragma once

#include <QString>
#include <json/json.h>

// One text of further material on the word.
class DictionarySubModelDerivation {
public:
    virtual ~DictionarySubModelDerivation() = default;
    virtual bool parse(const Json::Value& value);

    QString name() const { return m_name; }
    void setName(QString v) { m_name = std::move(v); }

private:
    QString m_name;
};
