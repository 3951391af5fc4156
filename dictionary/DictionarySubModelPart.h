/*
 * Holds a part of speech label with its list of meanings as plain texts, filled by parse or the
 * setters.
 */
#pragma once

#include <QString>
#include <QVector>
#include <json/json.h>

// One part of speech with its meanings.
class DictionarySubModelPart {
public:
    virtual ~DictionarySubModelPart() = default;
    virtual bool parse(const Json::Value& value);

    QString wordAttribute() const { return m_wordAttribute; }
    void setWordAttribute(QString text) { m_wordAttribute = std::move(text); }
    // Returns a copy; changes to it reach this record only through setMeanings.
    QVector<QString> meanings() const { return m_meanings; }
    void setMeanings(QVector<QString> meanings) { m_meanings = std::move(meanings); }

private:
    QString m_wordAttribute;
    QVector<QString> m_meanings;
};
