/*
 * Holds the two texts of a phrase example, both empty until parse or a setter fills them.
 */
#pragma once

#include <QString>
#include <json/json.h>

// One example of a phrase sense, in English and Chinese.
class DictionarySubModelPhraseExampleSentence {
public:
    virtual ~DictionarySubModelPhraseExampleSentence() = default;
    // Virtual, so a derived record can read further keys and still call this version for the two
    // texts.
    virtual bool parse(const Json::Value& value);

    QString englishSentence() const { return m_englishSentence; }
    void setEnglishSentence(QString v) { m_englishSentence = std::move(v); }
    QString chineseSentence() const { return m_chineseSentence; }
    void setChineseSentence(QString v) { m_chineseSentence = std::move(v); }

private:
    QString m_englishSentence;
    QString m_chineseSentence;
};
