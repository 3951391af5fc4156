/*
 * Encrypts and decrypts messages with AES in ECB or CBC mode, and creates, imports and exports the
 * keys. A context from oaes_alloc starts in CBC mode without a key; one must be generated or
 * imported before messages can be processed, and oaes_free releases it all. Installing a key
 * expands it once into round keys, which the block functions then read for each block. The
 * chaining value of CBC lives in the caller's iv buffer, which both message functions update as
 * they go.
 */
#include "shared/openaes/oaes_lib.h"

#include "shared/openaes/oaes_ctx.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

/* The option bits that may be set at all; oaes_options_valid refuses a context with any other. */
#define OAES_OPTION_MASK 0x0F
#define OAES_KEY_HEADER_SIZE 16

/* The start of an exported key. oaes_export changes byte 5 to 1 and puts the key length in byte 7;
   oaes_key_import checks the four letters and bytes 4, 5 and 7, so the three places must agree. */
static const uint8_t oaes_header[OAES_KEY_HEADER_SIZE] = {'O', 'A', 'E', 'S', 1, 2, 0, 0,
                                                          0,   0,   0,   0,   0, 0, 0, 0};

/* The forward substitution. The key schedule uses it too, so decryption depends on this table as
   well. */
static const uint8_t oaes_sub_byte_value[256] = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76,
    0xca, 0x82, 0xc9, 0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0,
    0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f, 0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15,
    0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07, 0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75,
    0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3, 0x29, 0xe3, 0x2f, 0x84,
    0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58, 0xcf,
    0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8,
    0x51, 0xa3, 0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2,
    0xcd, 0x0c, 0x13, 0xec, 0x5f, 0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73,
    0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88, 0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb,
    0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac, 0x62, 0x91, 0x95, 0xe4, 0x79,
    0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a, 0xae, 0x08,
    0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a,
    0x70, 0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e,
    0xe1, 0xf8, 0x98, 0x11, 0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf,
    0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42, 0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16,
};

/* The reverse of the table above: that one maps 0x00 to 0x63, and this one maps 0x63 back to 0x00. */
static const uint8_t oaes_inv_sub_byte_value[256] = {
    0x52, 0x09, 0x6a, 0xd5, 0x30, 0x36, 0xa5, 0x38, 0xbf, 0x40, 0xa3, 0x9e, 0x81, 0xf3, 0xd7, 0xfb,
    0x7c, 0xe3, 0x39, 0x82, 0x9b, 0x2f, 0xff, 0x87, 0x34, 0x8e, 0x43, 0x44, 0xc4, 0xde, 0xe9, 0xcb,
    0x54, 0x7b, 0x94, 0x32, 0xa6, 0xc2, 0x23, 0x3d, 0xee, 0x4c, 0x95, 0x0b, 0x42, 0xfa, 0xc3, 0x4e,
    0x08, 0x2e, 0xa1, 0x66, 0x28, 0xd9, 0x24, 0xb2, 0x76, 0x5b, 0xa2, 0x49, 0x6d, 0x8b, 0xd1, 0x25,
    0x72, 0xf8, 0xf6, 0x64, 0x86, 0x68, 0x98, 0x16, 0xd4, 0xa4, 0x5c, 0xcc, 0x5d, 0x65, 0xb6, 0x92,
    0x6c, 0x70, 0x48, 0x50, 0xfd, 0xed, 0xb9, 0xda, 0x5e, 0x15, 0x46, 0x57, 0xa7, 0x8d, 0x9d, 0x84,
    0x90, 0xd8, 0xab, 0x00, 0x8c, 0xbc, 0xd3, 0x0a, 0xf7, 0xe4, 0x58, 0x05, 0xb8, 0xb3, 0x45, 0x06,
    0xd0, 0x2c, 0x1e, 0x8f, 0xca, 0x3f, 0x0f, 0x02, 0xc1, 0xaf, 0xbd, 0x03, 0x01, 0x13, 0x8a, 0x6b,
    0x3a, 0x91, 0x11, 0x41, 0x4f, 0x67, 0xdc, 0xea, 0x97, 0xf2, 0xcf, 0xce, 0xf0, 0xb4, 0xe6, 0x73,
    0x96, 0xac, 0x74, 0x22, 0xe7, 0xad, 0x35, 0x85, 0xe2, 0xf9, 0x37, 0xe8, 0x1c, 0x75, 0xdf, 0x6e,
    0x47, 0xf1, 0x1a, 0x71, 0x1d, 0x29, 0xc5, 0x89, 0x6f, 0xb7, 0x62, 0x0e, 0xaa, 0x18, 0xbe, 0x1b,
    0xfc, 0x56, 0x3e, 0x4b, 0xc6, 0xd2, 0x79, 0x20, 0x9a, 0xdb, 0xc0, 0xfe, 0x78, 0xcd, 0x5a, 0xf4,
    0x1f, 0xdd, 0xa8, 0x33, 0x88, 0x07, 0xc7, 0x31, 0xb1, 0x12, 0x10, 0x59, 0x27, 0x80, 0xec, 0x5f,
    0x60, 0x51, 0x7f, 0xa9, 0x19, 0xb5, 0x4a, 0x0d, 0x2d, 0xe5, 0x7a, 0x9f, 0x93, 0xc9, 0x9c, 0xef,
    0xa0, 0xe0, 0x3b, 0x4d, 0xae, 0x2a, 0xf5, 0xb0, 0xc8, 0xeb, 0xbb, 0x3c, 0x83, 0x53, 0x99, 0x61,
    0x17, 0x2b, 0x04, 0x7e, 0xba, 0x77, 0xd6, 0x26, 0xe1, 0x69, 0x14, 0x63, 0x55, 0x21, 0x0c, 0x7d,
};

