// The picture of the kit's own message box: its size for a text, and the box drawn with the
// canvas into an image of its own (text in the Japanese gothic face above an OK button).
#pragma once

#include <cstdint>  // int32_t

// Where the parts of a box lie, in pixels of the box's picture.
struct MessageBoxLayout {
  int32_t width, height;
  int32_t button_x, button_y, button_width, button_height;  // the OK button
};

// Creates the font the box is written in: the Japanese gothic face, whichever desktop the
// game runs on. Returns a font handle (FONT_INVALID when no face can be opened).
int32_t message_box_font();
// Lays a box out for text (UTF-8; '\n' starts a new line) written in font.
MessageBoxLayout message_box_layout(const char* text, int32_t font);
// 1 when the box point (x, y) lies on the OK button.
int32_t message_box_on_button(const MessageBoxLayout& layout, int32_t x, int32_t y);
// Draws the box into a new opaque off-screen image of the layout's size, the button shown
// held down when pressed is 1. The drawing state is left as it was. Returns the image, or
// IMAGE_INVALID when none can be made; the caller releases it.
int32_t draw_message_box(const char* text, int32_t font, const MessageBoxLayout& layout, int32_t pressed);
