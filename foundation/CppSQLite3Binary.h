#pragma once

// Bytes kept in a text column: an encoding without zero bytes and without "'", so that it
// also fits inside a quoted SQL literal.
class CppSQLite3Binary {
public:
    CppSQLite3Binary() = default;
    CppSQLite3Binary(const CppSQLite3Binary&) = delete;
    CppSQLite3Binary& operator=(const CppSQLite3Binary&) = delete;
    ~CppSQLite3Binary();

    void setBinary(const unsigned char* pBuf, int nLen);
    void setEncoded(const unsigned char* pBuf);
    const unsigned char* getEncoded();
    const unsigned char* getBinary();
    int getBinaryLength();
    void clear();

private:
    void allocBuffer(int nLen);

    unsigned char* m_pBuf = nullptr;
    int m_nBinaryLen = 0;
    int m_nBufferLen = 0;
    int m_nEncodedLen = 0;
    bool m_bEncoded = false;
};

// Writes the encoding of n bytes and a terminating zero to out (3 + 257 * n / 254 bytes are
// enough); returns the encoded length without the zero.
int sqlite3_encode_binary(const unsigned char* in, int n, unsigned char* out);

// Decodes a zero-terminated encoding into out, which may be in itself. Returns the number
// of bytes, or -1 for a malformed text.
int sqlite3_decode_binary(const unsigned char* in, unsigned char* out);
