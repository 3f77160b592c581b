// Drawing a mostly transparent picture (the screen frame) by only the rectangles of it that
// hold something: its clear pixels would leave the screen as it is under every blend.
#pragma once

#include <cstdint>  // int32_t

// The rectangles of an image that cover every pixel that is not fully transparent (0).
constexpr int32_t IMAGE_PARTS_MAX = 256;
struct ImagePart {
  int32_t x, y, width, height;
};
struct ImageParts {
  int32_t handle, generation;  // the image they were found in; handle -1 for none
  int32_t count;               // -1: too scattered to cut, the image is drawn whole
  ImagePart part[IMAGE_PARTS_MAX];
};

// Finds the parts of an image with an alpha channel. Fully transparent runs shorter than a few
// pixels stay inside a part, so that a scattered picture does not become many small draws.
void find_image_parts(int32_t handle, ImageParts* parts);

// draw_image (x, y, handle, 1) with the same pixels, cutting the image into its parts on the
// first draw of each new image.
void draw_image_by_parts(int32_t x, int32_t y, int32_t handle);
