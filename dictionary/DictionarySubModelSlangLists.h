/*
 * Holds one explanation and shared pointers to its examples, and so links a slang entry to its
 * sentence pairs.
 */
#pragma once

#include "dictionary/DictionarySubModelSlangExample.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// One explanation of a slang entry with its examples.
class DictionarySubModelSlangLists {
public:
    using Examples = QVector<QSharedPointer<DictionarySubModelSlangExample>>;

    virtual ~DictionarySubModelSlangLists() = default;
    virtual bool parse(const Json::Value& value);

    QString explanation() const { return m_explanation; }
    void setExplanation(QString v) { m_explanation = std::move(v); }
    // Copying the vector does not copy the examples, so editing one through its pointer also
    // changes this record's view.
    Examples examples() const { return m_examples; }
    void setExamples(Examples v) { m_examples = std::move(v); }

private:
    QString m_explanation;
    Examples m_examples;
};
