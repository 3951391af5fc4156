#pragma once

struct sqlite3;
struct sqlite3_stmt;

// A forward-only cursor over the rows of one executed statement. It owns the statement when
// the connection made it, and borrows the statement's handle when a CppSQLite3Statement ran.
// Handles have one owner: a query moves, it is never copied.
class CppSQLite3Query {
public:
    CppSQLite3Query() = default;
    CppSQLite3Query(sqlite3* pDB, sqlite3_stmt* pVM, bool bEof, bool bOwnVM);
    CppSQLite3Query(CppSQLite3Query&& other) noexcept;
    CppSQLite3Query& operator=(CppSQLite3Query&& other) noexcept;
    virtual ~CppSQLite3Query();

    bool eof();
    int numFields();
    // Moves to the next row; at the end it does nothing.
    void nextRow();
    // Ends an owned statement; a borrowed handle is dropped and left to its statement.
    void finalize();

    int fieldIndex(const char* szField);
    const char* fieldName(int nCol);
    const char* fieldDeclType(int nCol);
    int fieldDataType(int nCol);
    const char* fieldValue(int nField);
    const char* fieldValue(const char* szField);
    bool fieldIsNull(int nField);
    bool fieldIsNull(const char* szField);

    int getIntField(int nField, int nNullValue = 0);
    int getIntField(const char* szField, int nNullValue = 0);
    long long getInt64Field(int nField, long long nNullValue = 0);
    long long getInt64Field(const char* szField, long long nNullValue = 0);
    double getFloatField(int nField, double fNullValue = 0.0);
    double getFloatField(const char* szField, double fNullValue = 0.0);
    const char* getStringField(int nField, const char* szNullValue = "");
    const char* getStringField(const char* szField, const char* szNullValue = "");
    const unsigned char* getBlobField(int nField, int& nLen);
    const unsigned char* getBlobField(const char* szField, int& nLen);
    // The column's value read as an integer through its value object, or the null value.
    int getValueField(const char* szField, int nNullValue = 0);

private:
    void checkVM() const;
    void checkIndex(int nField);
    void release() noexcept;

    sqlite3* m_pDB = nullptr;
    sqlite3_stmt* m_pVM = nullptr;
    bool m_bEof = true;
    int m_nCols = 0;
    bool m_bOwnVM = false;
};
