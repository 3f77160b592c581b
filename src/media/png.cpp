// PNG decoding and encoding with libspng: limits set before the header is read, so a hostile
// picture fails from its first bytes instead of costing time and memory.
#include "media/png.h"

#include <spng.h>

#include <cstdio>   // FILE, fopen
#include <cstdlib>  // malloc, free

#include "media/files.h"  // file_write_atomic

namespace {

// Sets the limits and reads the header, checked against them. Returns 1, or -1.
int32_t read_header(spng_ctx* ctx, int32_t max_side, spng_ihdr* header) {
  if (max_side < 1) return -1;
  if (spng_set_image_limits(ctx, static_cast<uint32_t>(max_side), static_cast<uint32_t>(max_side)) != 0) return -1;
  if (spng_set_chunk_limits(ctx, PNG_CHUNK_LIMIT, PNG_CHUNK_CACHE_LIMIT) != 0) return -1;
  return spng_get_ihdr(ctx, header) == 0 ? 1 : -1;
}

// Decodes the whole picture, its header read, as RGBA8 with tRNS transparency applied.
// Colours are taken as stored: the game's pictures are drawn for the screen as they are, so
// no gamma is applied. Rows are decoded the same way.
int32_t decode_whole(spng_ctx* ctx, const spng_ihdr& header, PngPicture* picture) {
  size_t bytes = 0;
  if (spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &bytes) != 0) return -1;
  auto* rgba = static_cast<uint8_t*>(std::malloc(bytes));
  if (rgba == nullptr) return -1;
  if (spng_decode_image(ctx, rgba, bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) {
    std::free(rgba);
    return -1;
  }
  picture->rgba = rgba;
  picture->width = static_cast<int32_t>(header.width);
  picture->height = static_cast<int32_t>(header.height);
  return 1;
}

// Decodes the rows of a picture that is not interlaced one at a time into a single row of
// memory, handing each to sink as it comes.
int32_t decode_rows(spng_ctx* ctx, const spng_ihdr& header, PngRowSink sink, void* user) {
  if (spng_decode_image(ctx, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0) return -1;
  const size_t bytes = static_cast<size_t>(header.width) * 4;
  auto* row = static_cast<uint8_t*>(std::malloc(bytes));
  if (row == nullptr) return -1;
  int32_t result = -1;
  for (;;) {
    spng_row_info info = {};
    if (spng_get_row_info(ctx, &info) != 0) break;
    const int status = spng_decode_row(ctx, row, bytes);
    if (status != 0 && status != SPNG_EOI) break;
    sink(user, static_cast<int32_t>(info.row_num), row, static_cast<int32_t>(header.width));
    if (status == SPNG_EOI) {
      result = 1;
      break;
    }
  }
  std::free(row);
  return result;
}

// Opens path for decoding by libspng and reads its header, checked against the limits.
// Returns the context with file set and header filled, or nullptr (nothing left open).
spng_ctx* open_checked(const char* path, int32_t max_side, FILE** file, spng_ihdr* header) {
  *file = path != nullptr && path[0] != '\0' ? std::fopen(path, "rb") : nullptr;
  if (*file == nullptr) return nullptr;
  spng_ctx* ctx = spng_ctx_new(0);
  if (ctx != nullptr && spng_set_png_file(ctx, *file) == 0 && read_header(ctx, max_side, header) > 0) return ctx;
  spng_ctx_free(ctx);
  std::fclose(*file);
  *file = nullptr;
  return nullptr;
}

void close_file(spng_ctx* ctx, FILE* file) {
  spng_ctx_free(ctx);
  std::fclose(file);
}

}  // namespace

int32_t png_decode_file_rows(const char* path, int32_t max_side, PngRowSink sink, void* user) {
  if (sink == nullptr) return -1;
  FILE* file = nullptr;
  spng_ihdr header = {};
  spng_ctx* ctx = open_checked(path, max_side, &file, &header);
  if (ctx == nullptr) return -1;
  int32_t result = -1;
  if (header.interlace_method == SPNG_INTERLACE_NONE) {
    result = decode_rows(ctx, header, sink, user);
  } else {
    // An interlaced picture comes in passes: it is decoded whole, then handed over by rows.
    PngPicture picture = {};
    result = decode_whole(ctx, header, &picture);
    for (int32_t y = 0; result > 0 && y < picture.height; ++y) {
      sink(user, y, picture.rgba + static_cast<size_t>(y) * static_cast<size_t>(picture.width) * 4, picture.width);
    }
    png_release(&picture);
  }
  close_file(ctx, file);
  return result;
}

int32_t png_decode_file(const char* path, int32_t max_side, PngPicture* picture) {
  if (picture == nullptr) return -1;
  *picture = PngPicture{};
  FILE* file = nullptr;
  spng_ihdr header = {};
  spng_ctx* ctx = open_checked(path, max_side, &file, &header);
  if (ctx == nullptr) return -1;
  const int32_t result = decode_whole(ctx, header, picture);
  close_file(ctx, file);
  return result;
}

void png_release(PngPicture* picture) {
  if (picture == nullptr) return;
  std::free(picture->rgba);
  *picture = PngPicture{};
}

int32_t png_encode_file(const char* path, const uint8_t* pixels, int32_t width, int32_t height, int32_t channels) {
  if (path == nullptr || pixels == nullptr || width < 1 || height < 1 || (channels != 3 && channels != 4)) return -1;
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  if (ctx == nullptr) return -1;
  spng_ihdr header = {};
  header.width = static_cast<uint32_t>(width);
  header.height = static_cast<uint32_t>(height);
  header.bit_depth = 8;
  header.color_type = channels == 4 ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels);
  int32_t result = -1;
  if (spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1) == 0 && spng_set_ihdr(ctx, &header) == 0 &&
      spng_encode_image(ctx, pixels, bytes, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
    size_t length = 0;
    int error = 0;
    void* png = spng_get_png_buffer(ctx, &length, &error);
    if (png != nullptr && error == 0 && length <= static_cast<size_t>(INT32_MAX)) {
      result = file_write_atomic(path, png, static_cast<int32_t>(length)) == 1 ? 1 : -1;
    }
    std::free(png);
  }
  spng_ctx_free(ctx);
  return result;
}
