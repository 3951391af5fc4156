#pragma once

#include "foundation/JsonText.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// A part of speech with its meanings, each with its synonyms or antonyms; the synonym
// and antonym group records are built on it with their own meaning record.
template <typename Meaning> class DictionaryWordGroup {
public:
    using Meanings = QVector<QSharedPointer<Meaning>>;

    virtual ~DictionaryWordGroup() = default;
    bool parse(const Json::Value& value);

    QString wordAttribute() const { return m_wordAttribute; }
    void setWordAttribute(QString v) { m_wordAttribute = std::move(v); }
    QString chineseWord() const { return m_chineseWord; }
    void setChineseWord(QString v) { m_chineseWord = std::move(v); }
    Meanings meanings() const { return m_meanings; }
    void setMeanings(Meanings v) { m_meanings = std::move(v); }

private:
    QString m_wordAttribute;
    QString m_chineseWord;
    Meanings m_meanings;
};

template <typename Meaning> bool DictionaryWordGroup<Meaning>::parse(const Json::Value& value) {
    m_wordAttribute = JsonText::textFromJsonObj(value, "part_name", m_wordAttribute);
    m_chineseWord = JsonText::textFromJsonObj(value, "ci_name", m_chineseWord);
    const Json::Value& means = JsonText::valueFromJsonObj(value, "means");
    if (means.isArray())
        setMeanings(JsonText::recordsFromJsonArray<Meaning>(means));
    return true;
}
