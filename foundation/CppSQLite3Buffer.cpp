/*
 * Holds one text from sqlite3_vmprintf, which must go back through sqlite3_free; each format call
 * first frees the text before it.
 */
#include "foundation/CppSQLite3Buffer.h"

#include <cstdarg>
#include <sqlite3.h>

CppSQLite3Buffer::~CppSQLite3Buffer() {
    clear();
}

void CppSQLite3Buffer::clear() {
    sqlite3_free(m_pBuf);
    m_pBuf = nullptr;
}

const char* CppSQLite3Buffer::format(const char* format, ...) {
    clear();
    va_list values;
    va_start(values, format);
    m_pBuf = sqlite3_vmprintf(format, values);
    va_end(values);
    return m_pBuf;
}
