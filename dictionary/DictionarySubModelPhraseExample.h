/*
 * Holds one sense as two meaning texts and a list of sentence records; parse fills the three
 * together.
 */
#pragma once

#include "dictionary/DictionarySubModelPhraseExampleSentence.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// One sense of a phrase with its examples.
class DictionarySubModelPhraseExample {
public:
    using Sentences = QVector<QSharedPointer<DictionarySubModelPhraseExampleSentence>>;

    // Virtual, so that a derived record deleted through a pointer to this class is destroyed
    // whole.
    virtual ~DictionarySubModelPhraseExample() = default;
    virtual bool parse(const Json::Value& value);

    QString englishMeaning() const { return m_englishMeaning; }
    void setEnglishMeaning(QString v) { m_englishMeaning = std::move(v); }
    QString chineseMeaning() const { return m_chineseMeaning; }
    void setChineseMeaning(QString v) { m_chineseMeaning = std::move(v); }
    Sentences sentences() const { return m_sentences; }
    // Replaces the whole list; the argument is taken by value and moved, so a caller passing a
    // temporary pays for no deep copy.
    void setSentences(Sentences v) { m_sentences = std::move(v); }

private:
    QString m_englishMeaning;
    QString m_chineseMeaning;
    Sentences m_sentences;
};