/* --- GF(2^8) and the block stages --- */

static uint8_t oaes_xtime(uint8_t x) {
    /* Doubles x in the AES field. A bit pushed out at the top is folded back by XOR with 0x1b:
       0x57 becomes 0xae, while 0x80 becomes 0x1b. */
    return (uint8_t)((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00));
}

/* Multiplies by shift and add, where adding is XOR: for b = 3 the product is a XOR its double, so
   0x57 gives 0x57 ^ 0xae = 0xf9. The loop ends after at most eight turns, when b has run out of
   bits. */
static uint8_t oaes_gf_mul(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    while (b) {
        if (b & 1)
            product ^= a;
        a = oaes_xtime(a);
        b >>= 1;
    }
    return product;
}

static void oaes_sub_bytes(uint8_t state[OAES_BLOCK_SIZE], const uint8_t table[256]) {
    for (int i = 0; i < OAES_BLOCK_SIZE; ++i)
        state[i] = table[state[i]];
}

/* The state is in column order: byte i is row i % 4 of column i / 4. */
static void oaes_shift_rows(uint8_t state[OAES_BLOCK_SIZE], int inverse) {
    /* The rows are rotated from a copy, since writing in place would overwrite bytes that later
       columns still need. */
    uint8_t old[OAES_BLOCK_SIZE];
    memcpy(old, state, OAES_BLOCK_SIZE);
    for (int row = 1; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            /* Adding 4 keeps the left side of % from going negative. In row 1, column 0 takes its
               byte from column 1 when encrypting and from column 3 when reversing. */
            const int from = (inverse ? col - row + 4 : col + row) % 4;
            state[row + 4 * col] = old[row + 4 * from];
        }
    }
}

/* Multiplies a column by a 4 x 4 matrix of which coef is the top row; each further row is the one
   above turned right by one place. With 2, 3, 1, 1 the second row is 1, 2, 3, 1. All four inputs
   go into each output, hence the separate out. */
