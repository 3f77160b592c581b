// The picture of the kit's own message box, in the game's night-sky look: a deep blue panel
// with a glowing top edge, the text centred in the gothic face, and a rimmed OK button.
#include "media/message_box_picture.h"

#include <cstring>  // strchr, memcpy

#include "media/canvas.h"
#include "media/draw_shapes.h"
#include "media/fonts.h"
#include "media/images.h"

namespace {

constexpr int32_t TEXT_SIZE = 16;
constexpr int32_t TEXT_THICKNESS = 4;
constexpr int32_t MAX_LINES = 8;
constexpr int32_t MIN_WIDTH = 320;
constexpr int32_t PAD_X = 28, PAD_TOP = 28, PAD_BOTTOM = 18;
constexpr int32_t LINE_GAP = 4;    // between lines of text
constexpr int32_t BUTTON_GAP = 22;  // between the text and the button
constexpr int32_t BUTTON_WIDTH = 96, BUTTON_HEIGHT = 30;
constexpr const char* BUTTON_LABEL = "OK";

// Colours of the game's palette (the one the artwork is drawn in).
struct Rgb {
  int32_t r, g, b;
};
constexpr Rgb NIGHT_BLUE = {0x15, 0x18, 0x48};   // the panel's top
constexpr Rgb NIGHT = {0x0B, 0x10, 0x30};        // the panel's foot
constexpr Rgb GLOW = {0x6E, 0xA0, 0xFF};
constexpr Rgb GLOW_SOFT = {0xA8, 0xD8, 0xFF};
constexpr Rgb ICE = {0xE8, 0xF4, 0xFF};          // the text
constexpr Rgb RIM = {0x8C, 0xA8, 0xFF};
constexpr Rgb RIM_DIM = {0x3A, 0x46, 0x90};      // the panel's edge
constexpr Rgb GLASS_LIGHT = {0x23, 0x2A, 0x5C};  // the button's foot
constexpr Rgb BUTTON_TOP = {0x34, 0x40, 0x82};   // the button's lit top
constexpr Rgb BUTTON_SUNK = {0x10, 0x14, 0x3A};  // the button held down

uint32_t colour(Rgb c) { return make_colour(c.r, c.g, c.b); }

// Fills the box (x1, y1)-(x2, y2) with rows blending from top to bottom.
void draw_gradient(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Rgb top, Rgb bottom) {
  const int32_t rows = y2 - y1;
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t t = rows > 1 ? i * 255 / (rows - 1) : 0;
    draw_box(x1, y1 + i, x2, y1 + i + 1,
             make_colour(top.r + (bottom.r - top.r) * t / 255, top.g + (bottom.g - top.g) * t / 255,
                         top.b + (bottom.b - top.b) * t / 255),
             1);
  }
}

// The text cut into lines (at most MAX_LINES, each within TEXT_MAX_BYTES).
struct Lines {
  char text[MAX_LINES][TEXT_MAX_BYTES];
  int32_t count;
};

void split_lines(const char* text, Lines* lines) {
  lines->count = 0;
  const char* p = text != nullptr ? text : "";
  while (lines->count < MAX_LINES) {
    const char* end = std::strchr(p, '\n');
    size_t n = end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p);
    if (n > static_cast<size_t>(TEXT_MAX_BYTES - 1)) n = TEXT_MAX_BYTES - 1;
    std::memcpy(lines->text[lines->count], p, n);
    lines->text[lines->count][n] = '\0';
    ++lines->count;
    if (end == nullptr) break;
    p = end + 1;
  }
}

}  // namespace

int32_t message_box_font() { return font_create(FONT_FALLBACK_FACE, TEXT_SIZE, TEXT_THICKNESS, FONT_EDGED); }

