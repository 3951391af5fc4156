/*
 * Walks the rows of a statement whose first step was taken before the query was built. Callers
 * read the current row's fields until eof, calling nextRow in between. The accessors by name find
 * the index with fieldIndex and pass it to the accessors by number, which check it. m_bOwnVM
 * decides whether ending the query finalizes the statement or just lets go of it.
 */
#include "foundation/CppSQLite3Query.h"

#include "foundation/CppSQLite3Exception.h"

#include <cstring>
#include <sqlite3.h>
#include <utility>

CppSQLite3Query::CppSQLite3Query(sqlite3* pDB, sqlite3_stmt* pVM, bool bEof, bool bOwnVM)
    : m_pDB(pDB), m_pVM(pVM), m_bEof(bEof), m_nCols(pVM ? sqlite3_column_count(pVM) : 0), m_bOwnVM(bOwnVM) {}

// The source is left with no handle and at its end, so its destructor has nothing to finalize and
// the statement ends once.
CppSQLite3Query::CppSQLite3Query(CppSQLite3Query&& other) noexcept
    : m_pDB(std::exchange(other.m_pDB, nullptr)), m_pVM(std::exchange(other.m_pVM, nullptr)),
      m_bEof(std::exchange(other.m_bEof, true)), m_nCols(std::exchange(other.m_nCols, 0)),
      m_bOwnVM(std::exchange(other.m_bOwnVM, false)) {}

CppSQLite3Query& CppSQLite3Query::operator=(CppSQLite3Query&& other) noexcept {
    if (this != &other) {
        // The statement held so far must end before its handle is overwritten, or it would keep
        // the connection from closing.
        release();
        m_pDB = std::exchange(other.m_pDB, nullptr);
        m_pVM = std::exchange(other.m_pVM, nullptr);
        m_bEof = std::exchange(other.m_bEof, true);
        m_nCols = std::exchange(other.m_nCols, 0);
        m_bOwnVM = std::exchange(other.m_bOwnVM, false);
    }
    return *this;
}

CppSQLite3Query::~CppSQLite3Query() {
    release();
}

// Lets the destructor and the noexcept move assignment end the statement without an exception
// escaping.
void CppSQLite3Query::release() noexcept {
    try {
        finalize();
    } catch (const CppSQLite3Exception&) {
    }
}

void CppSQLite3Query::finalize() {
    // The handle is given up before anything can throw, so a second call does nothing.
    sqlite3_stmt* vm = std::exchange(m_pVM, nullptr);
    m_bEof = true;
    if (!vm || !m_bOwnVM)
        return;
    const int rc = sqlite3_finalize(vm);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, sqlite3_errmsg(m_pDB));
}

void CppSQLite3Query::checkVM() const {
    if (!m_pVM)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
}

void CppSQLite3Query::checkIndex(int nField) {
    checkVM();
    if (nField < 0 || nField > m_nCols - 1)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid field index requested");
}

bool CppSQLite3Query::eof() {
    checkVM();
    return m_bEof;
}

int CppSQLite3Query::numFields() {
    checkVM();
    return m_nCols;
}

void CppSQLite3Query::nextRow() {
    checkVM();
    // Stepping past the end would start the statement over.
    if (m_bEof)
        return;
    const int rc = sqlite3_step(m_pVM);
    if (rc == SQLITE_DONE) {
        m_bEof = true;
    } else if (rc != SQLITE_ROW) {
        // Dropping the handle first makes later reads throw in checkVM and keeps the destructor
        // from finalizing it again. An owned statement is finalized; a borrowed one is only reset,
        // because its CppSQLite3Statement still holds it. Both calls return the code of the failed
        // step.
        sqlite3_stmt* vm = std::exchange(m_pVM, nullptr);
        m_bEof = true;
        const int ended = m_bOwnVM ? sqlite3_finalize(vm) : sqlite3_reset(vm);
        throw CppSQLite3Exception(ended, sqlite3_errmsg(m_pDB));
    }
}

