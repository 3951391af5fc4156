#pragma once

#include <QString>
#include <json/json.h>

// One example of a sense in the synthesis dictionary.
class DictionarySubModelSynthesizeExamples {
public:
    virtual ~DictionarySubModelSynthesizeExamples() = default;
    virtual bool parse(const Json::Value& value);

    void setId(QString v) { m_id = std::move(v); }
    void setMeanId(QString v) { m_meanId = std::move(v); }
    void setChineseSentence(QString v) { m_chineseSentence = std::move(v); }
    void setEnglishSentence(QString v) { m_englishSentence = std::move(v); }
    // No page shows these fields; the getters serve tests and diagnostics.
    QString id() const { return m_id; }
    QString meanId() const { return m_meanId; }
    QString chineseSentence() const { return m_chineseSentence; }
    QString englishSentence() const { return m_englishSentence; }

private:
    QString m_id;
    QString m_meanId;
    QString m_chineseSentence;
    QString m_englishSentence;
};