static void oaes_mix_column(uint8_t col[4], const uint8_t coef[4]) {
    uint8_t out[4];
    for (int row = 0; row < 4; ++row) {
        out[row] = 0;
        for (int k = 0; k < 4; ++k)
            out[row] ^= oaes_gf_mul(col[k], coef[(k - row + 4) % 4]);
    }
    memcpy(col, out, 4);
}

static void oaes_mix_cols(uint8_t state[OAES_BLOCK_SIZE]) {
    static const uint8_t coef[4] = {0x02, 0x03, 0x01, 0x01};
    for (int col = 0; col < 4; ++col)
        oaes_mix_column(state + 4 * col, coef);
}

static void oaes_inv_mix_cols(uint8_t state[OAES_BLOCK_SIZE]) {
    /* These coefficients form the inverse of the matrix in oaes_mix_cols, so the two functions
       cancel out. */
    static const uint8_t coef[4] = {0x0e, 0x0b, 0x0d, 0x09};
    for (int col = 0; col < 4; ++col)
        oaes_mix_column(state + 4 * col, coef);
}

static void oaes_step(const _oaes_ctx* ctx, const uint8_t* state, const char* name, int round) {
    /* The callback pointer alone decides whether steps are reported; the option bits are not
       looked at here. */
    if (ctx->step_cb)
        ctx->step_cb(state, name, round, NULL);
}

/* XOR is its own inverse, so both directions share this function and differ in the order of rounds
   and in the step names. */
static void oaes_add_round_key(const _oaes_ctx* ctx, uint8_t state[OAES_BLOCK_SIZE], size_t round,
                               const char* sch_name, const char* add_name) {
    const uint8_t* round_key = ctx->key->exp_data + round * OAES_BLOCK_SIZE;
    oaes_step(ctx, round_key, sch_name, (int)round);
    for (int i = 0; i < OAES_BLOCK_SIZE; ++i)
        state[i] ^= round_key[i];
    oaes_step(ctx, state, add_name, (int)round);
}

static void oaes_encrypt_block(const _oaes_ctx* ctx, uint8_t state[OAES_BLOCK_SIZE]) {
    /* One round key is used before the first round, so there is one key more than rounds: 11 keys
       and 10 rounds for a 16-byte key. */
    const size_t rounds = ctx->key->num_keys - 1;
    oaes_step(ctx, state, "input", 0);
    oaes_add_round_key(ctx, state, 0, "k_sch", "k_add");
    for (size_t round = 1; round <= rounds; ++round) {
        oaes_sub_bytes(state, oaes_sub_byte_value);
        oaes_step(ctx, state, "s_box", (int)round);
        oaes_shift_rows(state, 0);
        oaes_step(ctx, state, "s_row", (int)round);
        /* The last AES round has no column mixing. oaes_decrypt_block relies on this when it
           starts with the last round key and goes straight to the row shift. */
        if (round < rounds) {
            oaes_mix_cols(state);
            oaes_step(ctx, state, "m_col", (int)round);
        }
        oaes_add_round_key(ctx, state, round, "k_sch", "k_add");
    }
    oaes_step(ctx, state, "output", (int)rounds);
}

/* Takes the encryption steps back in reverse order, starting from the last round key. */
static void oaes_decrypt_block(const _oaes_ctx* ctx, uint8_t state[OAES_BLOCK_SIZE]) {
    const size_t rounds = ctx->key->num_keys - 1;
    oaes_step(ctx, state, "iinput", (int)rounds);
    oaes_add_round_key(ctx, state, rounds, "ik_sch", "ik_add");
    /* The test comes before the decrement, so the body sees rounds - 1 down to 0 and the unsigned
       counter does not wrap inside it. */
    for (size_t round = rounds; round-- > 0;) {
        oaes_shift_rows(state, 1);
        oaes_step(ctx, state, "is_row", (int)round);
        oaes_sub_bytes(state, oaes_inv_sub_byte_value);
        oaes_step(ctx, state, "is_box", (int)round);
        oaes_add_round_key(ctx, state, round, "ik_sch", "ik_add");
        /* Round key 0 was added before any mixing took place, so there is none to undo after it. */
        if (round > 0) {
            oaes_inv_mix_cols(state);
            oaes_step(ctx, state, "im_col", (int)round);
        }
    }
    oaes_step(ctx, state, "ioutput", 0);
}

