#pragma once

#include "dictionary/DictionarySubModelOxfordCell.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <json/json.h>

// The block types of an Oxford body, in the order a block's members are tried.
extern const QString OXFORD_BLOCK_TYPES[7];

// One typed block of an Oxford body row: its type and its runs of text.
class DictionarySubModelOxfordBlock {
public:
    using Cells = QVector<QSharedPointer<DictionarySubModelOxfordCell>>;

    virtual ~DictionarySubModelOxfordBlock() = default;
    virtual bool parse(const Json::Value& value);

    QString type() const { return m_type; }
    void setType(QString v) { m_type = std::move(v); }
    Cells cells() const { return m_cells; }
    void setCells(Cells v) { m_cells = std::move(v); }

private:
    QString m_type;
    Cells m_cells;
};
