// Resampling of turned (rotated or sheared) images for the image draws, done by the kit rather
// than by pixman: no set-up per draw, and only the target pixels the image can change.
#pragma once

#include <cstdint>  // int32_t, uint32_t, uint64_t

#include "media/blend.h"   // BlendSetup
#include "media/canvas.h"  // Surface

// The image (or the part of it) a turned draw resamples. Pixels are sampled at their centres;
// bilinear filtering weighs the four nearest image pixels in 1/256 steps and fades out at
// the edges (outside the part is transparent).
struct TurnedImage {
  const uint32_t* pixels;  // the part's top-left pixel
  int32_t stride, width, height;
  uint32_t or_mask;        // 0xFF000000 draws the image opaque
  bool bilinear;
  bool may_skip_blank;     // false when the image is the target itself
  uint64_t stamp;          // the image's stamp (what it looks like is kept between draws), or 0
};

// Samples and blends the target rows top..y1-1, columns left..x1-1 (inside the target and its
// clip), of the affine mapping whose inverse (target to part) is u = inv[0]·X + inv[1]·Y + inv[2],
// v = inv[3]·X + inv[4]·Y + inv[5].
void draw_turned_mapping(const TurnedImage& image, const double inv[6], int32_t left, int32_t top, int32_t x1,
                         int32_t y1, const Surface& target, const BlendSetup& setup);