/* --- keys --- */

static void oaes_key_destroy(_oaes_key** key) {
    /* Also takes a key that is only partly built: its fields start as NULL from calloc, and free
       ignores NULL. The caller's pointer is cleared as well. */
    if (!*key)
        return;
    free((*key)->data);
    free((*key)->exp_data);
    free(*key);
    *key = NULL;
}

static int oaes_key_size_ok(size_t size) {
    return size == 16 || size == 24 || size == 32;
}

/* Derives all round keys from key->data. exp_data must not hold a buffer yet, as the pointer is
   simply replaced; on failure the caller destroys the key. */
static OAES_RET oaes_key_expand(_oaes_key* key) {
    if (!oaes_key_size_ok(key->data_len))
        return OAES_RET_ERROR;
    /* A 16-byte key has 4 words and gets 11 round keys in 176 bytes; a 32-byte key has 8 words and
       gets 15 round keys in 240 bytes. */
    key->key_base = key->data_len / 4;
    key->num_keys = key->key_base + 7;
    key->exp_data_len = key->num_keys * OAES_BLOCK_SIZE;
    key->exp_data = (uint8_t*)calloc(key->exp_data_len, 1);
    if (!key->exp_data)
        return OAES_RET_MEM;
    memcpy(key->exp_data, key->data, key->data_len);
    /* The round constant doubles on each use. A 16-byte key uses ten of them, and the field
       arithmetic turns the ninth into 0x1b and the tenth into 0x36. */
    uint8_t rcon = 1;
    const size_t words = key->exp_data_len / 4;
    for (size_t i = key->key_base; i < words; ++i) {
        uint8_t t[4];
        memcpy(t, key->exp_data + (i - 1) * 4, 4);
        if (i % key->key_base == 0) {
            /* The word is rotated by one byte while being substituted; t[0] is overwritten first,
               so its old value is kept for t[3]. */
            const uint8_t first = t[0];
            t[0] = (uint8_t)(oaes_sub_byte_value[t[1]] ^ rcon);
            t[1] = oaes_sub_byte_value[t[2]];
            t[2] = oaes_sub_byte_value[t[3]];
            t[3] = oaes_sub_byte_value[first];
            rcon = oaes_xtime(rcon);
        } else if (key->key_base > 6 && i % key->key_base == 4) {
            /* Reached with 32-byte keys alone: the word in the middle of each group of eight, such
               as word 12, is substituted without rotation or constant. */
            for (int k = 0; k < 4; ++k)
                t[k] = oaes_sub_byte_value[t[k]];
        }
        /* The word key_base places back is already final, so the schedule can be built in one
           forward pass. */
        for (int k = 0; k < 4; ++k)
            key->exp_data[i * 4 + k] = key->exp_data[(i - key->key_base) * 4 + k] ^ t[k];
    }
    return OAES_RET_SUCCESS;
}

/* Replaces the key with `size` bytes copied from `data`, or random bytes when `data` is NULL. */
static OAES_RET oaes_key_install(_oaes_ctx* ctx, const uint8_t* data, size_t size) {
    /* The old key goes first, so after any failure below the context has no key, and encrypting,
       decrypting or exporting gives OAES_RET_NOKEY. */
    oaes_key_destroy(&ctx->key);
    _oaes_key* key = (_oaes_key*)calloc(1, sizeof(_oaes_key));
    if (!key)
        return OAES_RET_MEM;
    key->data_len = size;
    /* calloc may return NULL for zero bytes, which would look like lack of memory. With one byte
       allocated, size 0 gets as far as oaes_key_expand and is refused there as a wrong size. */
    key->data = (uint8_t*)calloc(size ? size : 1, 1);
    if (!key->data) {
        oaes_key_destroy(&key);
        return OAES_RET_MEM;
    }
    for (size_t i = 0; i < size; ++i)
        key->data[i] = data ? data[i] : isaac_rand_byte(ctx->rctx);
    const OAES_RET rc = oaes_key_expand(key);
    if (rc != OAES_RET_SUCCESS) {
        oaes_key_destroy(&key);
        return rc == OAES_RET_MEM ? OAES_RET_MEM : OAES_RET_ERROR;
    }
    /* The context takes ownership once the round keys exist, so an installed key is a fully
       expanded one. */
    ctx->key = key;
    return OAES_RET_SUCCESS;
}

