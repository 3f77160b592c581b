// MT19937 as published in 1998: the state seeded with the 69069 linear congruential sequence,
// the usual tempering, and the game's random_int scaling of one output into 0..n.
#include "media/random.h"

namespace {

constexpr int32_t MT_N = 624;
constexpr int32_t MT_M = 397;
constexpr uint32_t MT_MATRIX_A = 0x9908b0dfU;
constexpr uint32_t MT_UPPER_MASK = 0x80000000U;
constexpr uint32_t MT_LOWER_MASK = 0x7fffffffU;

struct Twister {
  uint32_t state[MT_N];
  int32_t index;  // MT_N + 1: not seeded yet
};
Twister MT = {{}, MT_N + 1};

void regenerate() {
  static const uint32_t mag01[2] = {0U, MT_MATRIX_A};
  int32_t k = 0;
  for (; k < MT_N - MT_M; ++k) {
    uint32_t y = (MT.state[k] & MT_UPPER_MASK) | (MT.state[k + 1] & MT_LOWER_MASK);
    MT.state[k] = MT.state[k + MT_M] ^ (y >> 1) ^ mag01[y & 1U];
  }
  for (; k < MT_N - 1; ++k) {
    uint32_t y = (MT.state[k] & MT_UPPER_MASK) | (MT.state[k + 1] & MT_LOWER_MASK);
    MT.state[k] = MT.state[k + (MT_M - MT_N)] ^ (y >> 1) ^ mag01[y & 1U];
  }
  uint32_t y = (MT.state[MT_N - 1] & MT_UPPER_MASK) | (MT.state[0] & MT_LOWER_MASK);
  MT.state[MT_N - 1] = MT.state[MT_M - 1] ^ (y >> 1) ^ mag01[y & 1U];
  MT.index = 0;
}

}  // namespace

void random_seed(uint32_t seed) {
  // The 1998 reference sgenrand: the state is successive terms of the 69069 sequence.
  MT.state[0] = seed;
  for (int32_t i = 1; i < MT_N; ++i) MT.state[i] = 69069U * MT.state[i - 1];
  MT.index = MT_N;
}

uint32_t random_next() {
  if (MT.index >= MT_N) {
    if (MT.index == MT_N + 1) random_seed(4357U);  // the reference default seed
    regenerate();
  }
  uint32_t y = MT.state[MT.index++];
  y ^= (y >> 11);
  y ^= (y << 7) & 0x9d2c5680U;
  y ^= (y << 15) & 0xefc60000U;
  y ^= (y >> 18);
  return y;
}

int32_t random_int(int32_t n) {
  if (n < 0) return 0;
  uint64_t x = random_next();
  return static_cast<int32_t>((x * (static_cast<uint64_t>(n) + 1U)) >> 32);
}
