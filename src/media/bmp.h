// Saving a rectangle of the back buffer as a BMP picture (24-bit, uncompressed), the format
// of the game's screenshots.
#pragma once

#include <cstdint>  // int32_t

// Writes the back buffer's rectangle (x1, y1)-(x2, y2), right and bottom edges excluded and
// cut to the screen, to path (replaced atomically). Returns 1, or -1 when the rectangle is
// empty or the file cannot be written.
int32_t save_screen_bmp(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* path);
