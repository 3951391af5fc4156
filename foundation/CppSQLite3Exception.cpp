/*
 * Builds the error text once, in memory from SQLite's allocator, and keeps it for the life of the
 * exception. Copies get their own text, so each object frees just what it holds.
 */
#include "foundation/CppSQLite3Exception.h"

#include <sqlite3.h>

CppSQLite3Exception::CppSQLite3Exception(int errorCode, const char* errorMessage, bool releaseMessage)
    : m_nErrCode(errorCode) {
    // Code 5 with the text "database is locked" reads "SQLITE_BUSY[5]: database is locked". The
    // text is copied before the source is freed below, and callers may pass a message that SQLite
    // later overwrites.
    m_pszErrMessage = sqlite3_mprintf("%s[%d]: %s", errorCodeAsString(errorCode), errorCode,
                                      errorMessage ? errorMessage : "");
    if (releaseMessage && errorMessage)
        sqlite3_free(const_cast<char*>(errorMessage));
}

CppSQLite3Exception::CppSQLite3Exception(const CppSQLite3Exception& other)
    : m_nErrCode(other.m_nErrCode),
      m_pszErrMessage(other.m_pszErrMessage ? sqlite3_mprintf("%s", other.m_pszErrMessage) : nullptr) {}

CppSQLite3Exception::~CppSQLite3Exception() {
    sqlite3_free(m_pszErrMessage);
}

const char* CppSQLite3Exception::errorCodeAsString(int errorCode) {
    // The position in this array is the result code, so the order must not change: entry 5 is
    // SQLITE_BUSY. Codes past the end go to the switch.
    static const char* const primary[] = {
        "SQLITE_OK",       "SQLITE_ERROR",   "SQLITE_INTERNAL", "SQLITE_PERM",     "SQLITE_ABORT",
        "SQLITE_BUSY",     "SQLITE_LOCKED",  "SQLITE_NOMEM",    "SQLITE_READONLY", "SQLITE_INTERRUPT",
        "SQLITE_IOERR",    "SQLITE_CORRUPT", "SQLITE_NOTFOUND", "SQLITE_FULL",     "SQLITE_CANTOPEN",
        "SQLITE_PROTOCOL", "SQLITE_EMPTY",   "SQLITE_SCHEMA",   "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT",
        "SQLITE_MISMATCH", "SQLITE_MISUSE",  "SQLITE_NOLFS",    "SQLITE_AUTH",     "SQLITE_FORMAT",
        "SQLITE_RANGE"};
    if (errorCode >= 0 && errorCode < static_cast<int>(sizeof primary / sizeof primary[0]))
        return primary[errorCode];
    switch (errorCode) {
    case SQLITE_ROW:
        return "SQLITE_ROW";
    case SQLITE_DONE:
        return "SQLITE_DONE";
    case CPPSQLITE_ERROR:
        return "CPPSQLITE_ERROR";
    default:
        return "UNKNOWN_ERROR";
    }
}
