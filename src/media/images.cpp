// Image handles: PNG files loaded whole or in cells, off-screen images, release with
// stale-handle protection, a few spare buffers for per-frame images, PNG output.
#include "media/images.h"

#include <pixman.h>

#include <algorithm>  // fill_n
#include <cstdlib>    // malloc, free

#include "media/png.h"

ImageRecord IMAGES = {};

namespace {

// Scales each colour byte by a/255 with rounding: x = c*a + 128, then (x + (x >> 8)) >> 8 stands
// for x/255. E.g. c 255, a 128: x 32768, (32768 + 128) >> 8 = 128. Alpha 0 gives 0 whatever the
// colour.
uint32_t premultiply(uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  auto scale = [a](uint32_t c) {
    uint32_t x = c * a + 128;
    return (x + (x >> 8)) >> 8;
  };
  return (a << 24) | (scale((argb >> 16) & 255) << 16) | (scale((argb >> 8) & 255) << 8) | scale(argb & 255);
}

// Divides back by a/255 with rounding to nearest and caps at 255, for pixels whose colour exceeds
// their alpha. E.g. c 128, a 128: (32640 + 64) / 128 = 255. Fully transparent pixels come back as
// 0.
uint32_t unpremultiply(uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  auto scale = [a](uint32_t c) {
    uint32_t v = (c * 255 + a / 2) / a;
    return v > 255 ? 255u : v;
  };
  return (a << 24) | (scale((argb >> 16) & 255) << 16) | (scale((argb >> 8) & 255) << 8) | scale(argb & 255);
}

// The pixman views only point into pixels, so the block is freed on its own; all three are nulled
// so the slot reads as having no buffer.
void free_buffer(ImageSlot& s) {
  if (s.with_alpha) pixman_image_unref(s.with_alpha);
  if (s.opaque) pixman_image_unref(s.opaque);
  std::free(s.pixels);
  s.pixels = nullptr;
  s.with_alpha = nullptr;
  s.opaque = nullptr;
}

// Gives slot s a buffer of width x height with both pixman views, taking a spare one of
// the same size when there is one. Returns false when memory runs out.
bool attach_buffer(ImageSlot& s, int32_t width, int32_t height) {
  // Only a spare of the same width and height is taken; its place is then cleared so the buffer
  // has a single owner.
  for (ImageSlot& spare : IMAGES.spare) {
    if (spare.in_use && spare.width == width && spare.height == height) {
      s.pixels = spare.pixels;
      s.with_alpha = spare.with_alpha;
      s.opaque = spare.opaque;
      spare = ImageSlot{};
      return true;
    }
  }
  const int32_t stride = width * 4;
  s.pixels = static_cast<uint32_t*>(std::malloc(static_cast<size_t>(stride) * height));
  if (!s.pixels) return false;
  // Both views share the one block of width*4-byte rows, so a pixel written through either is seen
  // by the other.
  s.with_alpha = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, s.pixels, stride);
  s.opaque = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, s.pixels, stride);
  if (!s.with_alpha || !s.opaque) {
    free_buffer(s);
    return false;
  }
  return true;
}

// The slot of a live handle, or nullptr.
ImageSlot* live_slot(int32_t handle) {
  // The slot is the handle modulo IMAGE_SLOTS and the generation the quotient, e.g. handle 2050
  // names slot 2 with generation 1; a release moves the slot's generation on, so an old copy fails
  // the comparison.
  if (handle < 0) return nullptr;
  ImageSlot& s = IMAGES.slots[handle % IMAGE_SLOTS];
  if (!s.in_use || s.generation != handle / IMAGE_SLOTS) return nullptr;
  return &s;
}

// Takes a free slot with a buffer of the given size. Returns the handle or IMAGE_INVALID.
int32_t allocate(int32_t width, int32_t height, int32_t has_alpha) {
  // The first free slot from index 0 is used; when its buffer cannot be got the search ends with
  // IMAGE_INVALID instead of trying further slots.
  if (width < 1 || height < 1 || width > IMAGE_MAX_SIDE || height > IMAGE_MAX_SIDE) return IMAGE_INVALID;
  for (int32_t i = 0; i < IMAGE_SLOTS; ++i) {
    ImageSlot& s = IMAGES.slots[i];
    if (s.in_use) continue;
    if (!attach_buffer(s, width, height)) return IMAGE_INVALID;
    s.width = width;
    s.height = height;
    s.has_alpha = has_alpha;
    s.in_use = 1;
    s.stamp = ++IMAGES.last_stamp;
    ++IMAGES.live_count;
    // The generation wraps well before the handle would leave int32_t.
    return i + IMAGE_SLOTS * s.generation;
  }
  return IMAGE_INVALID;
}