OAES_RET oaes_key_gen(OAES_CTX ctx, size_t key_size) {
    if (!ctx)
        return OAES_RET_ARG1;
    /* The size is not checked here: a length such as 20 is refused by oaes_key_expand and comes
       back as OAES_RET_ERROR. */
    return oaes_key_install((_oaes_ctx*)ctx, NULL, key_size);
}

OAES_RET oaes_key_gen_128(OAES_CTX ctx) {
    return oaes_key_gen(ctx, 16);
}
OAES_RET oaes_key_gen_192(OAES_CTX ctx) {
    return oaes_key_gen(ctx, 24);
}
OAES_RET oaes_key_gen_256(OAES_CTX ctx) {
    return oaes_key_gen(ctx, 32);
}

OAES_RET oaes_key_import_data(OAES_CTX ctx, const uint8_t* data, size_t data_len) {
    if (!ctx)
        return OAES_RET_ARG1;
    if (!data)
        return OAES_RET_ARG2;
    /* Checked before installing, so a wrong length leaves the present key in place. */
    if (!oaes_key_size_ok(data_len))
        return OAES_RET_ARG3;
    return oaes_key_install((_oaes_ctx*)ctx, data, data_len);
}

OAES_RET oaes_key_import(OAES_CTX ctx, const uint8_t* data, size_t data_len) {
    if (!ctx)
        return OAES_RET_ARG1;
    if (!data)
        return OAES_RET_ARG2;
    /* The 16-byte header plus a key of 16, 24 or 32 bytes. This also ensures that the header bytes
       read below exist. */
    if (data_len != 32 && data_len != 40 && data_len != 48)
        return OAES_RET_ARG3;
    if (memcmp(data, oaes_header, 4) != 0 || data[4] != 1 || data[5] != 1)
        return OAES_RET_HEADER;
    const size_t key_len = data[7];
    if (!oaes_key_size_ok(key_len))
        return OAES_RET_HEADER;
    /* Both lengths can be valid and still disagree: 40 bytes in total with 16 in byte 7 is refused
       here. */
    if (key_len + OAES_KEY_HEADER_SIZE != data_len)
        return OAES_RET_ARG3;
    return oaes_key_install((_oaes_ctx*)ctx, data + OAES_KEY_HEADER_SIZE, key_len);
}

/* Serves both exports. A NULL data asks for the size alone: a 16-byte key needs 32 bytes with the
   header and 16 without. A buffer that is too small gives OAES_RET_BUF, with the needed size in
   *data_len. */
static OAES_RET oaes_export(OAES_CTX ctx, uint8_t* data, size_t* data_len, int with_header) {
    const _oaes_ctx* c = (const _oaes_ctx*)ctx;
    if (!c)
        return OAES_RET_ARG1;
    if (!c->key)
        return OAES_RET_NOKEY;
    if (!data_len)
        return OAES_RET_ARG3;
    const size_t header = with_header ? OAES_KEY_HEADER_SIZE : 0;
    const OAES_RET rc = oaes_size_query(data, data_len, header + c->key->data_len, OAES_RET_BUF);
    if (rc != OAES_SIZE_OK)
        return rc;
    if (with_header) {
        memcpy(data, oaes_header, OAES_KEY_HEADER_SIZE);
        data[5] = 1;
        data[7] = (uint8_t)c->key->data_len;
    }
    memcpy(data + header, c->key->data, c->key->data_len);
    return OAES_RET_SUCCESS;
}

