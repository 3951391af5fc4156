#pragma once

#include <QString>
#include <QVariant>

// Column types of the table layer; int, bigint and integer are the integer types.
enum ColType {
    ColTypeVarchar = 0,
    ColTypeText = 1,
    ColTypeDate = 2,
    ColTypeInt = 3,
    ColTypeBigInt = 4,
    ColTypeInteger = 5
};

// One column of a table: its declaration and its value in the record at hand.
class ColumnInfo {
public:
    ColumnInfo();
    explicit ColumnInfo(const QString& name);
    ColumnInfo(const QString& name, ColType type);
    ColumnInfo(const QString& name, bool isAutoIncrement);
    ColumnInfo(const QString& name, ColType type, bool isPrimaryKey, bool isAutoIncrement, bool isNotNull,
               const QString& defaultValue, int size);

    // Every field but `value` to its default.
    void setDefault();

    QString name;
    bool isPrimaryKey;
    ColType type;
    bool isAutoIncrement;
    bool isNotNull;
    QString defaultValue;
    int size;
    QVariant value;
    bool isModified;
    bool isIncrease;
};
