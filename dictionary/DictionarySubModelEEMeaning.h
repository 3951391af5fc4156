/*
 * Groups the senses of an English-English entry under one part of speech. Its parse reads the
 * label and lets each sense record read its own definition and sentences.
 */
#pragma once

#include "dictionary/DictionarySubModelEEMeaningAndExample.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// One part of speech of an English-English entry with its senses.
class DictionarySubModelEEMeaning {
public:
    using MeaningAndExamples = QVector<QSharedPointer<DictionarySubModelEEMeaningAndExample>>;

    virtual ~DictionarySubModelEEMeaning() = default;
    virtual bool parse(const Json::Value& value);

    QString attribute() const { return m_attribute; }
    void setAttribute(QString v) { m_attribute = std::move(v); }
    // The copy shares its sense records with this object, so editing one through the pointer edits
    // it here.
    MeaningAndExamples meaningAndExamples() const { return m_meaningAndExamples; }
    void setMeaningAndExamples(MeaningAndExamples v) { m_meaningAndExamples = std::move(v); }

private:
    QString m_attribute;
    MeaningAndExamples m_meaningAndExamples;
};
