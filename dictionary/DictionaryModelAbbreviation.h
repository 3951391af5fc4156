/*
 * Holds the abbreviation records of one word, empty until parse or the setter replaces the whole
 * list.
 */
#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelAbbreviation.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_ABBREVIATIONS;

// What the word stands for as an abbreviation.
class DictionaryModelAbbreviation : public Dictionary {
public:
    using Meanings = QVector<QSharedPointer<DictionarySubModelAbbreviation>>;

    ~DictionaryModelAbbreviation() override = default;
    bool parse(const Json::Value& root) override;

    // The vector is a copy, but its records are shared with the model.
    Meanings meaning() const { return m_meaning; }
    void setMeaning(Meanings v) { m_meaning = std::move(v); }

private:
    Meanings m_meaning;
};
