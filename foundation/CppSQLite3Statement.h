#pragma once

struct sqlite3;
struct sqlite3_stmt;
class CppSQLite3Query;

// A compiled statement with parameters numbered from 1 or named (":entry"). It owns its
// handle: it moves, it is never copied.
class CppSQLite3Statement {
public:
    CppSQLite3Statement() = default;
    CppSQLite3Statement(sqlite3* pDB, sqlite3_stmt* pVM);
    CppSQLite3Statement(CppSQLite3Statement&& other) noexcept;
    CppSQLite3Statement& operator=(CppSQLite3Statement&& other) noexcept;
    virtual ~CppSQLite3Statement();

    // Runs the statement and resets it for the next run; returns the rows changed.
    int execDML();
    // Runs the statement; the query borrows this statement's handle.
    CppSQLite3Query execQuery();

    void bind(int nParam, const char* szValue);
    void bind(int nParam, int nValue);
    void bind(int nParam, long long nValue);
    void bind(int nParam, double dValue);
    void bind(int nParam, const unsigned char* blobValue, int nLen);
    void bindNull(int nParam);
    void bind(const char* szParam, const char* szValue);
    void bind(const char* szParam, int nValue);
    void bind(const char* szParam, long long nValue);
    void bind(const char* szParam, double dValue);
    void bind(const char* szParam, const unsigned char* blobValue, int nLen);
    void bindNull(const char* szParam);
    int bindParameterIndex(const char* szParam);

    void reset();
    void finalize();

private:
    void checkDB() const;
    void checkVM() const;
    void release() noexcept;

    sqlite3* m_pDB = nullptr;
    sqlite3_stmt* m_pVM = nullptr;
};
