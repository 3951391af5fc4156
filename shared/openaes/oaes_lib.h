#ifndef OAES_LIB_H
#define OAES_LIB_H

#include <stddef.h>
#include <stdint.h>

#include "shared/openaes/oaes_base64.h"
#include "shared/openaes/oaes_common.h"

#ifdef __cplusplus
extern "C" {
#endif

#define OAES_BLOCK_SIZE 16

typedef uint16_t OAES_OPTION;
#define OAES_OPTION_NONE 0
#define OAES_OPTION_ECB 1
#define OAES_OPTION_CBC 2
#define OAES_OPTION_STEP_ON 4
#define OAES_OPTION_STEP_OFF 8

/* An opaque cipher context. */
typedef void* OAES_CTX;

/* Called after each stage of a block with the state, the stage's name and the round. */
typedef OAES_RET (*oaes_step_cb)(const uint8_t state[OAES_BLOCK_SIZE], const char* step_name, int step_count,
                                 void* user_data);

/* Buffers pass as pointer and length. An operation that fills a caller's buffer first stores the
 * size it needs in the length variable; a NULL buffer then only asks for that size, a smaller
 * length than needed gives OAES_RET_BUF. */

OAES_CTX oaes_alloc(void);
OAES_RET oaes_free(OAES_CTX* ctx);
OAES_RET oaes_set_option(OAES_CTX ctx, OAES_OPTION option, const void* value);

OAES_RET oaes_key_gen(OAES_CTX ctx, size_t key_size);
OAES_RET oaes_key_gen_128(OAES_CTX ctx);
OAES_RET oaes_key_gen_192(OAES_CTX ctx);
OAES_RET oaes_key_gen_256(OAES_CTX ctx);
OAES_RET oaes_key_import_data(OAES_CTX ctx, const uint8_t* data, size_t data_len);
OAES_RET oaes_key_import(OAES_CTX ctx, const uint8_t* data, size_t data_len);
OAES_RET oaes_key_export(OAES_CTX ctx, uint8_t* data, size_t* data_len);
OAES_RET oaes_key_export_data(OAES_CTX ctx, uint8_t* data, size_t* data_len);

/* A message whose length is not a multiple of 16 is padded with n bytes of value n. In CBC
 * mode `iv` carries the chain from call to call. */
OAES_RET oaes_encrypt(OAES_CTX ctx, const uint8_t* m, size_t m_len, uint8_t* c, size_t* c_len,
                      uint8_t iv[OAES_BLOCK_SIZE], uint8_t* is_padded);
/* With `pad` set, a padding of n bytes of value n (1 to 16) is checked and removed. */
OAES_RET oaes_decrypt(OAES_CTX ctx, const uint8_t* c, size_t c_len, uint8_t* m, size_t* m_len,
                      uint8_t iv[OAES_BLOCK_SIZE], uint8_t pad);

/* A hexadecimal dump: "%02x " per byte, a line feed after every 16th, NUL-terminated. */
OAES_RET oaes_sprintf(char* buf, size_t* buf_len, const uint8_t* data, size_t data_len);

#ifdef __cplusplus
}
#endif

#endif
