// The loading picture (dat/img/loading.png, 640 x 480): a night-blue backdrop with a glowing
// grid floor, falling pieces, and the name of the game in light.
#include <cmath>             // sin, cos
#include <initializer_list>  // the release loop

#include "assetgen.h"
#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/draw_shapes.h"
#include "media/fonts.h"
#include "media/images.h"

namespace {

// The seven piece colours, in piece order.
constexpr uint32_t PIECE_COLOURS[7] = {0xB040F0, 0x3060FF, 0xFF9020, 0xFF3040, 0x30E060, 0x30D8F0, 0xFFD830};

// An image of one column whose rows are the given colours; stretched with bilinear filtering
// it becomes a smooth vertical gradient.
int32_t make_ramp(const uint32_t* colours, int32_t count) {
  const int32_t ramp = image_create(1, count, 0);
  canvas_set_target(ramp);
  for (int32_t i = 0; i < count; ++i) {
    draw_box(0, i, 1, i + 1, colours[i], 1);
  }
  canvas_set_target(IMAGE_BACK_BUFFER);
  return ramp;
}

// A round glow, bright in the middle and fading to nothing at the rim.
int32_t make_glow(int32_t size) {
  const int32_t glow = image_create(size, size, 1);
  canvas_set_target(glow);
  canvas_set_blend(BLEND_ADD, 10);
  for (int32_t r = size / 2 - 1; r > 0; --r) draw_oval(size / 2, size / 2, r, r, make_colour(255, 255, 255), 1, 1);
  canvas_rest();
  return glow;
}

// A 32 x 32 bevelled block: a lit top-left edge, a dark bottom-right edge and a soft face.
int32_t make_block(uint32_t colour) {
  const int32_t r = (colour >> 16) & 255, g = (colour >> 8) & 255, b = colour & 255;
  const int32_t block = image_create(32, 32, 1);
  canvas_set_target(block);
  draw_box(0, 0, 32, 32, make_colour(r / 3, g / 3, b / 3), 1);
  draw_box(1, 1, 31, 31, make_colour((r + 255) / 2, (g + 255) / 2, (b + 255) / 2), 1);
  draw_box(3, 3, 31, 31, make_colour(r * 2 / 3, g * 2 / 3, b * 2 / 3), 1);
  draw_box(3, 3, 29, 29, make_colour(r, g, b), 1);
  canvas_set_blend(BLEND_ALPHA, 70);
  draw_box(5, 5, 27, 14, make_colour(255, 255, 255), 1);
  canvas_rest();
  canvas_set_target(block);
  canvas_set_blend(BLEND_ALPHA, 90);
  draw_box(3, 3, 29, 29, make_colour(255, 255, 255), 0);
  canvas_rest();
  return block;
}

// A grid of glowing lines, to be laid down as a floor in perspective.
int32_t make_grid() {
  const int32_t grid = image_create(512, 256, 1);
  canvas_set_target(grid);
  for (int32_t x = 0; x <= 512; x += 32) draw_line(x == 512 ? 511 : x, 0, x == 512 ? 511 : x, 256, make_colour(120, 90, 255), 2);
  for (int32_t y = 0; y <= 256; y += 32) draw_line(0, y == 256 ? 255 : y, 512, y == 256 ? 255 : y, make_colour(120, 90, 255), 2);
  canvas_set_target(IMAGE_BACK_BUFFER);
  return grid;
}

// A blurred copy of an image, a quarter of its size every step: halving with bilinear
// filtering averages each 2 x 2 square, so three halvings make a soft 8 x 8 blur.
int32_t make_blurred(int32_t image, int32_t halvings) {
  int32_t w = 0, h = 0;
  image_size(image, &w, &h);
  int32_t current = image;
  canvas_set_filter(FILTER_BILINEAR);
  for (int32_t i = 0; i < halvings && w > 1 && h > 1; ++i) {
    w /= 2;
    h /= 2;
    const int32_t smaller = image_create(w, h, 1);
    canvas_set_target(smaller);
    draw_image_stretched(0, 0, w, h, current, 1);
    if (current != image) image_release(current);
    current = smaller;
  }
  canvas_rest();
  return current;
}

// One piece of four blocks, turned by angle about (x, y), with a fading trail above it.
void draw_piece(const int32_t* blocks, int32_t type, double x, double y, double angle, double scale) {
  static const int32_t CELLS[7][4][2] = {
      {{0, 1}, {1, 1}, {2, 1}, {1, 0}}, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}, {{2, 0}, {0, 1}, {1, 1}, {2, 1}},
      {{0, 0}, {1, 0}, {1, 1}, {2, 1}}, {{1, 0}, {2, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
  const double c = std::cos(angle), s = std::sin(angle), step = 32 * scale;
  for (int32_t trail = 3; trail >= 0; --trail) {
    if (trail > 0) {
      canvas_set_blend(BLEND_ADD, 34 - 8 * trail);
    } else {
      canvas_set_blend(BLEND_NONE, 255);
    }
    const double ty = y - trail * 18 * scale;
    for (const auto& cell : CELLS[type]) {
      const double cx = (cell[0] - 1.5) * step + step / 2, cy = (cell[1] - 1.0) * step + step / 2;
      draw_image_rotated(x + cx * c - cy * s, ty + cx * s + cy * c, scale, angle, blocks[type], 1, 0);
    }
  }
  canvas_set_blend(BLEND_NONE, 255);
}

}  // namespace

int32_t make_loading_picture() {
  canvas_rest();
  canvas_clear();
  const uint32_t sky[6] = {0x060818, 0x0B1030, 0x151848, 0x2A1656, 0x3A1450, 0x12061E};
  const int32_t ramp = make_ramp(sky, 6);
  const int32_t glow = make_glow(128);
  const int32_t grid = make_grid();
  int32_t blocks[7];
  for (int32_t i = 0; i < 7; ++i) blocks[i] = make_block(PIECE_COLOURS[i]);
  const int32_t title_font = font_create("IPAPGothic", 96, 9, FONT_EDGED);
  const int32_t small_font = font_create("IPAPGothic", 14, 0, FONT_EDGED);

  // The sky, and a horizon glow where the floor meets it.
  canvas_set_filter(FILTER_BILINEAR);
  draw_image_stretched(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, ramp, 0);
  canvas_set_blend(BLEND_ADD, 90);
  canvas_set_brightness(150, 60, 255);
  draw_image_stretched(-160, 250, 800, 400, glow, 1);
  canvas_set_brightness(255, 255, 255);

  // Stars: a fixed scatter from a small linear congruential sequence.
  uint32_t seed = 20150715u;
  for (int32_t i = 0; i < 90; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int32_t x = static_cast<int32_t>((seed >> 8) % SCREEN_WIDTH);
    seed = seed * 1103515245u + 12345u;
    const int32_t y = static_cast<int32_t>((seed >> 8) % 300);
    const int32_t light = 60 + static_cast<int32_t>((seed >> 4) % 140);
    canvas_set_blend(BLEND_ADD, light);
    draw_box(x, y, x + 1 + (i % 7 == 0), y + 1 + (i % 7 == 0), make_colour(200, 210, 255), 1);
  }

  // The floor: the grid in perspective, brightest near the viewer.
  canvas_set_blend(BLEND_ADD, 120);
  draw_image_quad(200, 318, 440, 318, 1180, 520, -540, 520, grid, 1);
  canvas_set_blend(BLEND_MULTIPLY_ALPHA, 180);
  const uint32_t fade[3] = {0x181818, 0x8C8C8C, 0xFFFFFF};
  const int32_t fade_ramp = make_ramp(fade, 3);
  canvas_set_target(IMAGE_BACK_BUFFER);
  canvas_set_blend(BLEND_MULTIPLY_ALPHA, 150);
  draw_image_stretched(0, 312, SCREEN_WIDTH, SCREEN_HEIGHT + 40, fade_ramp, 0);

  // Falling pieces on both sides, some caught mid-turn.
  canvas_set_blend(BLEND_NONE, 255);
  draw_piece(blocks, 0, 88, 86, 0.25, 0.9);
  draw_piece(blocks, 5, 540, 70, -0.4, 0.8);
  draw_piece(blocks, 3, 130, 250, -0.15, 0.75);
  draw_piece(blocks, 6, 560, 235, 0.5, 0.85);
  draw_piece(blocks, 1, 40, 372, 0.0, 0.7);
  draw_piece(blocks, 4, 600, 380, 0.0, 0.7);
  draw_piece(blocks, 2, 600, 170, 0.12, 0.55);

  // The name: a wide soft halo, then the letters with a cool gradient over them.
  const char* name = "Kelvane";
  const int32_t width = string_width(name, title_font), height = font_line_height(title_font);
  const int32_t plate = image_create(width + 8, height + 8, 1);
  canvas_set_target(plate);
  draw_string(4, 4, name, make_colour(255, 255, 255), title_font);
  const uint32_t letters[4] = {0xFFFFFF, 0xE8F4FF, 0xA8D8FF, 0x9C8CFF};
  const int32_t letters_ramp = make_ramp(letters, 4);
  canvas_set_target(plate);
  canvas_set_blend(BLEND_MULTIPLY, 255);
  draw_image_stretched(0, 18, width + 8, height - 6, letters_ramp, 0);
  canvas_set_target(IMAGE_BACK_BUFFER);
  const int32_t tx = (SCREEN_WIDTH - width - 8) / 2, ty = 138 - (height + 8) / 2;
  const int32_t halo = make_blurred(plate, 3);
  canvas_set_target(IMAGE_BACK_BUFFER);
  canvas_set_blend(BLEND_ADD, 70);
  canvas_set_brightness(90, 150, 255);
  draw_image_stretched(60, 40, 580, 250, glow, 1);
  canvas_set_filter(FILTER_BILINEAR);
  canvas_set_blend(BLEND_ADD, 255);
  canvas_set_brightness(110, 160, 255);
  for (int32_t spread = 0; spread < 2; ++spread) {
    draw_image_stretched(tx - 12 - 10 * spread, ty - 8 - 8 * spread, tx + width + 20 + 10 * spread,
                         ty + height + 16 + 8 * spread, halo, 1);
  }
  canvas_set_filter(FILTER_NEAREST);
  canvas_set_brightness(255, 255, 255);
  canvas_set_blend(BLEND_NONE, 255);
  draw_image(tx, ty, plate, 1);

  // A thin rule and the loading line.
  canvas_set_blend(BLEND_ALPHA, 150);
  draw_box(200, 212, 440, 213, make_colour(170, 190, 255), 1);
  canvas_set_blend(BLEND_NONE, 255);
  const char* loading = "N O W   L O A D I N G";
  draw_string((SCREEN_WIDTH - string_width(loading, small_font)) / 2, 226, loading, make_colour(200, 215, 255),
              small_font);
  for (int32_t i = 0; i < 3; ++i) {
    canvas_set_blend(BLEND_ALPHA, 110 + 60 * i);
    draw_oval(306 + 14 * i, 258, 3, 3, make_colour(200, 215, 255), 1, 1);
  }
  canvas_rest();

  const int32_t written = asset_save_png(IMAGE_BACK_BUFFER, "dat/img/loading.png");
  for (int32_t b : blocks) image_release(b);
  for (int32_t img : {ramp, glow, grid, plate, halo, letters_ramp, fade_ramp}) image_release(img);
  font_release(title_font);
  font_release(small_font);
  return written < 0 ? -1 : 1;
}
