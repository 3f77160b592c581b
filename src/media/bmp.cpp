// The BMP writer: a 54-byte header (file header and BITMAPINFOHEADER) and 24-bit rows,
// bottom row first, each padded to a multiple of four bytes.
#include "media/bmp.h"

#include "media/canvas.h"
#include "media/files.h"  // file_write_atomic

namespace {

// The BMP file header (14 bytes) plus the 40-byte BITMAPINFOHEADER, so pixel data always starts at
// this offset.
constexpr int32_t BMP_HEADER_BYTES = 54;
constexpr int32_t BMP_ROW_BYTES_MAX = SCREEN_WIDTH * 3;  // already a multiple of four

// One static buffer sized for a full-screen picture; each call rebuilds the header and rows in it,
// and only the first header-plus-image bytes are written out.
struct BmpRecord {
  uint8_t bytes[BMP_HEADER_BYTES + BMP_ROW_BYTES_MAX * SCREEN_HEIGHT];
};
BmpRecord BMP = {};

// Stores the low 16 bits of v little-endian, as every BMP field is.
void put16(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* at, uint32_t v) {
  put16(at, v & 0xFFFF);
  put16(at + 2, v >> 16);
}

}  // namespace

int32_t save_screen_bmp(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* path) {
  if (!path) return -1;
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 > SCREEN_WIDTH) x2 = SCREEN_WIDTH;
  if (y2 > SCREEN_HEIGHT) y2 = SCREEN_HEIGHT;
  if (x1 >= x2 || y1 >= y2) return -1;
  const int32_t width = x2 - x1, height = y2 - y1;
  // Each 24-bit row is padded up to a multiple of four bytes: width 5 gives 15 bytes, (15 + 3) / 4
  // * 4 = 16.
  const int32_t row_bytes = (width * 3 + 3) / 4 * 4;
  const int32_t image_bytes = row_bytes * height;
  uint8_t* b = BMP.bytes;
  // Zeroes the whole header first, so fields not set below (reserved words, compression 0, colour
  // counts) read as zero.
  for (int32_t i = 0; i < BMP_HEADER_BYTES; ++i) b[i] = 0;
  b[0] = 'B';
  b[1] = 'M';
  put32(b + 2, static_cast<uint32_t>(BMP_HEADER_BYTES + image_bytes));
  put32(b + 10, BMP_HEADER_BYTES);
  put32(b + 14, 40);  // BITMAPINFOHEADER
  put32(b + 18, static_cast<uint32_t>(width));
  put32(b + 22, static_cast<uint32_t>(height));  // positive: bottom row first
  put16(b + 26, 1);
  put16(b + 28, 24);
  put32(b + 34, static_cast<uint32_t>(image_bytes));
  put32(b + 38, 2835);  // 72 dots per inch
  put32(b + 42, 2835);
  const uint32_t* screen = canvas_back_buffer();
  for (int32_t row = 0; row < height; ++row) {
    uint8_t* out = b + BMP_HEADER_BYTES + static_cast<int64_t>(row) * row_bytes;
    // Output row 0 takes screen row y2 - 1, so the file stores the rectangle's bottom row first,
    // matching the positive height.
    const uint32_t* in = screen + static_cast<int64_t>(y2 - 1 - row) * SCREEN_WIDTH + x1;
    for (int32_t x = 0; x < width; ++x) {
      // Memory order is blue, green, red, taken from the low three bytes of 0xAARRGGBB; the alpha
      // byte is dropped.
      out[x * 3] = static_cast<uint8_t>(in[x]);
      out[x * 3 + 1] = static_cast<uint8_t>(in[x] >> 8);
      out[x * 3 + 2] = static_cast<uint8_t>(in[x] >> 16);
    }
    for (int32_t pad = width * 3; pad < row_bytes; ++pad) out[pad] = 0;
  }
  // Writes only the bytes built by this call, not the whole buffer.
  return file_write_atomic(path, b, BMP_HEADER_BYTES + image_bytes) == 1 ? 1 : -1;
}
