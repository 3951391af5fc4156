#ifndef OAES_CTX_H
#define OAES_CTX_H

/* The context's layout, for the library itself and its tests. */

#include <stddef.h>
#include <stdint.h>

#include "shared/openaes/isaac.h"
#include "shared/openaes/oaes_lib.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _oaes_key {
    size_t data_len;
    uint8_t* data;
    size_t exp_data_len;
    uint8_t* exp_data;
    size_t num_keys;
    size_t key_base;
} _oaes_key;

typedef struct _oaes_ctx {
    randctx* rctx;
    oaes_step_cb step_cb;
    _oaes_key* key;
    OAES_OPTION options;
    uint8_t iv[OAES_BLOCK_SIZE];
} _oaes_ctx;

/* The size-query convention: stores the size needed in `*out_len`; a NULL `out` only asks for
 * it (success), a smaller given length gives `too_small`, else OAES_SIZE_OK: go on. */
#define OAES_SIZE_OK OAES_RET_COUNT
static inline OAES_RET oaes_size_query(const void* out, size_t* out_len, size_t needed, OAES_RET too_small) {
    const size_t given = *out_len;
    *out_len = needed;
    if (!out)
        return OAES_RET_SUCCESS;
    return given < needed ? too_small : OAES_SIZE_OK;
}

#ifdef __cplusplus
}
#endif

#endif
