/*
 * Holds one sense with its identifiers, meaning and examples, sitting between a part of speech and
 * its sentences in the synthesis tree.
 */
#pragma once

#include "dictionary/DictionarySubModelSynthesizeExamples.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// One sense in the synthesis dictionary with its examples.
class DictionarySubModelSynthesizeMeans {
public:
    using Examples = QVector<QSharedPointer<DictionarySubModelSynthesizeExamples>>;

    virtual ~DictionarySubModelSynthesizeMeans() = default;
    virtual bool parse(const Json::Value& value);

    // Identifiers are kept as text, so leading zeros survive and no number range applies.
    void setMeanId(QString v) { m_meanId = std::move(v); }
    void setPartId(QString v) { m_partId = std::move(v); }
    void setCyId(QString v) { m_cyId = std::move(v); }
    void setWordMean(QString v) { m_wordMean = std::move(v); }
    // Replaces the list without touching the meaning identifiers stored inside the examples.
    void setExamples(Examples v) { m_examples = std::move(v); }
    // No page shows these fields; the getters serve tests and diagnostics.
    QString meanId() const { return m_meanId; }
    QString partId() const { return m_partId; }
    QString cyId() const { return m_cyId; }
    QString wordMean() const { return m_wordMean; }
    // Empty until parse or the setter supplies examples; the pointers are shared with this record.
    Examples examples() const { return m_examples; }

private:
    QString m_meanId;
    QString m_partId;
    QString m_cyId;
    QString m_wordMean;
    Examples m_examples;
};
