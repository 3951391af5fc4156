/*
 * Holds the records that compare near-synonyms; parse writes them in one step and the getter hands
 * them out.
 */
#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelSameAnalysis.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// This is a resource key, not the title itself: parse passes it to the shared resources and stores
// the text that comes back.
extern const QString DICTIONARY_NAME_SAME_ANALYSIS;

// Synonym discrimination: near-synonyms and how they differ.
class DictionaryModelSameAnalysises : public Dictionary {
public:
    using SameAnalysises = QVector<QSharedPointer<DictionarySubModelSameAnalysis>>;

    ~DictionaryModelSameAnalysises() override = default;
    bool parse(const Json::Value& root) override;

    SameAnalysises sameAnalysises() const { return m_sameAnalysises; }
    void setSameAnalysises(SameAnalysises v) { m_sameAnalysises = std::move(v); }

private:
    SameAnalysises m_sameAnalysises;
};
