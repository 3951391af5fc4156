/*
 * Carries a word's meanings by trade from parse, which writes the list, to the callers that read
 * it.
 */
#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelIndustry.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_INDUSTRY;

// The meanings of the word by trade.
class DictionaryModelIndustry : public Dictionary {
public:
    using Industries = QVector<QSharedPointer<DictionarySubModelIndustry>>;

    ~DictionaryModelIndustry() override = default;
    bool parse(const Json::Value& root) override;

    Industries industries() const { return m_industries; }
    // Taken by value and moved into place, so a caller that hands over a temporary list pays for
    // no copy.
    void setIndustries(Industries v) { m_industries = std::move(v); }

private:
    Industries m_industries;
};
