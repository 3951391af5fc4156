/*
 * Keeps the slang senses of a word as a list of shared records.
 */
#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelSlang.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_SLANG;

// Common slang senses of the word.
class DictionaryModelSlang : public Dictionary {
public:
    using Entries = QVector<QSharedPointer<DictionarySubModelSlang>>;

    ~DictionaryModelSlang() override = default;
    // Overrides the base method, so a caller holding a Dictionary pointer reaches this reader.
    bool parse(const Json::Value& root) override;

    Entries slang() const { return m_slang; }
    void setSlang(Entries v) { m_slang = std::move(v); }

private:
    Entries m_slang;
};
