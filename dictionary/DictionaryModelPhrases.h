/*
 * Stores the phrases and idioms of one word; until parse or the setter has run, the list is empty.
 */
#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelPhrase.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_PHRASES;

// Phrases and idioms built on the word.
class DictionaryModelPhrases : public Dictionary {
public:
    using Phrases = QVector<QSharedPointer<DictionarySubModelPhrase>>;

    ~DictionaryModelPhrases() override = default;
    bool parse(const Json::Value& root) override;

    // Copying the vector out does not copy the phrase records, which stay shared.
    Phrases phrases() const { return m_phrases; }
    void setPhrases(Phrases v) { m_phrases = std::move(v); }

private:
    Phrases m_phrases;
};
