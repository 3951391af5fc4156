#pragma once

#include "foundation/DBQueryRecord.h"

#include <QVector>

// The rows of one query.
class DBQueryResults : public QVector<DBQueryRecord> {
public:
    bool hasRecord() const { return !isEmpty(); }
};
