/*
 * Holds a word's derivation records: parse fills the list through the setter, and readers take it
 * from the getter.
 */
#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelDerivation.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_DERIVATION;

// Further material on the word, one text per entry.
class DictionaryModelDerivation : public Dictionary {
public:
    using Derivations = QVector<QSharedPointer<DictionarySubModelDerivation>>;

    ~DictionaryModelDerivation() override = default;
    bool parse(const Json::Value& root) override;

    // The copy shares its records with the model through the pointers, so a change made to a
    // record shows in both.
    Derivations derivation() const { return m_derivation; }
    void setDerivation(Derivations v) { m_derivation = std::move(v); }

private:
    Derivations m_derivation;
};