MessageBoxLayout message_box_layout(const char* text, int32_t font) {
  Lines lines;
  split_lines(text, &lines);
  int32_t widest = 0;
  for (int32_t i = 0; i < lines.count; ++i) {
    const int32_t w = string_width(lines.text[i], font);
    if (w > widest) widest = w;
  }
  MessageBoxLayout layout;
  layout.width = widest + 2 * PAD_X > MIN_WIDTH ? widest + 2 * PAD_X : MIN_WIDTH;
  if (layout.width > IMAGE_MAX_SIDE) layout.width = IMAGE_MAX_SIDE;
  const int32_t text_height = lines.count * font_line_height(font) + (lines.count - 1) * LINE_GAP;
  layout.button_width = BUTTON_WIDTH;
  layout.button_height = BUTTON_HEIGHT;
  layout.button_x = (layout.width - BUTTON_WIDTH) / 2;
  layout.button_y = PAD_TOP + text_height + BUTTON_GAP;
  layout.height = layout.button_y + BUTTON_HEIGHT + PAD_BOTTOM;
  return layout;
}

int32_t message_box_on_button(const MessageBoxLayout& layout, int32_t x, int32_t y) {
  return (x >= layout.button_x && x < layout.button_x + layout.button_width && y >= layout.button_y &&
          y < layout.button_y + layout.button_height)
             ? 1
             : 0;
}

int32_t draw_message_box(const char* text, int32_t font, const MessageBoxLayout& layout, int32_t pressed) {
  const int32_t picture = image_create(layout.width, layout.height, 0);
  if (picture == IMAGE_INVALID) return IMAGE_INVALID;
  const DrawState saved = CANVAS.state;
  canvas_rest();
  canvas_set_target(picture);
  const int32_t w = layout.width, h = layout.height;

  // The night sky: a gradient from blue at the top to deep night at the foot, a dim rim, and
  // a glow that spreads down from the top edge.
  draw_gradient(0, 0, w, h, NIGHT_BLUE, NIGHT);
  draw_box(0, 0, w, h, colour(RIM_DIM), 0);
  const int32_t glow[] = {150, 80, 44, 24, 12, 6};
  for (int32_t y = 1; y <= 6; ++y) {
    canvas_set_blend(BLEND_ADD, glow[y - 1]);
    draw_box(1, y, w - 1, y + 1, colour(GLOW), 1);
  }
  canvas_set_blend(BLEND_NONE, 255);
  draw_box(0, 0, w, 1, colour(GLOW_SOFT), 1);

  Lines lines;
  split_lines(text, &lines);
  const int32_t line_height = font_line_height(font);
  for (int32_t i = 0; i < lines.count; ++i) {
    const int32_t x = (w - string_width(lines.text[i], font)) / 2;
    draw_string(x, PAD_TOP + i * (line_height + LINE_GAP), lines.text[i], colour(ICE), font);
  }

  // The button: a pane of glass lit from above inside a bright rim with its corners cut
  // round; held down it goes dark and its label sinks by a pixel.
  const int32_t bx = layout.button_x, by = layout.button_y;
  const int32_t bw = layout.button_width, bh = layout.button_height;
  if (pressed) {
    draw_box(bx + 1, by + 1, bx + bw - 1, by + bh - 1, colour(BUTTON_SUNK), 1);
  } else {
    draw_gradient(bx + 1, by + 1, bx + bw - 1, by + bh - 1, BUTTON_TOP, GLASS_LIGHT);
  }
  draw_box(bx + 1, by, bx + bw - 1, by + 1, colour(RIM), 1);
  draw_box(bx + 1, by + bh - 1, bx + bw - 1, by + bh, colour(RIM), 1);
  draw_box(bx, by + 1, bx + 1, by + bh - 1, colour(RIM), 1);
  draw_box(bx + bw - 1, by + 1, bx + bw, by + bh - 1, colour(RIM), 1);
  const int32_t label_x = bx + (bw - string_width(BUTTON_LABEL, font)) / 2 + pressed;
  const int32_t label_y = by + (bh - line_height) / 2 + pressed;
  draw_string(label_x, label_y, BUTTON_LABEL, colour(ICE), font);

  CANVAS.state = saved;
  return picture;
}
