// One fuzz input as a picture file: drawn straight from the file, loaded whole and cut into
// cells through the kit, and a picture that loads is drawn every way the game draws images,
// then released.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/images.h"

namespace png_fuzz {

// Writes the input to path and loads it. Returns the image's width, or -1 when refused.
inline int32_t run_once(const uint8_t* data, size_t size, const char* path) {
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return -1;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  // As the loading picture is shown: row by row straight onto the back buffer.
  draw_image_file(path);
  const int32_t image = image_load(path);
  int32_t width = 0, height = 0;
  if (image_size(image, &width, &height) < 0) return -1;
  canvas_set_target(IMAGE_BACK_BUFFER);
  canvas_set_blend(BLEND_ALPHA, 200);
  draw_image(-width / 2, 10, image, 1);
  draw_image_stretched(5, 5, 300, 200, image, 1);
  draw_image_rotated(320, 240, 1.5, 0.7, image, 1, 0);
  canvas_set_filter(FILTER_BILINEAR);
  draw_image_rotated(100, 400, 0.4, -2.0, image, 1, 1);
  draw_image_quad(10, 10, 600, 40, 500, 470, 30, 300, image, 1);
  canvas_rest();
  image_release(image);
  // The same picture in two by two cells, as the game cuts its sheets.
  int32_t cells[4];
  if (image_load_cells(path, 4, 2, 2, width / 2 > 0 ? width / 2 : 1, height / 2 > 0 ? height / 2 : 1, cells) == 1) {
    for (const int32_t cell : cells) image_release(cell);
  }
  return width;
}

}  // namespace png_fuzz
