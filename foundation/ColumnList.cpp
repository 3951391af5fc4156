/*
 * Looks columns up by a case-sensitive scan; a miss yields one shared empty column.
 */
#include "foundation/ColumnList.h"

namespace {
const ColumnInfo& noColumn() {
    static const ColumnInfo empty;
    return empty;
}
} // namespace

int ColumnList::indexOfColumn(const QString& name) const {
    for (int i = 0; i < size(); ++i) {
        if (at(i).name == name)
            return i;
    }
    return -1;
}

const ColumnInfo& ColumnList::column(const QString& name) const {
    // A missing name gives -1, which the index overload turns into the empty column.
    return column(indexOfColumn(name));
}

const ColumnInfo& ColumnList::column(int index) const {
    return index >= 0 && index < size() ? at(index) : noColumn();
}
