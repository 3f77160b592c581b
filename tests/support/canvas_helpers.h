// Small helpers for canvas tests: images made from pixel lists, reading pixels back, and
// masks of the pixels a draw changed, written as rows of text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

// An image of width x height whose stored (premultiplied) pixels are given row by row.
int32_t make_test_image(int32_t width, int32_t height, int32_t with_alpha, std::initializer_list<uint32_t> pixels);
// An image of one stored colour.
int32_t make_filled_image(int32_t width, int32_t height, int32_t with_alpha, uint32_t pixel);
// The stored pixel of an image or of the back buffer (IMAGE_BACK_BUFFER); 0 when outside.
uint32_t pixel_at(int32_t handle, int32_t x, int32_t y);
// The image as rows of characters: '#' where the pixel equals on, '.' where it equals off,
// '?' for anything else; rows separated by '\n'.
std::string pixel_mask(int32_t handle, uint32_t on, uint32_t off);
// Releases every image, clears the back buffer and puts the drawing state to rest.
void reset_canvas_for_test();
