#pragma once

#include <QString>

// The parameters of a table query: comma-separated column names, the condition after
// "where", the order after "order by" and its direction. The two numbers are never read.
class QueryParam {
public:
    QString columns;
    QString condition;
    QString orderBy;
    bool descending = false;
    int first = 0;
    int second = 0;
};
