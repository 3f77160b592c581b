// The back buffer as a BMP file: a 54-byte header and 24-bit rows, bottom row first, each
// row padded to 4 bytes (640 * 3 needs no padding). Built in a static buffer.
#include "media/back_buffer_bmp.h"

#include <cstdio>  // fopen, fwrite

#include "media/canvas.h"
#include "media/window.h"

namespace {

constexpr int32_t BMP_HEADER_BYTES = 54;
constexpr int32_t BMP_ROW_BYTES = (SCREEN_WIDTH * 3 + 3) / 4 * 4;
constexpr int32_t BMP_BYTES = BMP_HEADER_BYTES + BMP_ROW_BYTES * SCREEN_HEIGHT;

uint8_t BMP_IMAGE[BMP_BYTES];

void put_u16(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}

void put_u32(uint8_t* at, uint32_t v) {
  put_u16(at, v & 0xFFFFU);
  put_u16(at + 2, v >> 16);
}

}  // namespace

int32_t save_back_buffer_bmp(const char* path) {
  uint8_t* h = BMP_IMAGE;
  for (int32_t i = 0; i < BMP_HEADER_BYTES; ++i) h[i] = 0;
  h[0] = 'B';
  h[1] = 'M';
  put_u32(h + 2, BMP_BYTES);
  put_u32(h + 10, BMP_HEADER_BYTES);  // pixel data offset
  put_u32(h + 14, 40);                // BITMAPINFOHEADER size
  put_u32(h + 18, SCREEN_WIDTH);
  put_u32(h + 22, SCREEN_HEIGHT);  // positive: bottom-up rows
  put_u16(h + 26, 1);              // planes
  put_u16(h + 28, 24);             // bits per pixel
  put_u32(h + 34, BMP_ROW_BYTES * SCREEN_HEIGHT);
  put_u32(h + 38, 2835);  // 72 dpi
  put_u32(h + 42, 2835);

  const uint32_t* pixels = canvas_back_buffer();
  for (int32_t y = 0; y < SCREEN_HEIGHT; ++y) {
    const uint32_t* src = pixels + (SCREEN_HEIGHT - 1 - y) * SCREEN_WIDTH;
    uint8_t* dst = BMP_IMAGE + BMP_HEADER_BYTES + y * BMP_ROW_BYTES;
    for (int32_t x = 0; x < SCREEN_WIDTH; ++x) {
      dst[3 * x + 0] = static_cast<uint8_t>(src[x]);        // blue
      dst[3 * x + 1] = static_cast<uint8_t>(src[x] >> 8);   // green
      dst[3 * x + 2] = static_cast<uint8_t>(src[x] >> 16);  // red
    }
  }

  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return -1;
  size_t written = std::fwrite(BMP_IMAGE, 1, BMP_BYTES, f);
  int closed = std::fclose(f);
  return (written == static_cast<size_t>(BMP_BYTES) && closed == 0) ? 1 : -1;
}
