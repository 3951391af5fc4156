/*
 * Describes one full form of an abbreviation, filled by parse or through the setters.
 */
#pragma once

#include <QString>
#include <json/json.h>

// One full form the word abbreviates, in English and Chinese.
class DictionarySubModelAbbreviation {
public:
    // Virtual, so that a subclass object can be deleted through a pointer to this type.
    virtual ~DictionarySubModelAbbreviation() = default;
    virtual bool parse(const Json::Value& value);

    QString englishmeaning() const { return m_englishmeaning; }
    void setenglishMeaning(QString v) { m_englishmeaning = std::move(v); }
    QString chinesemeaning() const { return m_chinesemeaning; }
    void setchineseMeaning(QString v) { m_chinesemeaning = std::move(v); }

private:
    QString m_englishmeaning;
    QString m_chinesemeaning;
};