int CppSQLite3Query::fieldIndex(const char* szField) {
    checkVM();
    if (szField) {
        for (int i = 0; i < m_nCols; ++i) {
            const char* name = sqlite3_column_name(m_pVM, i);
            // The comparison is case-sensitive, and of columns sharing a name the first one is
            // found.
            if (name && strcmp(szField, name) == 0)
                return i;
        }
    }
    throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid field name requested");
}

const char* CppSQLite3Query::fieldName(int nCol) {
    checkIndex(nCol);
    return sqlite3_column_name(m_pVM, nCol);
}

const char* CppSQLite3Query::fieldDeclType(int nCol) {
    checkIndex(nCol);
    // A column made by an expression, such as count(*), has no declared type and gives null.
    return sqlite3_column_decltype(m_pVM, nCol);
}

int CppSQLite3Query::fieldDataType(int nCol) {
    checkIndex(nCol);
    // This is the type of the value in the current row, not the column's declared type, so it can
    // differ from row to row.
    return sqlite3_column_type(m_pVM, nCol);
}

const char* CppSQLite3Query::fieldValue(int nField) {
    checkIndex(nField);
    // Null for SQL NULL. The text belongs to SQLite and is gone after the next step, reset or
    // finalize, so copy it to keep it.
    return reinterpret_cast<const char*>(sqlite3_column_text(m_pVM, nField));
}

const char* CppSQLite3Query::fieldValue(const char* szField) {
    return fieldValue(fieldIndex(szField));
}

bool CppSQLite3Query::fieldIsNull(int nField) {
    return fieldDataType(nField) == SQLITE_NULL;
}

bool CppSQLite3Query::fieldIsNull(const char* szField) {
    return fieldIsNull(fieldIndex(szField));
}

int CppSQLite3Query::getIntField(int nField, int nNullValue) {
    // fieldDataType also checks the index, and it must run before the read: SQLite's type answer
    // is undefined once a value has been converted.
    return fieldDataType(nField) == SQLITE_NULL ? nNullValue : sqlite3_column_int(m_pVM, nField);
}

int CppSQLite3Query::getIntField(const char* szField, int nNullValue) {
    return getIntField(fieldIndex(szField), nNullValue);
}

long long CppSQLite3Query::getInt64Field(int nField, long long nNullValue) {
    return fieldDataType(nField) == SQLITE_NULL ? nNullValue : sqlite3_column_int64(m_pVM, nField);
}

long long CppSQLite3Query::getInt64Field(const char* szField, long long nNullValue) {
    return getInt64Field(fieldIndex(szField), nNullValue);
}

double CppSQLite3Query::getFloatField(int nField, double fNullValue) {
    return fieldDataType(nField) == SQLITE_NULL ? fNullValue : sqlite3_column_double(m_pVM, nField);
}

double CppSQLite3Query::getFloatField(const char* szField, double fNullValue) {
    return getFloatField(fieldIndex(szField), fNullValue);
}

const char* CppSQLite3Query::getStringField(int nField, const char* szNullValue) {
    if (fieldDataType(nField) == SQLITE_NULL)
        return szNullValue;
    // The same short lifetime as in fieldValue applies to this pointer.
    return reinterpret_cast<const char*>(sqlite3_column_text(m_pVM, nField));
}

const char* CppSQLite3Query::getStringField(const char* szField, const char* szNullValue) {
    return getStringField(fieldIndex(szField), szNullValue);
}

const unsigned char* CppSQLite3Query::getBlobField(int nField, int& nLen) {
    checkIndex(nField);
    // An SQL NULL and an empty blob both give a null pointer and length 0; fieldIsNull tells them
    // apart.
    nLen = sqlite3_column_bytes(m_pVM, nField);
    return static_cast<const unsigned char*>(sqlite3_column_blob(m_pVM, nField));
}

const unsigned char* CppSQLite3Query::getBlobField(const char* szField, int& nLen) {
    return getBlobField(fieldIndex(szField), nLen);
}

int CppSQLite3Query::getValueField(const char* szField, int nNullValue) {
    const int field = fieldIndex(szField);
    if (fieldDataType(field) == SQLITE_NULL)
        return nNullValue;
    return sqlite3_value_int(sqlite3_column_value(m_pVM, field));
}
