#pragma once

#include "foundation/CppSQLite3Query.h"
#include "foundation/CppSQLite3Statement.h"
#include "foundation/CppSQLite3Table.h"

struct sqlite3;
struct sqlite3_stmt;

// One SQLite connection. Every failure throws CppSQLite3Exception.
class CppSQLite3DB {
public:
    static constexpr int kDefaultBusyTimeoutMs = 60000;

    CppSQLite3DB() = default;
    CppSQLite3DB(const CppSQLite3DB&) = delete;
    CppSQLite3DB& operator=(const CppSQLite3DB&) = delete;
    virtual ~CppSQLite3DB();

    // Opens or creates the file. A failed open leaves the connection closed.
    void open(const char* szFile);
    // Fails, and stays open, while statements made from it are alive.
    void close();
    bool isOpen() const { return m_pDB != nullptr; }
    void setBusyTimeout(int nMillisecs);

    bool tableExists(const char* szTable);
    int execDML(const char* szSQL);
    CppSQLite3Query execQuery(const char* szSQL);
    int execScalar(const char* szSQL, int nNullValue = 0);
    CppSQLite3Table getTable(const char* szSQL);
    CppSQLite3Statement compileStatement(const char* szSQL);
    long long lastRowId();
    bool IsAutoCommitOn();

private:
    void checkDB() const;
    sqlite3_stmt* compile(const char* szSQL);

    sqlite3* m_pDB = nullptr;
    int m_nBusyTimeoutMs = kDefaultBusyTimeoutMs;
};
