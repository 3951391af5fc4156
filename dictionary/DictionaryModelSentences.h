/*
 * Holds the bilingual examples of one word, written by parse and read through the getter.
 */
#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelSentence.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_SENTENCES;

// Bilingual example sentences of the word.
class DictionaryModelSentences : public Dictionary {
public:
    using Sentences = QVector<QSharedPointer<DictionarySubModelSentence>>;

    ~DictionaryModelSentences() override = default;
    bool parse(const Json::Value& root) override;

    Sentences sentences() const { return m_sentences; }
    // Replaces the list as a whole; records that nobody else points to are freed with the old one.
    void setSentences(Sentences v) { m_sentences = std::move(v); }

private:
    Sentences m_sentences;
};
