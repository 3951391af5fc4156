#ifndef OAES_BASE64_H
#define OAES_BASE64_H

#include <stddef.h>
#include <stdint.h>

#include "shared/openaes/oaes_common.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Standard alphabet with "=" padding. Needs 4 * ceil(in_len / 3) + 1 bytes (room for a NUL);
 * `*out_len` becomes the number of characters written. Every failure is OAES_RET_ERROR. */
OAES_RET oaes_base64_encode(const uint8_t* in, size_t in_len, char* out, size_t* out_len);

/* Needs 3 * ceil(in_len / 4) bytes. The first character outside the alphabet ("=", a line
 * break, a blank, NUL, any byte above 127) ends the input; a last group of two or three
 * characters gives one or two bytes, a lone last character none. `*out_len` becomes the
 * number of bytes written. Every failure is OAES_RET_ERROR. */
OAES_RET oaes_base64_decode(const char* in, size_t in_len, uint8_t* out, size_t* out_len);

#ifdef __cplusplus
}
#endif

#endif
