#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelEncyclopedia.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_ENCYCLOPEDIA;

// The word's encyclopedia snippet: always one record after a parse.
class DictionaryModelEncyclopedia : public Dictionary {
public:
    using Entries = QVector<QSharedPointer<DictionarySubModelEncyclopedia>>;

    ~DictionaryModelEncyclopedia() override = default;
    bool parse(const Json::Value& root) override;

    void setEncyclopedia(Entries v) { m_encyclopedia = std::move(v); }
    // No page shows this list; the getter serves tests and diagnostics.
    Entries encyclopedia() const { return m_encyclopedia; }

private:
    Entries m_encyclopedia;
};
