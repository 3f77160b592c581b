// The save mask table: two passes of random signed magnitudes from two fixed seeds, XORed
// together, plus the check word and byte order helpers the save files share.
#include "save/save_mask.h"

#include "media/random.h"

int32_t save_mask[SAVE_MASK_WORDS] = {};

namespace {

// One random signed magnitude: the sign is drawn first, then the magnitude.
int32_t random_signed_magnitude() {
  int32_t sign = 2 * random_int(1) - 1;
  int32_t magnitude = random_int(2147483647);
  return sign * magnitude;
}

}  // namespace

void make_save_mask() {
  random_seed(SAVE_MASK_SEED_FIRST);
  for (int32_t i = 0; i < SAVE_MASK_WORDS; ++i) save_mask[i] = random_signed_magnitude();
  random_seed(SAVE_MASK_SEED_SECOND);
  for (int32_t i = 0; i < SAVE_MASK_WORDS; ++i) save_mask[i] ^= random_signed_magnitude();
}

int32_t save_check_word(const int32_t* image, int32_t words) {
  int32_t x = 0;
  for (int32_t i = 0; i < words - 1; ++i) x ^= image[i];
  return x ^ save_mask[words - 1];
}

void save_words_to_bytes(const int32_t* words, int32_t count, uint8_t* bytes) {
  for (int32_t i = 0; i < count; ++i) {
    uint32_t w = static_cast<uint32_t>(words[i]);
    for (int32_t b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<uint8_t>(w >> (8 * b));
  }
}

void save_bytes_to_words(const uint8_t* bytes, int32_t count, int32_t* words) {
  for (int32_t i = 0; i < count; ++i) {
    uint32_t w = 0;
    for (int32_t b = 0; b < 4; ++b) w |= static_cast<uint32_t>(bytes[4 * i + b]) << (8 * b);
    words[i] = static_cast<int32_t>(w);
  }
}
