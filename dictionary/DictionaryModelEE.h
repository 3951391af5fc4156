/*
 * Keeps the English-English meanings of one word as shared records, which parse replaces as a
 * whole.
 */
#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelEEMeaning.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// Without extern a namespace-scope const would be private to each source file; this declaration
// lets them share one definition.
extern const QString DICTIONARY_NAME_EEMEAN;

// The word's entry in the English-English dictionary, by part of speech.
class DictionaryModelEE : public Dictionary {
public:
    using Meanings = QVector<QSharedPointer<DictionarySubModelEEMeaning>>;

    ~DictionaryModelEE() override = default;
    bool parse(const Json::Value& root) override;

    Meanings meanings() const { return m_meanings; }
    void setMeanings(Meanings v) { m_meanings = std::move(v); }

private:
    Meanings m_meanings;
};