OAES_RET oaes_key_export(OAES_CTX ctx, uint8_t* data, size_t* data_len) {
    return oaes_export(ctx, data, data_len, 1);
}

OAES_RET oaes_key_export_data(OAES_CTX ctx, uint8_t* data, size_t* data_len) {
    return oaes_export(ctx, data, data_len, 0);
}

/* --- context --- */

static void oaes_seed(randctx* rctx) {
    char seed[RANDSIZ];
    memset(seed, 0, sizeof seed);
    struct timeval now;
    gettimeofday(&now, NULL);
    struct tm utc;
    gmtime_r(&now.tv_sec, &utc);
    const int millis = (int)(now.tv_usec / 1000);
    /* The address just past a heap block of millis bytes: one more value of the moment. */
    void* block = malloc((size_t)millis + 1);
    const uintptr_t past = (uintptr_t)block + (uintptr_t)millis;
    free(block);
    snprintf(seed, sizeof seed, "%04d%02d%02d%02d%02d%02d%03d%p%d", utc.tm_year + 1900, utc.tm_mon + 1,
             utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis, (void*)past, (int)getpid());
    memcpy(rctx->randrsl, seed, sizeof seed);
    randinit(rctx, 1);
}

OAES_CTX oaes_alloc(void) {
    _oaes_ctx* ctx = (_oaes_ctx*)calloc(1, sizeof(_oaes_ctx));
    if (!ctx)
        return NULL;
    ctx->rctx = (randctx*)calloc(1, sizeof(randctx));
    if (!ctx->rctx) {
        free(ctx);
        return NULL;
    }
    /* Seeding must come before the CBC option below, which draws its 16 iv bytes from the
       generator because no value is given. */
    oaes_seed(ctx->rctx);
    oaes_set_option(ctx, OAES_OPTION_CBC, NULL);
    oaes_set_option(ctx, OAES_OPTION_STEP_OFF, NULL);
    return ctx;
}

/* Takes the address of the handle so that it can clear it; a second call with the same variable
   then finds NULL and succeeds. Other copies of the handle are left dangling. */
OAES_RET oaes_free(OAES_CTX* ctx) {
    if (!ctx)
        return OAES_RET_ARG1;
    _oaes_ctx* c = (_oaes_ctx*)*ctx;
    if (!c)
        return OAES_RET_SUCCESS;
    oaes_key_destroy(&c->key);
    free(c->rctx);
    free(c);
    *ctx = NULL;
    return OAES_RET_SUCCESS;
}

/* ECB and CBC exclude each other, and so do the two step options: choosing one clears its
   opposite. What value means depends on the option: iv bytes for CBC, the callback for STEP_ON;
   the others ignore it. */
OAES_RET oaes_set_option(OAES_CTX ctx, OAES_OPTION option, const void* value) {
    _oaes_ctx* c = (_oaes_ctx*)ctx;
    if (!c)
        return OAES_RET_ARG1;
    switch (option) {
    case OAES_OPTION_ECB:
        c->options &= (OAES_OPTION)~OAES_OPTION_CBC;
        memset(c->iv, 0, OAES_BLOCK_SIZE);
        c->options |= OAES_OPTION_ECB;
        return OAES_RET_SUCCESS;
    case OAES_OPTION_CBC:
        c->options &= (OAES_OPTION)~OAES_OPTION_ECB;
        /* A given value must point to at least OAES_BLOCK_SIZE bytes, which are copied; NULL asks
           for random ones. */
        for (int i = 0; i < OAES_BLOCK_SIZE; ++i)
            c->iv[i] = value ? ((const uint8_t*)value)[i] : isaac_rand_byte(c->rctx);
        c->options |= OAES_OPTION_CBC;
        return OAES_RET_SUCCESS;
    case OAES_OPTION_STEP_ON:
        if (value) {
            c->options &= (OAES_OPTION)~OAES_OPTION_STEP_OFF;
            /* value is the callback function itself, not a pointer to a variable holding it. */
            c->step_cb = (oaes_step_cb)value;
            c->options |= OAES_OPTION_STEP_ON;
            return OAES_RET_SUCCESS;
        }
        /* Turning steps on without a callback turns them off, and the caller still gets an error. */
        c->options &= (OAES_OPTION)~OAES_OPTION_STEP_ON;
        c->step_cb = NULL;
        c->options |= OAES_OPTION_STEP_OFF;
        return OAES_RET_ARG3;
    case OAES_OPTION_STEP_OFF:
        c->options &= (OAES_OPTION)~OAES_OPTION_STEP_ON;
        c->step_cb = NULL;
        c->options |= OAES_OPTION_STEP_OFF;
        return OAES_RET_SUCCESS;
    default:
        return OAES_RET_ARG2;
    }
}

