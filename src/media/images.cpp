// Image handles: loading PNG files (whole or in cells) through SDL_image, off-screen images,
// release with stale-handle protection, a few spare buffers for per-frame images, PNG output.
#include "media/images.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pixman.h>

#include <algorithm>  // fill_n
#include <cstdlib>    // malloc, free
#include <cstring>  // memcpy

ImageRecord IMAGES = {};

namespace {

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
  s.with_alpha = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, s.pixels, stride);
  s.opaque = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, s.pixels, stride);
  if (!s.with_alpha || !s.opaque) {
    free_buffer(s);
    return false;
  }
  return true;
}

// Takes a free slot with a buffer of the given size. Returns the handle or IMAGE_INVALID.
int32_t allocate(int32_t width, int32_t height, int32_t has_alpha) {
  if (width < 1 || height < 1 || width > IMAGE_MAX_SIDE || height > IMAGE_MAX_SIDE) return IMAGE_INVALID;
  for (int32_t i = 0; i < IMAGE_SLOTS; ++i) {
    ImageSlot& s = IMAGES.slots[i];
    if (s.in_use) continue;
    if (!attach_buffer(s, width, height)) return IMAGE_INVALID;
    s.width = width;
    s.height = height;
    s.has_alpha = has_alpha;
    s.in_use = 1;
    ++IMAGES.live_count;
    // The generation wraps well before the handle would leave int32_t.
    return i + IMAGE_SLOTS * s.generation;
  }
  return IMAGE_INVALID;
}

// Decodes a PNG into straight 0xAARRGGBB pixels. The caller frees the surface.
SDL_Surface* decode(const char* path) {
  if (!path || !path[0]) return nullptr;
  SDL_Surface* raw = IMG_Load(path);
  if (!raw) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (argb && (argb->w > IMAGE_MAX_SIDE || argb->h > IMAGE_MAX_SIDE)) {
    SDL_FreeSurface(argb);
    return nullptr;
  }
  return argb;
}

// Copies a width x height block of the decoded picture at (x, y) into a new image.
int32_t image_from_surface(SDL_Surface* picture, int32_t x, int32_t y, int32_t width, int32_t height) {
  int32_t handle = allocate(width, height, 1);
  ImageSlot* s = image_slot(handle);
  if (!s) return IMAGE_INVALID;
  for (int32_t row = 0; row < height; ++row) {
    const uint32_t* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                             static_cast<int64_t>(y + row) * picture->pitch) + x;
    uint32_t* to = s->pixels + static_cast<int64_t>(row) * width;
    for (int32_t col = 0; col < width; ++col) to[col] = premultiply(from[col]);
  }
  return handle;
}

}  // namespace

ImageSlot* image_slot(int32_t handle) {
  if (handle < 0) return nullptr;
  ImageSlot& s = IMAGES.slots[handle % IMAGE_SLOTS];
  if (!s.in_use || s.generation != handle / IMAGE_SLOTS) return nullptr;
  return &s;
}

int32_t image_load(const char* path) {
  SDL_Surface* picture = decode(path);
  if (!picture) return IMAGE_INVALID;
  SDL_LockSurface(picture);
  int32_t handle = image_from_surface(picture, 0, 0, picture->w, picture->h);
  SDL_UnlockSurface(picture);
  SDL_FreeSurface(picture);
  return handle;
}

int32_t image_load_cells(const char* path, int32_t count, int32_t across, int32_t down, int32_t width,
                         int32_t height, int32_t* handles) {
  if (!handles || count < 1) return -1;
  for (int32_t i = 0; i < count; ++i) handles[i] = IMAGE_INVALID;
  if (across < 1 || down < 1 || width < 1 || height < 1 || count > across * down) return -1;
  SDL_Surface* picture = decode(path);
  if (!picture) return -1;
  int32_t result = 1;
  if (static_cast<int64_t>(across) * width > picture->w || static_cast<int64_t>(down) * height > picture->h) {
    result = -1;
  } else {
    SDL_LockSurface(picture);
    for (int32_t i = 0; i < count; ++i) {
      handles[i] = image_from_surface(picture, (i % across) * width, (i / across) * height, width, height);
      if (handles[i] == IMAGE_INVALID) result = -1;
    }
    SDL_UnlockSurface(picture);
    if (result < 0) {
      for (int32_t i = 0; i < count; ++i) {
        image_release(handles[i]);
        handles[i] = IMAGE_INVALID;
      }
    }
  }
  SDL_FreeSurface(picture);
  return result;
}

int32_t image_create(int32_t width, int32_t height, int32_t with_alpha) {
  int32_t handle = allocate(width, height, with_alpha ? 1 : 0);
  ImageSlot* s = image_slot(handle);
  if (!s) return IMAGE_INVALID;
  std::fill_n(s->pixels, static_cast<int64_t>(width) * height, with_alpha ? 0u : 0xFF000000u);
  return handle;
}

void image_release(int32_t handle) {
  ImageSlot* s = image_slot(handle);
  if (!s) return;
  if (CANVAS.state.target == handle) CANVAS.state.target = IMAGE_BACK_BUFFER;
  // Keep the buffer as a spare: an empty spare place, else the oldest spare makes room.
  ImageSlot* keep = nullptr;
  for (ImageSlot& spare : IMAGES.spare) {
    if (!spare.in_use) {
      keep = &spare;
      break;
    }
  }
  if (!keep) {
    keep = &IMAGES.spare[IMAGES.spare_next];
    IMAGES.spare_next = (IMAGES.spare_next + 1) % IMAGE_SPARE_BUFFERS;
    free_buffer(*keep);
  }
  *keep = ImageSlot{s->pixels, s->with_alpha, s->opaque, s->width, s->height, 0, 0, 1};
  const int32_t generation = (s->generation + 1) % (INT32_MAX / IMAGE_SLOTS);
  *s = ImageSlot{};
  s->generation = generation;
  --IMAGES.live_count;
}

int32_t image_size(int32_t handle, int32_t* width, int32_t* height) {
  const ImageSlot* s = image_slot(handle);
  if (width) *width = s ? s->width : 0;
  if (height) *height = s ? s->height : 0;
  return s ? 1 : -1;
}

Surface image_surface(int32_t handle) {
  if (handle == IMAGE_BACK_BUFFER) return {CANVAS.back_buffer, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH, 0};
  const ImageSlot* s = image_slot(handle);
  if (!s) return {nullptr, 0, 0, 0, 0};
  return {s->pixels, s->width, s->height, s->width, s->has_alpha};
}

int32_t image_save_png(int32_t handle, const char* path) {
  Surface from = image_surface(handle);
  if (!from.pixels || !path) return -1;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, from.width, from.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return -1;
  SDL_LockSurface(out);
  for (int32_t y = 0; y < from.height; ++y) {
    const uint32_t* src = from.pixels + static_cast<int64_t>(y) * from.stride;
    uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + static_cast<int64_t>(y) * out->pitch);
    for (int32_t x = 0; x < from.width; ++x) dst[x] = from.has_alpha ? unpremultiply(src[x]) : (src[x] | 0xFF000000u);
  }
  SDL_UnlockSurface(out);
  const int32_t result = IMG_SavePNG(out, path) == 0 ? 1 : -1;
  SDL_FreeSurface(out);
  return result;
}

int32_t image_live_count() { return IMAGES.live_count; }
