/*
 * Produces pseudo-random 32-bit words in batches of 256 and hands them out a byte at a time.
 * randinit comes first: it fills randmem, from a seed or from constants alone, and makes the first
 * batch. isaac_rand_byte then reads randrsl from the top down and has isaac make a new batch once
 * randcnt reaches zero. The whole state sits in the caller's randctx and nothing here locks it, so
 * threads sharing one context must take turns.
 */
#include "shared/openaes/isaac.h"

/* Picks a state word by bits 2 to 9 of x; the mask keeps the index within 0 to 255. For x = 0x40C
   the shift gives 0x103 and the mask leaves 3. */
#define ind(mm, x) ((mm)[((x) >> 2) & (RANDSIZ - 1)])

/* One step replaces one state word and yields one result. The old word is kept in x because *m is
   overwritten before b is derived from it. The macro also assigns y, which is no parameter, so the
   calling function must declare it. The second lookup shifts y by 8 before ind shifts by 2 more,
   so it uses bits 10 to 17. */
#define rngstep(mix, a, b, mm, m, m2, r, x)                                                                  \
    do {                                                                                                     \
        x = *m;                                                                                              \
        a = (a ^ (mix)) + *(m2++);                                                                           \
        *(m++) = y = ind(mm, x) + a + b;                                                                     \
        *(r++) = b = ind(mm, y >> RANDSIZL) + x;                                                             \
    } while (0)

void isaac(randctx* ctx) {
    uint32_t a, b, x, y, *m, *m2, *r, *mend;
    uint32_t* mm = ctx->randmem;
    r = ctx->randrsl;
    a = ctx->randa;
    /* The counter goes up before it is added, so the number of the batch itself enters the
       calculation. */
    b = ctx->randb + (++ctx->randc);
    /* First half: m rewrites words 0 to 127 while m2 reads 128 to 255. Four steps a turn make 32
       turns. */
    for (m = mm, mend = m2 = m + (RANDSIZ / 2); m < mend;) {
        rngstep(a << 13, a, b, mm, m, m2, r, x);
        rngstep(a >> 6, a, b, mm, m, m2, r, x);
        rngstep(a << 2, a, b, mm, m, m2, r, x);
        rngstep(a >> 16, a, b, mm, m, m2, r, x);
    }
    /* Only m2 goes back to the start. m and r carry on from the middle, so words 128 to 255 are
       rewritten using the new first half, and randrsl ends up full. */
    for (m2 = mm; m2 < mend;) {
        rngstep(a << 13, a, b, mm, m, m2, r, x);
        rngstep(a >> 6, a, b, mm, m, m2, r, x);
        rngstep(a << 2, a, b, mm, m, m2, r, x);
        rngstep(a >> 16, a, b, mm, m, m2, r, x);
    }
    ctx->randb = b;
    ctx->randa = a;
}

/* Stirs eight words in place. Each statement changes one word by others that it leaves alone, so
   the whole can be undone and two different inputs cannot end in the same output. The arguments
   are evaluated many times and must be plain lvalues. */
#define mix(a, b, c, d, e, f, g, h)                                                                          \
    do {                                                                                                     \
        a ^= b << 11;                                                                                        \
        d += a;                                                                                              \
        b += c;                                                                                              \
        b ^= c >> 2;                                                                                         \
        e += b;                                                                                              \
        c += d;                                                                                              \
        c ^= d << 8;                                                                                         \
        f += c;                                                                                              \
        d += e;                                                                                              \
        d ^= e >> 16;                                                                                        \
        g += d;                                                                                              \
        e += f;                                                                                              \
        e ^= f << 10;                                                                                        \
        h += e;                                                                                              \
        f += g;                                                                                              \
        f ^= g >> 4;                                                                                         \
        a += f;                                                                                              \
        g += h;                                                                                              \
        g ^= h << 8;                                                                                         \
        b += g;                                                                                              \
        h += a;                                                                                              \
        h ^= a >> 9;                                                                                         \
        c += h;                                                                                              \
        a += b;                                                                                              \
    } while (0)

/* One pass of the seeding: mixes eight words of `from` at a time into the state. */
static void seed_pass(uint32_t s[8], const uint32_t* from, uint32_t* to) {
    for (int i = 0; i < RANDSIZ; i += 8) {
        /* s carries over from one group to the next, so later groups depend on earlier ones. Eight
           words are read before eight are written, which lets from and to be the same array. */
        for (int k = 0; k < 8; ++k)
            s[k] += from[i + k];
        mix(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
        for (int k = 0; k < 8; ++k)
            to[i + k] = s[k];
    }
}

/* With use_seed set, the caller must have filled all 256 words of randrsl beforehand. */
void randinit(randctx* ctx, int use_seed) {
    uint32_t s[8];
    ctx->randa = ctx->randb = ctx->randc = 0;
    for (int k = 0; k < 8; ++k)
        s[k] = 0x9e3779b9u; /* the golden ratio */
    /* The eight words start out equal; these rounds make them differ before any state is derived
       from them. */
    for (int i = 0; i < 4; ++i)
        mix(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
    if (use_seed) {
        seed_pass(s, ctx->randrsl, ctx->randmem);
        /* A second pass, so that every word of the seed affects every word of the state. */
        seed_pass(s, ctx->randmem, ctx->randmem);
    } else {
        /* Without a seed nothing but the constant goes in, so the sequence is the same on each
           run. */
        for (int i = 0; i < RANDSIZ; i += 8) {
            mix(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
            for (int k = 0; k < 8; ++k)
                ctx->randmem[i + k] = s[k];
        }
    }
    /* The first batch overwrites randrsl, so seed words are not handed out as results; the full
       count then marks all 256 as unread. */
    isaac(ctx);
    ctx->randcnt = RANDSIZ;
}

/* Uses up a whole result word per byte, from index 255 down to 0, so one batch serves 256 calls. */
uint8_t isaac_rand_byte(randctx* ctx) {
    if (ctx->randcnt == 0) {
        isaac(ctx);
        ctx->randcnt = RANDSIZ;
    }
    return (uint8_t)(ctx->randrsl[--ctx->randcnt] & 0xffu);
}
