#pragma once

#include "foundation/ColumnInfo.h"

#include <QList>
#include <QString>

// A table's columns in declaration order.
class ColumnList : public QList<ColumnInfo> {
public:
    using QList<ColumnInfo>::operator[];

    bool constainsColume(const QString& name) const { return indexOfColumn(name) >= 0; }
    // The first column of that name; an empty column for a name the list does not hold.
    const ColumnInfo& column(const QString& name) const;
    // An empty column outside 0 to count - 1.
    const ColumnInfo& column(int index) const;
    const ColumnInfo& operator[](const QString& name) const { return column(name); }
    int indexOfColumn(const QString& name) const;
};
