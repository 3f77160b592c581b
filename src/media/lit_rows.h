// Where an image's lit pixels lie, row by row, and whether they are grey: what a turned draw
// needs to leave out the blank parts of an image. Pixels turned again and again unchanged
// (the backdrop's spokes and petals, dozens of times a frame) are looked through once and
// the result kept, with a one-byte copy of grey pictures for the sampler to read.
#pragma once

#include <cstdint>  // int32_t, uint32_t, uint64_t

#include "media/images.h"  // IMAGE_MAX_SIDE

// Rows without a lit pixel get this empty range (from above to, far outside any column).
constexpr int32_t UNLIT_FROM = IMAGE_MAX_SIDE * 4, UNLIT_TO = -IMAGE_MAX_SIDE * 4;

// The first and one past the last column of a row of n pixels holding a pixel with any of the
// key bits, or the unlit range.
void lit_span(const uint32_t* row, int32_t n, uint32_t key, int32_t* from, int32_t* to);

// An image part looked through for one set of key bits.
struct LitRows {
  const int32_t* from;  // per row: the lit columns from[y] .. to[y] - 1, or the unlit range
  const int32_t* to;
  // When every lit pixel is grey (equal colour bytes; blank ones are black): each pixel's
  // colour byte, width bytes a row. Else null.
  const uint8_t* grey;
};

// The part (pixels, stride, width x height) of the image whose pixels carry stamp, looked
// through for the key bits and kept while the pixels keep their stamp. The first time a
// part is asked for nothing is worked out and null returned: the draw that turns an image
// once searches only the rows it needs. From the second time on, the whole part is looked
// through once. Null also for stamp 0 (pixels that are no image's) and for parts too large
// to keep.
const LitRows* lit_rows_kept(const uint32_t* pixels, int32_t stride, int32_t width, int32_t height, uint64_t stamp,
                             uint32_t key);
