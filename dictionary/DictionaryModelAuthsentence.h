#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionarySubModelAuthsentence.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

extern const QString DICTIONARY_NAME_AUTHSENTENCES;

// Authoritative example sentences with their sources.
class DictionaryModelAuthsentence : public Dictionary {
public:
    using Sentences = QVector<QSharedPointer<DictionarySubModelAuthsentence>>;

    ~DictionaryModelAuthsentence() override = default;
    bool parse(const Json::Value& root) override;

    void setSentences(Sentences v) { m_sentences = std::move(v); }
    // No page shows this list; the getter serves tests and diagnostics.
    Sentences sentences() const { return m_sentences; }

private:
    Sentences m_sentences;
};
