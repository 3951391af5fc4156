/*
 * Holds a phrase's text and shared pointers to its senses, which parse fills from JSON and the
 * setters can fill by hand.
 */
#pragma once

#include "dictionary/DictionarySubModelPhraseExample.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// A phrase or idiom built on the word, with its senses.
class DictionarySubModelPhrase {
public:
    using Examples = QVector<QSharedPointer<DictionarySubModelPhraseExample>>;

    virtual ~DictionarySubModelPhrase() = default;
    virtual bool parse(const Json::Value& value);

    QString phrase() const { return m_phrase; }
    void setPhrase(QString v) { m_phrase = std::move(v); }
    // The vector comes back as a copy, but its pointers lead to the same sense records.
    Examples examples() const { return m_examples; }
    void setExamples(Examples v) { m_examples = std::move(v); }

private:
    QString m_phrase;
    Examples m_examples;
};
