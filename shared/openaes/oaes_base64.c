/*
 * Converts bytes to Base64 text and back, in buffers the caller supplies. Both directions check
 * their arguments, let oaes_size_query answer or refuse by size, and then work through groups of
 * 24 bits: three bytes against four characters. No state is kept between calls, so a text split
 * over several calls is not joined up.
 */
#include "shared/openaes/oaes_base64.h"

#include "shared/openaes/oaes_ctx.h"

#include <stdint.h>
#include <string.h>

static const char oaes_base64_table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/* The six-bit value of a character, or -1 outside the alphabet. */
static int oaes_base64_value(unsigned char ch) {
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A';
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9')
        return ch - '0' + 52;
    if (ch == '+')
        return 62;
    if (ch == '/')
        return 63;
    return -1;
}

OAES_RET oaes_base64_encode(const uint8_t* in, size_t in_len, char* out, size_t* out_len) {
    if (!in || !in_len || !out_len)
        return OAES_RET_ERROR;
    /* Keeps the size below from overflowing: with q = in_len / 3 it is at most 4 * (q + 1) + 1 =
       4q + 5. */
    if (in_len / 3 > (SIZE_MAX - 5) / 4)
        return OAES_RET_ERROR;
    const size_t needed = 4 * ((in_len + 2) / 3) + 1;
    const OAES_RET rc = oaes_size_query(out, out_len, needed, OAES_RET_ERROR);
    if (rc != OAES_SIZE_OK)
        return rc;
    memset(out, 0, needed);
    size_t written = 0;
    for (size_t i = 0; i < in_len; i += 3) {
        const size_t left = in_len - i;
        /* Missing bytes count as zero bits. The single byte 0x4D gives the group 0x4D0000, whose
           top two sextets are 19 and 16, so the text is "TQ==". */
        const uint32_t group = ((uint32_t)in[i] << 16) | (left > 1 ? (uint32_t)in[i + 1] << 8 : 0u) |
                               (left > 2 ? (uint32_t)in[i + 2] : 0u);
        out[written++] = oaes_base64_table[(group >> 18) & 0x3f];
        out[written++] = oaes_base64_table[(group >> 12) & 0x3f];
        out[written++] = left > 1 ? oaes_base64_table[(group >> 6) & 0x3f] : '=';
        out[written++] = left > 2 ? oaes_base64_table[group & 0x3f] : '=';
    }
    *out_len = written;
    return OAES_RET_SUCCESS;
}

OAES_RET oaes_base64_decode(const char* in, size_t in_len, uint8_t* out, size_t* out_len) {
    if (!in || !in_len || !out_len)
        return OAES_RET_ERROR;
    /* Rounds up without adding to in_len first, so a huge length cannot wrap: 5 characters ask for
       6 bytes. */
    const size_t needed = 3 * (in_len / 4 + (in_len % 4 ? 1 : 0));
    const OAES_RET rc = oaes_size_query(out, out_len, needed, OAES_RET_ERROR);
    if (rc != OAES_SIZE_OK)
        return rc;
    memset(out, 0, needed);
    size_t written = 0;
    uint32_t group = 0;
    int count = 0;
    for (size_t i = 0; i < in_len; ++i) {
        const int value = oaes_base64_value((unsigned char)in[i]);
        if (value < 0)
            break;
        group = (group << 6) | (uint32_t)value;
        if (++count == 4) {
            out[written++] = (uint8_t)(group >> 16);
            out[written++] = (uint8_t)(group >> 8);
            out[written++] = (uint8_t)group;
            group = 0;
            count = 0;
        }
    }
    /* Two characters hold one byte, three hold two; a lone character holds none. */
    if (count == 2) {
        /* Two characters carry 12 bits, of which the last 4 are filler: "TQ" gives 19 * 64 + 16 =
           1232, and 1232 >> 4 is 77, or 0x4D. */
        out[written++] = (uint8_t)(group >> 4);
    } else if (count == 3) {
        /* Three characters carry 18 bits: two bytes and 2 filler bits. */
        out[written++] = (uint8_t)(group >> 10);
        out[written++] = (uint8_t)(group >> 2);
    }
    *out_len = written;
    return OAES_RET_SUCCESS;
}
