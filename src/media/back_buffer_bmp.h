// Saving the back buffer (the whole 640 x 480 screen) as a 24-bit BMP picture.
#pragma once

#include <cstdint>  // int32_t

// Writes the back buffer to path as an uncompressed 24-bit bottom-up BMP. Returns 1, or -1
// when the file cannot be written. Allocates nothing.
int32_t save_back_buffer_bmp(const char* path);
