// The mask table every save file is stored through, and the masked word access and check
// word shared by the system save and the course records.
#pragma once

#include <cstdint>  // int32_t, uint32_t

constexpr int32_t SAVE_MASK_WORDS = 64;
// The two generator seeds the table is made from. Changing either changes the format of
// every save file: files written by one table fail the check word of another.
constexpr uint32_t SAVE_MASK_SEED_FIRST = 0x4B454C56U;
constexpr uint32_t SAVE_MASK_SEED_SECOND = 0x76616E65U;

// The mask word of each stored word; made once by make_save_mask and never changed after.
extern int32_t save_mask[SAVE_MASK_WORDS];

// Fills save_mask from the two seeds. Must run before any save file is read or written.
// Leaves the shared generator in a state of no further use (play re-seeds it).
void make_save_mask();

// The value stored in word i of a file image (i < SAVE_MASK_WORDS).
inline int32_t masked_value(const int32_t* image, int32_t i) { return image[i] ^ save_mask[i]; }
// Stores value v in word i of a file image.
inline void store_masked(int32_t* image, int32_t i, int32_t v) { image[i] = v ^ save_mask[i]; }
// The check word of an image of `words` words: XOR of the stored words 0..words-2, XOR the
// mask word of the last one.
int32_t save_check_word(const int32_t* image, int32_t words);

// Little-endian byte image of `words` words, and back (files are little-endian everywhere).
void save_words_to_bytes(const int32_t* words, int32_t count, uint8_t* bytes);
void save_bytes_to_words(const uint8_t* bytes, int32_t count, int32_t* words);
