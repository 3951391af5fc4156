#pragma once

// A whole result held in memory: the column names, then the values row by row (a null
// pointer for SQL NULL). It moves, it is never copied.
class CppSQLite3Table {
public:
    CppSQLite3Table() = default;
    CppSQLite3Table(char** paszResults, int nRows, int nCols);
    CppSQLite3Table(CppSQLite3Table&& other) noexcept;
    CppSQLite3Table& operator=(CppSQLite3Table&& other) noexcept;
    virtual ~CppSQLite3Table();

    int numFields();
    int numRows();
    void setRow(int nRow);
    const char* fieldName(int nCol);
    const char* fieldValue(int nField);
    const char* fieldValue(const char* szField);
    bool fieldIsNull(int nField);
    bool fieldIsNull(const char* szField);
    int getIntField(int nField, int nNullValue = 0);
    int getIntField(const char* szField, int nNullValue = 0);
    double getFloatField(int nField, double fNullValue = 0.0);
    double getFloatField(const char* szField, double fNullValue = 0.0);
    const char* getStringField(int nField, const char* szNullValue = "");
    const char* getStringField(const char* szField, const char* szNullValue = "");
    void finalize();

private:
    void checkResults() const;
    int fieldIndex(const char* szField);
    const char* value(int nField);

    int m_nCols = 0;
    int m_nRows = 0;
    int m_nCurrentRow = 0;
    char** m_paszResults = nullptr;
};
