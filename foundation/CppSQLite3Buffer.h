#pragma once

// A text made by SQLite's own formatter, which knows the quoting conversions %q and %Q.
class CppSQLite3Buffer {
public:
    CppSQLite3Buffer() = default;
    CppSQLite3Buffer(const CppSQLite3Buffer&) = delete;
    CppSQLite3Buffer& operator=(const CppSQLite3Buffer&) = delete;
    ~CppSQLite3Buffer();

    const char* format(const char* format, ...);
    void clear();
    operator const char*() const { return m_pBuf; }

private:
    char* m_pBuf = nullptr;
};
