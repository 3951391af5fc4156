#pragma once

#include "foundation/CppSQLite3Query.h"
#include "foundation/CppSQLite3Statement.h"
#include "foundation/KDate.h"

#include <QString>
#include <functional>

class CppSQLite3DB;

// Compiles and runs one statement at a time on the class-wide connection (the shared
// model's unless SetDataBase points it elsewhere), binds named parameters and reads typed
// values by column name. Wrapper errors become false, 0 or empty values; only next() and
// isEnd() let them pass.
//
// Values are bound or quoted(); table names and conditions are program-made, never user
// text.
class SqlQuery {
public:
    SqlQuery();
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;
    ~SqlQuery();

    // Both act on the class-wide connection, whatever object they are called on.
    static void SetDataBase(CppSQLite3DB* db);
    static void SetBackToSharedDataBase();

    // Points every SqlQuery at `db` while it lives, then back at the shared connection, so
    // none is left on a connection its owner is about to close.
    class ConnectionScope {
    public:
        explicit ConnectionScope(CppSQLite3DB* db) { SetDataBase(db); }
        ~ConnectionScope() { SetBackToSharedDataBase(); }
        ConnectionScope(const ConnectionScope&) = delete;
        ConnectionScope& operator=(const ConnectionScope&) = delete;
    };

    bool prepare(const QString& sql);
    bool exec();
    // A select stands on its first row afterwards (or at its end); another statement is true
    // when it changed a row, and always for create, delete, alter and drop.
    bool execQuery(const QString& sql);
    void reset();
    bool isDML();

    bool next();
    bool isEnd();
    // Not throwing: a row is current.
    bool hasRow();
    // Calls `visit` on the current row and each later one; false when reading a row failed.
    bool forEachRow(const std::function<void()>& visit);

    int columnCount();
    bool isColumnExists(const QString& column);
    bool isNotNull(const QString& column);
    int intValue(const QString& column);
    long long longintValue(const QString& column);
    QString stringValue(const QString& column);
    // The size in bytes of the column's value in the current row, read without converting it
    // (0 for NULL); -1 when the column cannot be read.
    qint64 byteLength(const QString& column);
    KDate dateValue(const QString& column);

    void bindValue(const QString& name, const QString& value);
    void bindValue(const QString& name, const KDate& value);
    void bindValue(const QString& name, long long value);
    void bindValue(const QString& name, int value);

    static bool transaction();
    static bool commit();
    static bool rollback();

    // The text as an SQL string literal: between single quotes, each "'" doubled.
    static QString quoted(const QString& text);

private:
    static CppSQLite3DB* connection();
    static bool runOnConnection(const char* sql);
    void dropCursor();
    void compile(const QString& sql);
    template <typename Value> void bind(const QString& name, Value value);

    QString m_sql;
    CppSQLite3Statement m_statement;
    CppSQLite3Query m_query;
    static CppSQLite3DB* m_pDB;
};
