// Image handles: PNG files loaded whole or cut into cells, off-screen images made by the
// game, releasing them, and writing an image or the back buffer out as PNG.
#pragma once

#include <cstdint>  // int32_t, uint32_t

#include "media/canvas.h"  // Surface, IMAGE_BACK_BUFFER

// Handles are small non-negative integers: slot + IMAGE_SLOTS × reuse count of the slot, so
// a stale copy of a released handle never names the image that later took its slot.
constexpr int32_t IMAGE_INVALID = -1;
constexpr int32_t IMAGE_SLOTS = 2048;
// Largest width or height of an image (off-screen targets and loaded files alike).
constexpr int32_t IMAGE_MAX_SIDE = 4096;

union pixman_image;  // pixman.h

struct ImageSlot {
  uint32_t* pixels;            // premultiplied 0xAARRGGBB, row-major, width pixels a row
  union pixman_image* with_alpha;    // views of pixels for transformed draws: the alpha channel
  union pixman_image* opaque;        // honoured, or ignored
  int32_t width, height;
  int32_t has_alpha;
  int32_t generation;          // how often the slot has been handed out
  int32_t in_use;
  // Changes whenever the pixels may have been written, and is never the same for two
  // images: what lets an analysis of the pixels be kept between draws.
  uint64_t stamp;
};

// Buffers of released images kept for the next image of the same size, so that the images
// a frame makes and releases again cost no allocation.
constexpr int32_t IMAGE_SPARE_BUFFERS = 4;

struct ImageRecord {
  ImageSlot slots[IMAGE_SLOTS];
  ImageSlot spare[IMAGE_SPARE_BUFFERS];  // in_use marks a kept buffer
  int32_t spare_next;                    // the spare replaced when all are taken
  int32_t live_count;
  uint64_t last_stamp;                   // the stamp handed out last
};
extern ImageRecord IMAGES;

// Loads a PNG file whole. Returns a handle, or IMAGE_INVALID at once when the file is
// missing, is not a sound PNG picture (another format under the name, damaged chunks or
// pixel data) or declares a side over IMAGE_MAX_SIDE.
int32_t image_load(const char* path);
// Loads the PNG file at path and draws it at once at (0, 0) of the back buffer, as draw_image
// with transparent 0 draws it there (its premultiplied colours, opaque; what lies outside the
// screen is left out), decoding row by row without an image of its own: the cheap way to
// show a picture once, such as the loading picture. A file refused from its first bytes
// (missing, not a PNG, a side over IMAGE_MAX_SIDE, a bad chunk before the pixels) draws
// nothing; one found damaged half way leaves the rows before the damage. Returns 1 when the
// whole picture was drawn, else -1.
int32_t draw_image_file(const char* path);
// Loads a PNG file and cuts it into count cells of width x height, across cells a row and
// down rows, numbered left to right, then top to bottom; handles[0..count-1] receive them.
// Returns 1, or -1 (every handle IMAGE_INVALID) when the file cannot be read, the numbers
// are not positive, count exceeds across × down or the cells do not fit in the picture.
int32_t image_load_cells(const char* path, int32_t count, int32_t across, int32_t down,
                         int32_t width, int32_t height, int32_t* handles);
// Makes an off-screen image: with_alpha 1 starts transparent, 0 starts opaque black.
// Returns a handle, or IMAGE_INVALID for sizes outside 1..IMAGE_MAX_SIDE or when the slots
// are exhausted.
int32_t image_create(int32_t width, int32_t height, int32_t with_alpha);
// Releases an image. An invalid, stale or already released handle does nothing. When the
// image is the current draw target, the target goes back to the back buffer.
void image_release(int32_t handle);
// The image's size; returns 1, or -1 (sizes 0) for an invalid handle.
int32_t image_size(int32_t handle, int32_t* width, int32_t* height);
// The slot of a live handle, for reading, or nullptr.
const ImageSlot* image_slot(int32_t handle);
// A surface over an image (IMAGE_BACK_BUFFER gives the back buffer); pixels nullptr when the
// handle is not valid. This is the one way to write an image's pixels: the image gets a new
// stamp, so a surface held while the image is drawn somewhere else must be asked for again
// before it is written.
Surface image_surface(int32_t handle);
// Writes an image (or IMAGE_BACK_BUFFER) as a PNG file with straight (not premultiplied)
// colours. Returns 1, or -1 on failure.
int32_t image_save_png(int32_t handle, const char* path);
// Number of live images (for tests that check nothing leaks).
int32_t image_live_count();
