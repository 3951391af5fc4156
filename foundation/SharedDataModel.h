#pragma once

#include "foundation/Database.h"

#include <QString>
#include <vector>

class SqlQuery;

// The process-wide model whose connection every SqlQuery uses unless told otherwise: table
// versions in the `metadata` table and plain table chores. Table names, conditions and
// entries are program-made; values are quoted here.
class SharedDataModel : public Database {
public:
    static SharedDataModel* getSharedModel();
    ~SharedDataModel() override;

    QString localStoragePath() const;

    // "select columns from table [where ...] [order by ... [DESC]] [limit first, second]";
    // the query then stands on its first row, or at its end.
    bool selectValueFromTableWhere(const QString& columns, const QString& table, const QString& where,
                                   SqlQuery& query, const QString& orderBy = QString(),
                                   bool descending = false, int first = 0, int second = 0);

    bool setVersion(const QString& entry, const QString& value);
    bool writeVersion(const QString& entry, const QString& value);
    bool updateVersion(const QString& entry, const QString& value);
    QString getVersion(const QString& entry);
    bool deleteVersion(const QString& entry);

    bool deleteFromTableWhere(const QString& table, const QString& where);
    bool createTableNameContent(const QString& table, const QString& content);
    std::vector<QString> getAllTables();
    bool dropTable(const QString& table);
    bool renameTable(const QString& from, const QString& to);
    // The number of rows, 0 also when the count fails.
    int getCount(const QString& table, const QString& where);
    // False when the count fails.
    bool countRows(const QString& table, const QString& where, int& count);
    bool columnExists(const QString& table, const QString& column);

private:
    SharedDataModel() = default;
    static QString entryCondition(const QString& entry);
};