/* --- messages --- */

static void oaes_xor_block(uint8_t* to, const uint8_t* with) {
    for (int i = 0; i < OAES_BLOCK_SIZE; ++i)
        to[i] ^= with[i];
}

OAES_RET oaes_encrypt(OAES_CTX ctx, const uint8_t* m, size_t m_len, uint8_t* c, size_t* c_len,
                      uint8_t iv[OAES_BLOCK_SIZE], uint8_t* is_padded) {
    const _oaes_ctx* x = (const _oaes_ctx*)ctx;
    if (!x)
        return OAES_RET_ARG1;
    if (!m)
        return OAES_RET_ARG2;
    if (!c_len)
        return OAES_RET_ARG5;
    /* Fills up the last block: 20 bytes get 12 more and become 32, while a message of exactly 32
       bytes gets none. */
    const size_t pad = (m_len % OAES_BLOCK_SIZE) ? OAES_BLOCK_SIZE - m_len % OAES_BLOCK_SIZE : 0;
    if (m_len > SIZE_MAX - pad)
        return OAES_RET_ARG3;
    /* Comes before the checks of iv, is_padded and the key, so a size query works without them. */
    const OAES_RET rc = oaes_size_query(c, c_len, m_len + pad, OAES_RET_BUF);
    if (rc != OAES_SIZE_OK)
        return rc;
    if (!iv)
        return OAES_RET_ARG6;
    if (!is_padded)
        return OAES_RET_ARG7;
    if (!x->key)
        return OAES_RET_NOKEY;
    *is_padded = pad ? 1 : 0;
    /* The cipher runs in place on c. memmove allows c and m to overlap or be the same buffer,
       which must have room for the padding. */
    memmove(c, m, m_len);
    /* Each added byte holds the number of bytes added, twelve times 12 for a 20-byte message;
       oaes_unpad checks for this pattern. */
    memset(c + m_len, (int)pad, pad);
    const int cbc = (x->options & OAES_OPTION_CBC) != 0;
    for (size_t i = 0; i < m_len + pad; i += OAES_BLOCK_SIZE) {
        if (cbc)
            oaes_xor_block(c + i, iv);
        oaes_encrypt_block(x, c + i);
        /* The cipher block just made is chained into the next one. On return iv holds the last
           cipher block, so a caller who needs the starting value for decryption must keep a copy. */
        if (cbc)
            memcpy(iv, c + i, OAES_BLOCK_SIZE);
    }
    return OAES_RET_SUCCESS;
}

static int oaes_options_valid(OAES_OPTION options) {
    const int ecb = (options & OAES_OPTION_ECB) != 0;
    const int cbc = (options & OAES_OPTION_CBC) != 0;
    /* Exactly one of the two modes must be set: both or neither makes ecb equal to cbc and fails. */
    return !(options & ~OAES_OPTION_MASK) && ecb != cbc;
}

