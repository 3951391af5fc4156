#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelSynthesize.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_SYNTHESIZE;

// Entries of the bidirectional English-Chinese dictionary.
class DictionaryModelSynthesize : public Dictionary {
public:
    using Entries = QVector<QSharedPointer<DictionarySubModelSynthesize>>;

    ~DictionaryModelSynthesize() override = default;
    bool parse(const Json::Value& root) override;

    void setSynthesize(Entries v) { m_synthesize = std::move(v); }
    // No page shows this list; the getter serves tests and diagnostics.
    Entries synthesize() const { return m_synthesize; }

private:
    Entries m_synthesize;
};
