// Canvas test helpers: building images pixel by pixel and reading them back.
#include "support/canvas_helpers.h"

#include "media/canvas.h"
#include "media/images.h"

// Copies the listed values into consecutive pixels from the first one. Values past width × height
// are dropped, and pixels after a short list keep whatever image_create left in them.
int32_t make_test_image(int32_t width, int32_t height, int32_t with_alpha, std::initializer_list<uint32_t> pixels) {
  const int32_t handle = image_create(width, height, with_alpha);
  uint32_t* to = image_surface(handle).pixels;
  // When the image has no pixel memory, the handle comes back with nothing written.
  if (!to) return handle;
  int32_t i = 0;
  for (uint32_t p : pixels) {
    if (i >= width * height) break;
    to[i++] = p;
  }
  return handle;
}

int32_t make_filled_image(int32_t width, int32_t height, int32_t with_alpha, uint32_t pixel) {
  const int32_t handle = image_create(width, height, with_alpha);
  uint32_t* to = image_surface(handle).pixels;
  if (to) {
    for (int32_t i = 0; i < width * height; ++i) to[i] = pixel;
  }
  return handle;
}

uint32_t pixel_at(int32_t handle, int32_t x, int32_t y) {
  const Surface s = image_surface(handle);
  if (!s.pixels || x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  // The stride counts pixels, and the row offset is computed in 64 bits so that y × stride cannot
  // overflow int32.
  return s.pixels[static_cast<int64_t>(y) * s.stride + x];
}

std::string pixel_mask(int32_t handle, uint32_t on, uint32_t off) {
  const Surface s = image_surface(handle);
  std::string out;
  for (int32_t y = 0; y < s.height; ++y) {
    for (int32_t x = 0; x < s.width; ++x) {
      const uint32_t p = s.pixels[static_cast<int64_t>(y) * s.stride + x];
      // Each pixel becomes one character, so every row is exactly the image width long before its
      // '\n'.
      out += p == on ? '#' : (p == off ? '.' : '?');
    }
    out += '\n';
  }
  return out;
}

void reset_canvas_for_test() {
  for (int32_t i = 0; i < IMAGE_SLOTS; ++i) {
    const ImageSlot& s = IMAGES.slots[i];
    // The live handle is rebuilt as slot index plus IMAGE_SLOTS × the slot's generation, which is
    // the form image_release takes.
    if (s.in_use) image_release(i + IMAGE_SLOTS * s.generation);
  }
  canvas_rest();
  canvas_clear();
}
