/*
 * Gives random access to a result that sqlite3_get_table has read completely, so it needs neither
 * a live statement nor an open connection. All cells sit in one flat array of text, with the
 * column names in front. setRow picks the row and value finds the cell in it; the typed getters
 * convert that text on each call. Once finalize has freed the array, checkResults makes the
 * accessors throw.
 */
#include "foundation/CppSQLite3Table.h"

#include "foundation/CppSQLite3Exception.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <utility>

// Takes over the array, which must come from sqlite3_get_table because finalize frees it with
// sqlite3_free_table. Reading starts at row 0.
CppSQLite3Table::CppSQLite3Table(char** paszResults, int nRows, int nCols)
    : m_nCols(nCols), m_nRows(nRows), m_paszResults(paszResults) {}

// Clearing the source's pointer leaves a single owner, so the array is freed once.
CppSQLite3Table::CppSQLite3Table(CppSQLite3Table&& other) noexcept
    : m_nCols(std::exchange(other.m_nCols, 0)), m_nRows(std::exchange(other.m_nRows, 0)),
      m_nCurrentRow(std::exchange(other.m_nCurrentRow, 0)),
      m_paszResults(std::exchange(other.m_paszResults, nullptr)) {}

CppSQLite3Table& CppSQLite3Table::operator=(CppSQLite3Table&& other) noexcept {
    if (this != &other) {
        finalize();
        m_nCols = std::exchange(other.m_nCols, 0);
        m_nRows = std::exchange(other.m_nRows, 0);
        m_nCurrentRow = std::exchange(other.m_nCurrentRow, 0);
        m_paszResults = std::exchange(other.m_paszResults, nullptr);
    }
    return *this;
}

CppSQLite3Table::~CppSQLite3Table() {
    finalize();
}

void CppSQLite3Table::finalize() {
    if (m_paszResults)
        sqlite3_free_table(m_paszResults);
    // The counts keep their old values; the null pointer alone marks the table as ended and makes
    // a repeated call harmless.
    m_paszResults = nullptr;
}

void CppSQLite3Table::checkResults() const {
    if (!m_paszResults)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Results pointer");
}

int CppSQLite3Table::numFields() {
    checkResults();
    return m_nCols;
}

int CppSQLite3Table::numRows() {
    checkResults();
    return m_nRows;
}

void CppSQLite3Table::setRow(int nRow) {
    checkResults();
    // With no rows the upper limit is -1, so even row 0 is refused.
    if (nRow < 0 || nRow > m_nRows - 1)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid row index requested");
    m_nCurrentRow = nRow;
}

const char* CppSQLite3Table::fieldName(int nCol) {
    checkResults();
    if (nCol < 0 || nCol > m_nCols - 1)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid field index requested");
    return m_paszResults[nCol];
}

int CppSQLite3Table::fieldIndex(const char* szField) {
    checkResults();
    if (szField) {
        for (int i = 0; i < m_nCols; ++i) {
            // The first m_nCols entries are the names. The match is case-sensitive, and the first
            // of equal names wins.
            if (m_paszResults[i] && strcmp(szField, m_paszResults[i]) == 0)
                return i;
        }
    }
    throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid field name requested");
}

const char* CppSQLite3Table::value(int nField) {
    checkResults();
    if (nField < 0 || nField > m_nCols - 1)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid field index requested");
    // No rows: there is no current row to read.
    if (m_nRows == 0)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid row index requested");
    // The + 1 skips the names. With 3 columns, row 1 and field 2 the index is (1 + 1) * 3 + 2 = 8:
    // names take 0 to 2, row 0 takes 3 to 5, row 1 takes 6 to 8.
    return m_paszResults[static_cast<long long>(m_nCurrentRow + 1) * m_nCols + nField];
}

const char* CppSQLite3Table::fieldValue(int nField) {
    return value(nField);
}

const char* CppSQLite3Table::fieldValue(const char* szField) {
    return value(fieldIndex(szField));
}

bool CppSQLite3Table::fieldIsNull(int nField) {
    return value(nField) == nullptr;
}

bool CppSQLite3Table::fieldIsNull(const char* szField) {
    return fieldIsNull(fieldIndex(szField));
}

int CppSQLite3Table::getIntField(int nField, int nNullValue) {
    const char* text = value(nField);
    if (!text)
        return nNullValue;
    // atoi with the out-of-range values clamped, which atoi leaves undefined.
    const long long number = strtoll(text, nullptr, 10);
    // "3000000000" gives 2147483647. Text is read up to the first character that is not part of a
    // number, so "12abc" gives 12 and "abc" gives 0.
    return static_cast<int>(number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : number);
}

int CppSQLite3Table::getIntField(const char* szField, int nNullValue) {
    return getIntField(fieldIndex(szField), nNullValue);
}

double CppSQLite3Table::getFloatField(int nField, double fNullValue) {
    const char* text = value(nField);
    // Only SQL NULL gives fNullValue; text that does not start with a number gives 0.0.
    return text ? atof(text) : fNullValue;
}

double CppSQLite3Table::getFloatField(const char* szField, double fNullValue) {
    return getFloatField(fieldIndex(szField), fNullValue);
}

const char* CppSQLite3Table::getStringField(int nField, const char* szNullValue) {
    const char* text = value(nField);
    // The pointer leads into the array and stays valid until finalize, the destructor or an
    // assignment.
    return text ? text : szNullValue;
}

const char* CppSQLite3Table::getStringField(const char* szField, const char* szNullValue) {
    return getStringField(fieldIndex(szField), szNullValue);
}
