/*
 * Runs a prepared statement again and again with new values. The usual cycle is bind, then
 * execDML, which resets the statement itself, or execQuery, after which the caller must reset once
 * the rows are read. The bind calls by name look up the number and use the numbered ones. An
 * execution needs both handles, while binding checks only the statement.
 */
#include "foundation/CppSQLite3Statement.h"

#include "foundation/CppSQLite3Exception.h"
#include "foundation/CppSQLite3Query.h"
#include "foundation/LogCategories.h"

#include <sqlite3.h>
#include <utility>

CppSQLite3Statement::CppSQLite3Statement(sqlite3* pDB, sqlite3_stmt* pVM) : m_pDB(pDB), m_pVM(pVM) {}

CppSQLite3Statement::CppSQLite3Statement(CppSQLite3Statement&& other) noexcept
    : m_pDB(std::exchange(other.m_pDB, nullptr)), m_pVM(std::exchange(other.m_pVM, nullptr)) {}

CppSQLite3Statement& CppSQLite3Statement::operator=(CppSQLite3Statement&& other) noexcept {
    if (this != &other) {
        // Ends the statement held so far, which would otherwise stay open on its connection with
        // no owner.
        release();
        m_pDB = std::exchange(other.m_pDB, nullptr);
        m_pVM = std::exchange(other.m_pVM, nullptr);
    }
    return *this;
}

CppSQLite3Statement::~CppSQLite3Statement() {
    release();
}

void CppSQLite3Statement::release() noexcept {
    try {
        finalize();
    } catch (const CppSQLite3Exception&) {
    }
}

void CppSQLite3Statement::checkDB() const {
    if (!m_pDB)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
}

void CppSQLite3Statement::checkVM() const {
    if (!m_pVM)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
}

int CppSQLite3Statement::execDML() {
    checkDB();
    checkVM();
    if (sqlite3_step(m_pVM) != SQLITE_DONE) {
        // After an error, reset returns that error's code and makes the statement ready for
        // another run.
        const int rc = sqlite3_reset(m_pVM);
        throw CppSQLite3Exception(rc, sqlite3_errmsg(m_pDB));
    }
    const int changes = sqlite3_changes(m_pDB);
    // Bound values survive a reset, so the next run needs to bind only those that change.
    reset();
    return changes;
}

CppSQLite3Query CppSQLite3Statement::execQuery() {
    checkDB();
    checkVM();
    const int rc = sqlite3_step(m_pVM);
    qCDebug(lcStorage).noquote() << QStringLiteral("sqlite3_step returns %1").arg(rc);
    // The false leaves ownership here, so this statement must outlive the query. The first row is
    // already loaded, and the statement stays active: SQLite rejects a bind until reset is called.
    if (rc == SQLITE_DONE || rc == SQLITE_ROW)
        return CppSQLite3Query(m_pDB, m_pVM, rc == SQLITE_DONE, false);
    const int reset = sqlite3_reset(m_pVM);
    throw CppSQLite3Exception(reset, sqlite3_errmsg(m_pDB));
}

namespace {
// Turns a failed bind into an exception with a fixed text. Binding an int to number 3 of a
// two-parameter statement gives "SQLITE_RANGE[25]: Error binding int param".
void check(int rc, const char* what) {
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, what);
}
} // namespace

void CppSQLite3Statement::bind(int nParam, const char* szValue) {
    checkVM();
    // -1 reads up to the terminating zero, and SQLITE_TRANSIENT makes SQLite copy the text, so the
    // caller may free it at once. A null pointer binds SQL NULL.
    check(sqlite3_bind_text(m_pVM, nParam, szValue, -1, SQLITE_TRANSIENT), "Error binding string param");
}

void CppSQLite3Statement::bind(int nParam, int nValue) {
    checkVM();
    check(sqlite3_bind_int(m_pVM, nParam, nValue), "Error binding int param");
}

void CppSQLite3Statement::bind(int nParam, long long nValue) {
    checkVM();
    check(sqlite3_bind_int64(m_pVM, nParam, nValue), "Error binding int param");
}

void CppSQLite3Statement::bind(int nParam, double dValue) {
    checkVM();
    check(sqlite3_bind_double(m_pVM, nParam, dValue), "Error binding double param");
}

void CppSQLite3Statement::bind(int nParam, const unsigned char* blobValue, int nLen) {
    checkVM();
    // The length is passed because a blob may contain zero bytes; the bytes are copied as for
    // text.
    check(sqlite3_bind_blob(m_pVM, nParam, blobValue, nLen, SQLITE_TRANSIENT), "Error binding blob param");
}

void CppSQLite3Statement::bindNull(int nParam) {
    checkVM();
    check(sqlite3_bind_null(m_pVM, nParam), "Error binding NULL param");
}

int CppSQLite3Statement::bindParameterIndex(const char* szParam) {
    checkVM();
    // The name includes its prefix, as in ":entry". Numbers start at 1, so 0 means that the
    // statement has no such parameter.
    const int index = sqlite3_bind_parameter_index(m_pVM, szParam);
    if (index == 0)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "");
    return index;
}

void CppSQLite3Statement::bind(const char* szParam, const char* szValue) {
    bind(bindParameterIndex(szParam), szValue);
}
void CppSQLite3Statement::bind(const char* szParam, int nValue) {
    bind(bindParameterIndex(szParam), nValue);
}
void CppSQLite3Statement::bind(const char* szParam, long long nValue) {
    bind(bindParameterIndex(szParam), nValue);
}
void CppSQLite3Statement::bind(const char* szParam, double dValue) {
    bind(bindParameterIndex(szParam), dValue);
}

void CppSQLite3Statement::bind(const char* szParam, const unsigned char* blobValue, int nLen) {
    bind(bindParameterIndex(szParam), blobValue, nLen);
}

void CppSQLite3Statement::bindNull(const char* szParam) {
    bindNull(bindParameterIndex(szParam));
}

void CppSQLite3Statement::reset() {
    if (!m_pVM)
        return;
    // Reset repeats the error of the last step, so this can throw although the statement was
    // reset.
    const int rc = sqlite3_reset(m_pVM);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, sqlite3_errmsg(m_pDB));
}

void CppSQLite3Statement::finalize() {
    if (!m_pVM)
        return;
    // The handle is cleared before the result is checked, so a throw here cannot lead to a second
    // finalize from the destructor.
    const int rc = sqlite3_finalize(std::exchange(m_pVM, nullptr));
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, sqlite3_errmsg(m_pDB));
}