// Copies a width x height block of the decoded picture at (x, y) into a new image.
int32_t image_from_picture(const PngPicture& picture, int32_t x, int32_t y, int32_t width, int32_t height) {
  int32_t handle = allocate(width, height, 1);
  // live_slot turns IMAGE_INVALID from a failed allocate into nullptr, so one check covers both.
  ImageSlot* s = live_slot(handle);
  if (!s) return IMAGE_INVALID;
  for (int32_t row = 0; row < height; ++row) {
    // Source bytes come as R, G, B, A; they become straight 0xAARRGGBB and are then premultiplied.
    // The caller keeps the block inside the picture.
    const uint8_t* from = picture.rgba + (static_cast<int64_t>(y + row) * picture.width + x) * 4;
    uint32_t* to = s->pixels + static_cast<int64_t>(row) * width;
    for (int32_t col = 0; col < width; ++col, from += 4) {
      to[col] = premultiply(static_cast<uint32_t>(from[3]) << 24 | static_cast<uint32_t>(from[0]) << 16 |
                            static_cast<uint32_t>(from[1]) << 8 | from[2]);
    }
  }
  return handle;
}

}  // namespace

const ImageSlot* image_slot(int32_t handle) { return live_slot(handle); }

int32_t image_load(const char* path) {
  PngPicture picture;
  if (png_decode_file(path, IMAGE_MAX_SIDE, &picture) < 0) return IMAGE_INVALID;
  const int32_t handle = image_from_picture(picture, 0, 0, picture.width, picture.height);
  // The decoded picture is freed whether or not the copy succeeded.
  png_release(&picture);
  return handle;
}

namespace {

// Puts row y of a picture onto the back buffer as an opaque draw at (0, 0) does.
void row_to_back_buffer(void*, int32_t y, const uint8_t* rgba, int32_t width) {
  if (y < 0 || y >= SCREEN_HEIGHT) return;
  uint32_t* to = canvas_back_buffer() + static_cast<int64_t>(y) * SCREEN_WIDTH;
  const int32_t n = width < SCREEN_WIDTH ? width : SCREEN_WIDTH;
  for (int32_t x = 0; x < n; ++x, rgba += 4) {
    const uint32_t straight = static_cast<uint32_t>(rgba[3]) << 24 | static_cast<uint32_t>(rgba[0]) << 16 |
                              static_cast<uint32_t>(rgba[1]) << 8 | rgba[2];
    // Alpha is forced to 255 after premultiplying, so e.g. red at alpha 128 lands as 0xFF800000,
    // darkened instead of blended with what lay there.
    to[x] = 0xFF000000u | premultiply(straight);
  }
}

}  // namespace

int32_t draw_image_file(const char* path) {
  return png_decode_file_rows(path, IMAGE_MAX_SIDE, row_to_back_buffer, nullptr);
}

int32_t image_load_cells(const char* path, int32_t count, int32_t across, int32_t down, int32_t width,
                         int32_t height, int32_t* handles) {
  // The handles are set to IMAGE_INVALID before the other checks, so every later failure leaves
  // them all invalid.
  if (!handles || count < 1) return -1;
  for (int32_t i = 0; i < count; ++i) handles[i] = IMAGE_INVALID;
  if (across < 1 || down < 1 || width < 1 || height < 1 || count > static_cast<int64_t>(across) * down) return -1;
  PngPicture picture;
  if (png_decode_file(path, IMAGE_MAX_SIDE, &picture) < 0) return -1;
  int32_t result = 1;
  if (static_cast<int64_t>(across) * width > picture.width || static_cast<int64_t>(down) * height > picture.height) {
    result = -1;
  } else {
    for (int32_t i = 0; i < count; ++i) {
      // Cell i lies at column i % across, row i / across; e.g. with across 4 and 32x32 cells, cell
      // 6 starts at (64, 32).
      handles[i] = image_from_picture(picture, (i % across) * width, (i / across) * height, width, height);
      if (handles[i] == IMAGE_INVALID) result = -1;
    }
    // Every cell made is released again; image_release ignores the IMAGE_INVALID entries of failed
    // cells.
    if (result < 0) {
      for (int32_t i = 0; i < count; ++i) {
        image_release(handles[i]);
        handles[i] = IMAGE_INVALID;
      }
    }
  }
  png_release(&picture);
  return result;
}

