/*
 * Each constructor runs setDefault first and then overwrites only what it was given.
 */
#include "foundation/ColumnInfo.h"

ColumnInfo::ColumnInfo() {
    setDefault();
}

ColumnInfo::ColumnInfo(const QString& name) {
    setDefault();
    this->name = name;
}

ColumnInfo::ColumnInfo(const QString& name, ColType type) {
    setDefault();
    this->name = name;
    this->type = type;
}

// A plain int as second argument lands here too, since it converts to bool but not to ColType:
// ColumnInfo(name, 3) makes an auto-increment varchar.
ColumnInfo::ColumnInfo(const QString& name, bool isAutoIncrement) {
    setDefault();
    this->name = name;
    this->isAutoIncrement = isAutoIncrement;
}

ColumnInfo::ColumnInfo(const QString& name, ColType type, bool isPrimaryKey, bool isAutoIncrement,
                       bool isNotNull, const QString& defaultValue, int size) {
    setDefault();
    this->name = name;
    this->type = type;
    this->isPrimaryKey = isPrimaryKey;
    this->isAutoIncrement = isAutoIncrement;
    this->isNotNull = isNotNull;
    this->defaultValue = defaultValue;
    this->size = size;
}

// The flags, type and size have no initializers in the class and would otherwise start
// indeterminate.
void ColumnInfo::setDefault() {
    name.clear();
    isPrimaryKey = false;
    type = ColTypeVarchar;
    isAutoIncrement = false;
    isNotNull = false;
    defaultValue.clear();
    size = 0;
    isModified = false;
    isIncrease = false;
}
