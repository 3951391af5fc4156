/*
 * Holds a sentence in two languages together with the address and size of its audio, filled by
 * parse or by the setters.
 */
#pragma once

#include <QString>
#include <json/json.h>

// One bilingual example sentence with its recorded audio.
class DictionarySubModelSentence {
public:
    virtual ~DictionarySubModelSentence() = default;
    virtual bool parse(const Json::Value& value);

    QString english() const { return m_english; }
    void setEnglish(QString v) { m_english = std::move(v); }
    QString chinese() const { return m_chinese; }
    void setChinese(QString v) { m_chinese = std::move(v); }
    // This is the address as text; the record itself neither checks nor loads it, so an empty
    // string means that none has been stored.
    QString pronounciationUrl() const { return m_pronounciationUrl; }
    void setPronounciationUrl(QString v) { m_pronounciationUrl = std::move(v); }
    void setId(QString v) { m_id = std::move(v); }
    void setPronounciationSize(QString v) { m_pronounciationSize = std::move(v); }
    // No page shows these fields; the getters serve tests and diagnostics.
    QString id() const { return m_id; }
    // The size stays a string, as it is read from "tts_size", so a caller must convert it before
    // doing arithmetic.
    QString pronounciationSize() const { return m_pronounciationSize; }

private:
    QString m_id;
    QString m_english;
    QString m_chinese;
    QString m_pronounciationUrl;
    QString m_pronounciationSize;
};
