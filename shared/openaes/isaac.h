#ifndef OAES_ISAAC_H
#define OAES_ISAAC_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define RANDSIZL 8
#define RANDSIZ (1 << RANDSIZL)

/* State of the ISAAC random generator (Bob Jenkins' public-domain design). */
typedef struct randctx {
    uint32_t randcnt;
    uint32_t randrsl[RANDSIZ];
    uint32_t randmem[RANDSIZ];
    uint32_t randa;
    uint32_t randb;
    uint32_t randc;
} randctx;

/* Makes 256 new results in randrsl. */
void isaac(randctx* ctx);

/* Initialises the state; with `use_seed` set, randrsl is the seed. */
void randinit(randctx* ctx, int use_seed);

/* The low byte of the next result word. */
uint8_t isaac_rand_byte(randctx* ctx);

#ifdef __cplusplus
}
#endif

#endif
