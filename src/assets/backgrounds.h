// The three background planes: the counts of numbered images, loading a plane's image by
// number with its fade, and choosing the planes for the title or the current level.
#pragma once

#include <cstdint>  // int32_t

// Reads "dat/img/back/info.txt": the counts of numbered black, white and mask images.
void load_back_info();
// Load plane image n (the main image when n < 0). Return 0 when n is already the plane's
// number, else 1.
int32_t load_black_back(int32_t n);
int32_t load_white_back(int32_t n);
int32_t load_mask_back(int32_t n);
// With at_start, the title's own planes; without, the planes of the current level.
void select_backgrounds(int32_t at_start);
