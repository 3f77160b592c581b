// The game's one random generator: a 32-bit Mersenne Twister (MT19937) with the 1998
// reference seeding, and random_int, the only primitive the game draws numbers with.
#pragma once

#include <cstdint>  // uint32_t

// Re-seeds the shared generator with the 1998 reference seeding: state word 0 is the seed
// and each following word is the previous one times 69069 (mod 2^32).
void random_seed(uint32_t seed);
// Next raw 32-bit output of the shared generator.
uint32_t random_next();
// An integer 0..n inclusive: the top 32 bits of x * (n + 1) for the next output x, the
// product taken in 64 bits. n < 0 draws nothing and returns 0.
int32_t random_int(int32_t n);
