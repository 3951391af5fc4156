/*
 * Keeps one SQLite handle, null while closed, and runs SQL on it. Whole texts go straight to
 * SQLite, while execQuery and compileStatement pass through compile and hand the prepared
 * statement to the returned object. Those objects use this connection's handle, so they must be
 * finished before close can succeed.
 */
#include "foundation/CppSQLite3DB.h"

#include "foundation/CppSQLite3Buffer.h"
#include "foundation/CppSQLite3Exception.h"

#include <sqlite3.h>

CppSQLite3DB::~CppSQLite3DB() {
    // An exception leaving a destructor would end the program, so a refused close is swallowed.
    try {
        close();
    } catch (const CppSQLite3Exception&) {
    }
}

void CppSQLite3DB::checkDB() const {
    if (!m_pDB)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
}

void CppSQLite3DB::open(const char* szFile) {
    close();
    const int rc = sqlite3_open(szFile, &m_pDB);
    if (rc != SQLITE_OK) {
        // SQLite hands out a handle even when the open fails; keeping it would make the
        // connection look open and every later open fail.
        const CppSQLite3Exception failure(rc, m_pDB ? sqlite3_errmsg(m_pDB) : sqlite3_errstr(rc));
        // The failure already holds its own copy of the text, which belonged to the handle closed
        // here.
        sqlite3_close(m_pDB);
        m_pDB = nullptr;
        throw failure;
    }
    // The timeout belongs to a handle, so a value set before opening is applied to the new one.
    setBusyTimeout(m_nBusyTimeoutMs);
}

void CppSQLite3DB::close() {
    if (!m_pDB)
        return;
    if (sqlite3_close(m_pDB) != SQLITE_OK)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Unable to close database");
    m_pDB = nullptr;
}

void CppSQLite3DB::setBusyTimeout(int nMillisecs) {
    m_nBusyTimeoutMs = nMillisecs;
    if (m_pDB)
        sqlite3_busy_timeout(m_pDB, m_nBusyTimeoutMs);
}

bool CppSQLite3DB::tableExists(const char* szTable) {
    CppSQLite3Buffer sql;
    // %Q adds the quotes and doubles inner ones: it's becomes 'it''s'. A null name becomes NULL,
    // which matches no row.
    sql.format("select count(*) from sqlite_master where type='table' and name=%Q", szTable);
    return execScalar(sql, 0) > 0;
}

int CppSQLite3DB::execDML(const char* szSQL) {
    checkDB();
    char* error = nullptr;
    // Runs every statement in the text, unlike compile, which takes just the first.
    const int rc = sqlite3_exec(m_pDB, szSQL, nullptr, nullptr, &error);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, error, true);
    return sqlite3_changes(m_pDB);
}

CppSQLite3Query CppSQLite3DB::execQuery(const char* szSQL) {
    checkDB();
    sqlite3_stmt* vm = compile(szSQL);
    // SQL holding only a comment compiles without error to a null statement.
    if (!vm)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
    // The first step is taken here, so the query starts on its first row or already at the end.
    const int rc = sqlite3_step(vm);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW)
        return CppSQLite3Query(m_pDB, vm, rc == SQLITE_DONE, true);
    const int finalized = sqlite3_finalize(vm);
    throw CppSQLite3Exception(finalized, sqlite3_errmsg(m_pDB));
}

int CppSQLite3DB::execScalar(const char* szSQL, int nNullValue) {
    CppSQLite3Query query = execQuery(szSQL);
    // No row is an error; a row holding NULL gives nNullValue.
    if (query.eof() || query.numFields() < 1)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid scalar query");
    return query.getIntField(0, nNullValue);
}

CppSQLite3Table CppSQLite3DB::getTable(const char* szSQL) {
    checkDB();
    char* error = nullptr;
    char** results = nullptr;
    int rows = 0;
    int cols = 0;
    const int rc = sqlite3_get_table(m_pDB, szSQL, &results, &rows, &cols, &error);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, error, true);
    return CppSQLite3Table(results, rows, cols);
}

CppSQLite3Statement CppSQLite3DB::compileStatement(const char* szSQL) {
    checkDB();
    return CppSQLite3Statement(m_pDB, compile(szSQL));
}

long long CppSQLite3DB::lastRowId() {
    checkDB();
    return sqlite3_last_insert_rowid(m_pDB);
}

bool CppSQLite3DB::IsAutoCommitOn() {
    checkDB();
    return sqlite3_get_autocommit(m_pDB) != 0;
}

sqlite3_stmt* CppSQLite3DB::compile(const char* szSQL) {
    const char* tail = nullptr;
    sqlite3_stmt* vm = nullptr;
    const int rc = sqlite3_prepare_v2(m_pDB, szSQL, -1, &vm, &tail);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, sqlite3_errmsg(m_pDB));
    return vm;
}
