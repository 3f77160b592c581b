// PNG files in and out through libspng. Pictures come from anyone (course layers name any
// file), so decoding checks the size and every chunk's length before a pixel is decoded.
#pragma once

#include <cstdint>  // int32_t, uint8_t

// Largest ancillary chunk (text, colour profiles and the like) kept while decoding; a longer
// one is passed over. The game's pictures carry none or a few bytes; a colour profile fits.
constexpr int32_t PNG_CHUNK_LIMIT = 1 << 20;
// Most bytes of ancillary chunks kept in memory while decoding one picture.
constexpr int32_t PNG_CHUNK_CACHE_LIMIT = 4 << 20;

// A decoded picture: width × height pixels of straight (not premultiplied) r, g, b, a bytes,
// row after row. Owned by the caller, released with png_release.
struct PngPicture {
  uint8_t* rgba;
  int32_t width, height;
};

// Decodes the PNG file at path. Anything that is not a whole, sound PNG picture of at most
// max_side pixels a side fails: a missing file, another format under a .png name, a size
// over the limit (refused from the header, before any pixel is decoded), a chunk claiming
// more bytes than the file holds, a bad check sum on an essential chunk, damaged pixel
// data. Returns 1 with picture filled, or -1 with picture empty.
int32_t png_decode_file(const char* path, int32_t max_side, PngPicture* picture);
// Receives row y of a picture being decoded: width pixels of straight r, g, b, a bytes.
using PngRowSink = void (*)(void* user, int32_t y, const uint8_t* rgba, int32_t width);
// Decodes the PNG file at path with the same checks as png_decode_file, but hands it to sink
// row by row, top to bottom, as the rows are decoded, without the whole picture in memory:
// for a large picture used once. Returns 1 when every row came, or -1 (the rows handed over
// before a failure were whole rows of the picture).
int32_t png_decode_file_rows(const char* path, int32_t max_side, PngRowSink sink, void* user);
// Frees a decoded picture's pixels and empties it; an empty picture is left alone.
void png_release(PngPicture* picture);

// Writes width × height pixels, row after row, of straight r, g, b, a bytes (channels 4) or
// r, g, b bytes (channels 3) as a PNG file, replacing the file atomically. Returns 1, or -1
// on failure.
int32_t png_encode_file(const char* path, const uint8_t* pixels, int32_t width, int32_t height, int32_t channels);
