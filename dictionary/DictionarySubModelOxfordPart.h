/*
 * Joins the two halves of an Oxford part: a single head record and a body kept as a list of rows,
 * each row a list of typed blocks.
 */
#pragma once

#include "dictionary/DictionarySubModelOxfordBlock.h"
#include "dictionary/DictionarySubModelOxfordSummary.h"

#include <QSharedPointer>
#include <QVector>
#include <json/json.h>

// One part of an Oxford entry: its head and a body of rows of typed blocks.
class DictionarySubModelOxfordPart {
public:
    using Row = QVector<QSharedPointer<DictionarySubModelOxfordBlock>>;
    using Rows = QVector<Row>;

    virtual ~DictionarySubModelOxfordPart() = default;
    virtual bool parse(const Json::Value& value);

    // Null until a head is parsed or set, so check it before use.
    QSharedPointer<DictionarySubModelOxfordSummary> summary() const { return m_summary; }
    void setSummary(QSharedPointer<DictionarySubModelOxfordSummary> v) { m_summary = std::move(v); }
    // Outer and inner lists are copied, but the blocks themselves stay shared with this part.
    Rows content() const { return m_content; }
    void setContent(Rows v) { m_content = std::move(v); }

private:
    QSharedPointer<DictionarySubModelOxfordSummary> m_summary;
    Rows m_content;
};
