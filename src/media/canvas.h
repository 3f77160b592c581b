// The canvas: the 640 x 480 32-bit back buffer every screen is composed into in software.
// (Image handles, drawing state, blend modes and text build on this.)
#pragma once

#include <cstdint>  // uint32_t

// The back buffer's pixels: SCREEN_WIDTH x SCREEN_HEIGHT, row-major, 0xAARRGGBB.
uint32_t* canvas_back_buffer();
// Clears the current draw target to black. Returns 0, non-zero on failure.
int32_t canvas_clear();