/* Checks and removes n bytes of value n; a last byte 0 means no padding. */
static OAES_RET oaes_unpad(uint8_t* m, size_t* m_len) {
    /* Needs at least one byte, which oaes_decrypt ensures by returning early on empty input. The
       length is a multiple of 16 there, so n, at most 16, cannot reach back before the start of m. */
    const uint8_t n = m[*m_len - 1];
    if (n > OAES_BLOCK_SIZE)
        return OAES_RET_HEADER;
    for (size_t i = 0; i < n; ++i) {
        if (m[*m_len - 1 - i] != n)
            return OAES_RET_HEADER;
    }
    memset(m + *m_len - n, 0, n);
    *m_len -= n;
    return OAES_RET_SUCCESS;
}

/* A nonzero pad asks for padding to be checked and removed; it corresponds to the is_padded value
   that oaes_encrypt reported. iv must hold the value that encryption started with. */
OAES_RET oaes_decrypt(OAES_CTX ctx, const uint8_t* c, size_t c_len, uint8_t* m, size_t* m_len,
                      uint8_t iv[OAES_BLOCK_SIZE], uint8_t pad) {
    const _oaes_ctx* x = (const _oaes_ctx*)ctx;
    if (!x)
        return OAES_RET_ARG1;
    if (!c)
        return OAES_RET_ARG2;
    if (c_len % OAES_BLOCK_SIZE)
        return OAES_RET_ARG3;
    if (!m_len)
        return OAES_RET_ARG5;
    const OAES_RET rc = oaes_size_query(m, m_len, c_len, OAES_RET_BUF);
    if (rc != OAES_SIZE_OK)
        return rc;
    if (!iv)
        return OAES_RET_ARG6;
    if (!x->key)
        return OAES_RET_NOKEY;
    if (!oaes_options_valid(x->options))
        return OAES_RET_HEADER;
    memmove(m, c, c_len);
    const int cbc = (x->options & OAES_OPTION_CBC) != 0;
    for (size_t i = 0; i < c_len; i += OAES_BLOCK_SIZE) {
        uint8_t cipher_block[OAES_BLOCK_SIZE];
        /* Decryption overwrites the block in place, yet its cipher text is needed afterwards as
           the chaining value for the next block. */
        memcpy(cipher_block, m + i, OAES_BLOCK_SIZE);
        oaes_decrypt_block(x, m + i);
        if (cbc) {
            oaes_xor_block(m + i, iv);
            memcpy(iv, cipher_block, OAES_BLOCK_SIZE);
        }
    }
    /* *m_len already equals c_len here, set by the size query, so without unpadding the length is
       right as it stands. */
    if (!pad || c_len == 0)
        return OAES_RET_SUCCESS;
    return oaes_unpad(m, m_len);
}

OAES_RET oaes_sprintf(char* buf, size_t* buf_len, const uint8_t* data, size_t data_len) {
    static const char digits[] = "0123456789abcdef";
    if (!buf_len)
        return OAES_RET_ARG2;
    /* The text takes at most 4 characters a byte plus the NUL, so this bound keeps the size below
       from overflowing. */
    if (data_len > (SIZE_MAX - 1) / 4)
        return OAES_RET_ARG4;
    /* Three characters a byte, a line break after each full 16 and the NUL: 20 bytes need 60 + 1 +
       1 = 62. *buf_len keeps this figure, NUL included. */
    const OAES_RET rc = oaes_size_query(buf, buf_len, 3 * data_len + data_len / 16 + 1, OAES_RET_BUF);
    if (rc != OAES_SIZE_OK)
        return rc;
    /* Comes after the size query, so data may be NULL when just the size is wanted. */
    if (!data)
        return OAES_RET_ARG3;
    char* out = buf;
    for (size_t i = 0; i < data_len; ++i) {
        *out++ = digits[data[i] >> 4];
        *out++ = digits[data[i] & 0x0f];
        *out++ = ' ';
        if ((i + 1) % 16 == 0)
            *out++ = '\n';
    }
    *out = '\0';
    return OAES_RET_SUCCESS;
}