int32_t image_create(int32_t width, int32_t height, int32_t with_alpha) {
  int32_t handle = allocate(width, height, with_alpha ? 1 : 0);
  ImageSlot* s = live_slot(handle);
  if (!s) return IMAGE_INVALID;
  // A buffer reused from the spares still holds the released image's pixels, so the fill is needed
  // for both kinds.
  std::fill_n(s->pixels, static_cast<int64_t>(width) * height, with_alpha ? 0u : 0xFF000000u);
  return handle;
}

void image_release(int32_t handle) {
  ImageSlot* s = live_slot(handle);
  if (!s) return;
  // Drawing then goes to the back buffer rather than into a buffer that now belongs to the spares.
  if (CANVAS.state.target == handle) CANVAS.state.target = IMAGE_BACK_BUFFER;
  // Keep the buffer as a spare: an empty spare place, else the oldest spare makes room.
  ImageSlot* keep = nullptr;
  for (ImageSlot& spare : IMAGES.spare) {
    if (!spare.in_use) {
      keep = &spare;
      break;
    }
  }
  // When all spare places are full, spare_next picks them in turn and that spare's buffer is freed
  // to make room.
  if (!keep) {
    keep = &IMAGES.spare[IMAGES.spare_next];
    IMAGES.spare_next = (IMAGES.spare_next + 1) % IMAGE_SPARE_BUFFERS;
    free_buffer(*keep);
  }
  *keep = ImageSlot{s->pixels, s->with_alpha, s->opaque, s->width, s->height, 0, 0, 1, 0};
  // The slot is cleared down to its new generation, so in_use becomes 0 and every copy of the old
  // handle is stale at once.
  const int32_t generation = (s->generation + 1) % (INT32_MAX / IMAGE_SLOTS);
  *s = ImageSlot{};
  s->generation = generation;
  --IMAGES.live_count;
}

int32_t image_size(int32_t handle, int32_t* width, int32_t* height) {
  // Either out pointer may be null; the sizes are written as 0 when the handle is not live.
  const ImageSlot* s = image_slot(handle);
  if (width) *width = s ? s->width : 0;
  if (height) *height = s ? s->height : 0;
  return s ? 1 : -1;
}

Surface image_surface(int32_t handle) {
  if (handle == IMAGE_BACK_BUFFER) return {CANVAS.back_buffer, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH, 0};
  ImageSlot* s = live_slot(handle);
  if (!s) return {nullptr, 0, 0, 0, 0};
  // Handing out a surface counts as a write: after the new stamp, what lit_rows_kept holds under
  // the old stamp no longer matches.
  s->stamp = ++IMAGES.last_stamp;
  return {s->pixels, s->width, s->height, s->width, s->has_alpha};
}

int32_t image_save_png(int32_t handle, const char* path) {
  // Goes through image_surface, so saving also gives the image a new stamp.
  Surface from = image_surface(handle);
  if (!from.pixels || !path) return -1;
  const int32_t channels = from.has_alpha ? 4 : 3;
  auto* bytes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(from.width) * from.height * channels));
  if (!bytes) return -1;
  uint8_t* to = bytes;
  for (int32_t y = 0; y < from.height; ++y) {
    const uint32_t* src = from.pixels + static_cast<int64_t>(y) * from.stride;
    for (int32_t x = 0; x < from.width; ++x) {
      // Images with alpha are written as straight RGBA; opaque ones as RGB with the top byte
      // dropped.
      const uint32_t argb = from.has_alpha ? unpremultiply(src[x]) : src[x];
      *to++ = static_cast<uint8_t>(argb >> 16);
      *to++ = static_cast<uint8_t>(argb >> 8);
      *to++ = static_cast<uint8_t>(argb);
      if (channels == 4) *to++ = static_cast<uint8_t>(argb >> 24);
    }
  }
  const int32_t result = png_encode_file(path, bytes, from.width, from.height, channels);
  std::free(bytes);
  return result;
}

int32_t image_live_count() { return IMAGES.live_count; }
