/*
 * Holds a word's synonyms as a list of groups, each a shared record of its own.
 */
#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelSynonym.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_SYNONYM;

// Synonyms of the word, by part of speech and meaning.
class DictionaryModelSynonyms : public Dictionary {
public:
    using SynonymGroups = QVector<QSharedPointer<DictionarySubModelSynonym>>;

    // The records are held by shared pointers, so they outlive the model for as long as a copied
    // list still refers to them.
    ~DictionaryModelSynonyms() override = default;
    bool parse(const Json::Value& root) override;

    SynonymGroups synonyms() const { return m_synonyms; }
    void setSynonyms(SynonymGroups v) { m_synonyms = std::move(v); }

private:
    SynonymGroups m_synonyms;
};
