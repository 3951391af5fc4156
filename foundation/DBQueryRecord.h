#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// One result row: column name to value.
class DBQueryRecord : public QMap<QString, QVariant> {
public:
    DBQueryRecord() = default;
    DBQueryRecord(const DBQueryRecord& other) = default;
    DBQueryRecord& operator=(const DBQueryRecord& other) = default;
    ~DBQueryRecord() = default;
};
