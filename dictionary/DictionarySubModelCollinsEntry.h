/*
 * Holds one sense between the item above it and the examples below it. Parsing runs downwards, so
 * by the time parse returns, the example records have been built and stored here as well.
 */
#pragma once

#include "dictionary/DictionarySubModelCollinsExample.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// One Collins sense: part of speech, Chinese translation, English definition, examples.
class DictionarySubModelCollinsEntry {
public:
    using Examples = QVector<QSharedPointer<DictionarySubModelCollinsExample>>;

    virtual ~DictionarySubModelCollinsEntry() = default;
    virtual bool parse(const Json::Value& value);

    QString posp() const { return m_posp; }
    void setPosp(QString v) { m_posp = std::move(v); }
    QString tran() const { return m_tran; }
    void setTran(QString v) { m_tran = std::move(v); }
    QString def() const { return m_def; }
    void setDef(QString v) { m_def = std::move(v); }
    // Copies the list but not the examples, which stay shared with this sense.
    Examples example() const { return m_example; }
    void setExample(Examples v) { m_example = std::move(v); }

private:
    QString m_posp;
    QString m_tran;
    QString m_def;
    Examples m_example;
};
