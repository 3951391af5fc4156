#pragma once

#include "foundation/ColumnList.h"
#include "foundation/DBQueryResults.h"
#include "foundation/KDate.h"
#include "foundation/QueryParam.h"

#include <QObject>
#include <QString>

class SqlQuery;

// A table of the shared database declared by its columns, name and version: it is created,
// gains newly declared columns when the stored version differs, keeps one current record in
// the column values (load, change, then insert or update) and runs queries into records.
// Conditions are program-made; values are bound, or quotedString() where a condition must
// hold one.
class TableBase : public QObject {
    Q_OBJECT
public:
    TableBase();
    ~TableBase() override;

    virtual bool save();
    virtual bool upgradeTable();
    virtual bool initTable();
    virtual bool createTable();
    virtual bool insertDefaultRecord();
    virtual bool load();

    void addColumn(const QString& name, ColType type, const QString& defaultValue, bool primaryKey,
                   bool autoIncrement, bool notNull);
    void addIndexColumn(const QString& name);
    void addVarcharColumn(const QString& name, int size, bool primaryKey);

    void BeginDataModify();
    void setColumeIntValue(const QString& name, int value);
    void setColumeBigIntValue(const QString& name, long long value);
    void setColumeStringValue(const QString& name, const QString& value);
    void setColumeDateValue(const QString& name, const KDate& value);
    void setIntColumnIncrease(const QString& name);
    int getColumnIntValue(const QString& name) const;
    long long getColumnBigIntValue(const QString& name) const;
    QString getColumnStringValue(const QString& name) const;
    KDate getColumnDateValue(const QString& name) const;

    bool insertRecord();
    bool updateRecords(const QString& condition);

    DBQueryResults& queryRecords(const QString& columns, const QString& condition);
    DBQueryResults& queryRecordsWithParam(const QueryParam& param);
    int getMax(const QString& column, const QString& condition);
    bool checkExistence(const QString& condition);
    bool isTableEmpty();
    int getRecordCount(const QString& condition);
    bool deleteRecord(const QString& condition);
    bool deleteAllRecord();
    bool isTableExists();
    QString uidCondition() const;

    QString getColumnDML(const ColumnInfo& column) const;
    // The statement createTable() runs.
    QString createTableSql() const;
    static QString quotedField(const QString& name);
    static QString quotedString(const QString& text);
    static bool isIntType(ColType type);
    static bool BeginTransaction();
    static bool CommitTransaction();
    static bool Rollback();

    QString tableName() const { return m_tableName; }
    QString version() const { return m_version; }
    const ColumnList& columns() const { return m_columns; }

protected:
    QString m_tableName;
    QString m_version;
    ColumnList m_columns;
    DBQueryResults m_results;
    bool m_bModify;

private:
    void setValue(const QString& name, const QVariant& value);
    void bindColumnValue(SqlQuery& query, bool forUpdate);
    // Prepares, binds the column values and runs; the record is no longer being modified.
    bool runWithValues(const QString& sql, bool forUpdate);
};
