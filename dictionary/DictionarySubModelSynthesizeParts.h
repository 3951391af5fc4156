#pragma once

#include "dictionary/DictionarySubModelSynthesizeMeans.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// One part of speech in the synthesis dictionary with its senses.
class DictionarySubModelSynthesizeParts {
public:
    using Means = QVector<QSharedPointer<DictionarySubModelSynthesizeMeans>>;

    virtual ~DictionarySubModelSynthesizeParts() = default;
    virtual bool parse(const Json::Value& value);

    void setPartName(QString v) { m_partName = std::move(v); }
    void setMeans(Means v) { m_means = std::move(v); }
    // No page shows these fields; the getters serve tests and diagnostics.
    QString partName() const { return m_partName; }
    Means means() const { return m_means; }

private:
    QString m_partName;
    Means m_means;
};
