#pragma once

// The wrapper's own error code, beside SQLite's result codes.
constexpr int CPPSQLITE_ERROR = 1000;

// Every failure of the SQLite wrapper. The message reads "NAME[code]: text".
class CppSQLite3Exception {
public:
    // A message that SQLite allocated is released when `releaseMessage` is set.
    CppSQLite3Exception(int errorCode, const char* errorMessage, bool releaseMessage = false);
    CppSQLite3Exception(const CppSQLite3Exception& other);
    CppSQLite3Exception& operator=(const CppSQLite3Exception&) = delete;
    virtual ~CppSQLite3Exception();

    int errorCode() const { return m_nErrCode; }
    const char* errorMessage() const { return m_pszErrMessage ? m_pszErrMessage : ""; }
    static const char* errorCodeAsString(int errorCode);

private:
    int m_nErrCode;
    char* m_pszErrMessage;
};
