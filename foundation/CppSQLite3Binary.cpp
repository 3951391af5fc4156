/*
 * Turns binary data into zero-terminated text without single quotes, fit for an SQL string
 * literal, and back. One buffer holds either form and m_bEncoded tells which. getEncoded and
 * getBinary convert it on demand, so a pointer from one must not be used after calling the other.
 */
#include "foundation/CppSQLite3Binary.h"

#include "foundation/CppSQLite3Exception.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int kEscape = 1;
constexpr int kQuote = '\'';

// Uses malloc because clear() releases with free; a size of 0 or above INT_MAX throws like a
// failed allocation.
unsigned char* allocate(long long size) {
    auto* buffer = size > 0 && size <= INT_MAX
                       ? static_cast<unsigned char*>(malloc(static_cast<size_t>(size)))
                       : nullptr;
    if (!buffer)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Cannot allocate memory");
    return buffer;
}
} // namespace

int sqlite3_encode_binary(const unsigned char* in, int n, unsigned char* out) {
    if (n <= 0) {
        // A lone nonzero offset byte decodes to no data, so empty input still gives a valid text.
        out[0] = 'x';
        out[1] = 0;
        return 1;
    }
    int count[256] = {};
    for (int i = 0; i < n; ++i)
        ++count[in[i]];
    // The offset that leaves the fewest bytes needing an escape.
    int best = INT_MAX;
    int offset = 1;
    for (int candidate = 1; candidate < 256 && best > 0; ++candidate) {
        // The offset is itself written as the first byte, so it must be neither the quote nor
        // zero.
        if (candidate == kQuote)
            continue;
        // These input values would become 0, 1 and the quote (39) after the subtraction. For the
        // single byte 0, candidate 1 counts none, so the search ends and the output is 1, 255 and
        // the closing zero.
        const int sum = count[candidate] + count[(candidate + 1) & 0xff] + count[(candidate + kQuote) & 0xff];
        if (sum < best) {
            best = sum;
            offset = candidate;
        }
    }
    int length = 0;
    out[length++] = static_cast<unsigned char>(offset);
    for (int i = 0; i < n; ++i) {
        const int x = (in[i] - offset) & 0xff;
        if (x == 0 || x == 1 || x == kQuote) {
            out[length++] = kEscape;
            out[length++] = static_cast<unsigned char>(x == 0 ? 1 : x == 1 ? 2 : 3);
        } else {
            out[length++] = static_cast<unsigned char>(x);
        }
    }
    out[length] = 0;
    return length;
}

int sqlite3_decode_binary(const unsigned char* in, unsigned char* out) {
    const int offset = *in++;
    if (offset == 0)
        return -1;
    int length = 0;
    for (int c = *in++; c != 0; c = *in++) {
        if (c == kEscape) {
            // An escape as the text's last byte reads the terminating zero: malformed.
            const int d = *in++;
            if (d == 1)
                c = 0;
            else if (d == 2)
                c = 1;
            else if (d == 3)
                c = kQuote;
            else
                return -1;
        }
        out[length++] = static_cast<unsigned char>((c + offset) & 0xff);
    }
    return length;
}

CppSQLite3Binary::~CppSQLite3Binary() {
    clear();
}

void CppSQLite3Binary::clear() {
    free(m_pBuf);
    m_pBuf = nullptr;
    m_nBinaryLen = m_nBufferLen = m_nEncodedLen = 0;
    m_bEncoded = false;
}

void CppSQLite3Binary::allocBuffer(int nLen) {
    clear();
    if (nLen < 0)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Cannot allocate memory");
    // Room for the encoding and its zero, so that it can be made in place; sized in 64 bits.
    const long long size = 3 + (257LL * nLen) / 254;
    // The 254 candidate offsets share at most 3n escapes, so the best needs at most 3n/254. For
    // 254 bytes that makes 259 bytes at most, and 260 are allocated.
    m_pBuf = allocate(size);
    m_nBufferLen = static_cast<int>(size);
    m_nBinaryLen = nLen;
}

void CppSQLite3Binary::setBinary(const unsigned char* pBuf, int nLen) {
    // The old buffer is freed first, so pBuf must not point into it.
    allocBuffer(nLen);
    if (nLen > 0)
        memcpy(m_pBuf, pBuf, static_cast<size_t>(nLen));
}

void CppSQLite3Binary::setEncoded(const unsigned char* pBuf) {
    clear();
    const size_t length = strlen(reinterpret_cast<const char*>(pBuf));
    m_pBuf = allocate(static_cast<long long>(length) + 1);
    memcpy(m_pBuf, pBuf, length + 1);
    m_nEncodedLen = static_cast<int>(length);
    m_nBufferLen = m_nEncodedLen + 1;
    m_bEncoded = true;
}

const unsigned char* CppSQLite3Binary::getEncoded() {
    if (!m_pBuf)
        allocBuffer(0);
    if (!m_bEncoded) {
        // An escape writes two bytes for one read and would overrun unread input, so the source is
        // copied out first.
        unsigned char* raw = allocate(m_nBinaryLen > 0 ? m_nBinaryLen : 1);
        if (m_nBinaryLen > 0)
            memcpy(raw, m_pBuf, static_cast<size_t>(m_nBinaryLen));
        m_nEncodedLen = sqlite3_encode_binary(raw, m_nBinaryLen, m_pBuf);
        free(raw);
        m_bEncoded = true;
    }
    return m_pBuf;
}

const unsigned char* CppSQLite3Binary::getBinary() {
    if (m_bEncoded) {
        // Decoded into a copy first: a malformed text leaves the held text as it was.
        unsigned char* decoded = allocate(m_nBufferLen);
        const int length = sqlite3_decode_binary(m_pBuf, decoded);
        if (length < 0) {
            free(decoded);
            throw CppSQLite3Exception(CPPSQLITE_ERROR, "Cannot decode binary");
        }
        free(m_pBuf);
        m_pBuf = decoded;
        m_nBinaryLen = length;
        m_bEncoded = false;
    }
    return m_pBuf;
}

int CppSQLite3Binary::getBinaryLength() {
    // After setEncoded the length is known only once the text is decoded, so this can throw.
    getBinary();
    return m_nBinaryLen;
}
