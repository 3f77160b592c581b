// The frame family: the 640 x 480 frame laid over the play and title screens (open windows
// for the well, the hold and next boxes, the panels and the gauges), the two curtains that
// darken the well and the preview boxes, and the three ruled-line grids of the well.
#include "assetgen.h"
#include "paint.h"

namespace {

constexpr int32_t WELL_X = 240, WELL_Y = 96, WELL_W = 160, WELL_H = 320;

// The boxes of the hold and the three next previews, as drawn on the frame.
struct Box {
  double x1, y1, x2, y2;
};
constexpr Box PREVIEW_BOXES[4] = {{194, 40, 274, 92}, {280, 40, 358, 92}, {360, 44, 414, 88}, {416, 44, 472, 88}};

// A thin lit outline: a wide faint glow under a one-pixel line.
void lit_outline(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb colour, double alpha) {
  rounded_box(cr, x, y, w, h, radius);
  set_colour(cr, colour, alpha * 0.25);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  set_colour(cr, colour, alpha);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void small_label(cairo_t* cr, const char* text, double x, double baseline) {
  text_path(cr, text, x, baseline, 9);
  set_colour(cr, palette::GLOW_SOFT, 0.9);
  cairo_fill(cr);
}

// The bezel around the well: dark glass with a bevel of light, the well and the point gauge
// left open.
void draw_bezel(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  rounded_box(cr, 218, 88, 190, 337, 6);
  cairo_rectangle(cr, WELL_X, WELL_Y, WELL_W, WELL_H);
  cairo_rectangle(cr, 224, WELL_Y, 6, WELL_H);
  const Rgb glass[3] = {palette::GLASS_LIGHT, palette::GLASS, palette::NIGHT_DEEP};
  cairo_pattern_t* ramp = linear_ramp(0, 88, 0, 425, glass, 3, 0.94);
  cairo_set_source(cr, ramp);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
  cairo_restore(cr);
  lit_outline(cr, 218.5, 88.5, 189, 336, 6, palette::RIM_DIM, 0.9);
  // The well's own rim: bright at the top, fading down the sides.
  const Rgb rim[2] = {palette::RIM, palette::RIM_DIM};
  cairo_pattern_t* rim_ramp = linear_ramp(0, WELL_Y, 0, WELL_Y + WELL_H, rim, 2);
  cairo_set_source(cr, rim_ramp);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, WELL_X - 0.5, WELL_Y - 0.5, WELL_W + 1, WELL_H + 1);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim_ramp);
  set_colour(cr, palette::RIM_DIM, 0.8);
  cairo_rectangle(cr, 223.5, WELL_Y - 0.5, 7, WELL_H + 1);
  cairo_stroke(cr);
}

int32_t make_frame() {
  Picture frame = picture_new(640, 480);
  cairo_t* cr = frame.cr;
  draw_bezel(cr);
  for (const Box& b : PREVIEW_BOXES) {
    lit_outline(cr, b.x1 + 0.5, b.y1 + 0.5, b.x2 - b.x1 - 1, b.y2 - b.y1 - 1, 4, palette::RIM, 0.75);
  }
  small_label(cr, "HOLD", 196, 35);
  small_label(cr, "NEXT", 282, 35);
  // The gauges under the well: the appearance and lock timers, then the cascade gauge.
  lit_outline(cr, 222.5, 424.5, 87, 9, 2, palette::RIM_DIM, 0.9);
  lit_outline(cr, 315.5, 424.5, 87, 9, 2, palette::RIM_DIM, 0.9);
  lit_outline(cr, 222.5, 440.5, 179, 41, 3, palette::RIM_DIM, 0.9);
  // Rules that set the panels apart, fading towards their ends.
  for (int32_t side = 0; side < 2; ++side) {
    const double x = side == 0 ? 205.5 : 414.5;
    const Rgb fade[3] = {palette::RIM_DIM, palette::RIM, palette::RIM_DIM};
    cairo_pattern_t* ramp = linear_ramp(0, 110, 0, 470, fade, 3, 0.5);
    cairo_set_source(cr, ramp);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x, 110);
    cairo_line_to(cr, x, 470);
    cairo_stroke(cr);
    cairo_pattern_destroy(ramp);
  }
  // The name in the upper right corner, with a soft glow.
  Picture name = picture_new(130, 40);
  text_path(name.cr, "KELVANE", 10, 27, 18);
  set_colour(name.cr, palette::GLOW, 1.0);
  cairo_fill(name.cr);
  blur(name, 3);
  composite(frame, name, 500, 10, CAIRO_OPERATOR_OVER, 0.9);
  picture_free(name);
  text_path(cr, "KELVANE", 510, 37, 18);
  const Rgb letters[2] = {palette::WHITE, palette::GLOW_SOFT};
  cairo_pattern_t* ramp = linear_ramp(0, 22, 0, 37, letters, 2);
  cairo_set_source(cr, ramp);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
  return picture_save(frame, "dat/img/frame.png");
}

// The well's curtain, multiplied over the well by the DARKNESS setting: a deep night blue, a
// shade lighter at the top so the well keeps some depth.
int32_t make_field_curtain() {
  Picture curtain = picture_new(WELL_W, WELL_H);
  const Rgb shade[3] = {rgb(0x2A3060), rgb(0x141838), rgb(0x0A0C20)};
  cairo_pattern_t* ramp = linear_ramp(0, 0, 0, WELL_H, shade, 3);
  cairo_set_source(curtain.cr, ramp);
  cairo_paint(curtain.cr);
  cairo_pattern_destroy(ramp);
  return picture_save(curtain, "dat/img/fieldcurtain.png");
}

// The preview curtain (at 196, 16): white (no change) except soft dark pools under the four
// preview boxes.
int32_t make_next_curtain() {
  constexpr int32_t X = 196, Y = 16;
  Picture curtain = picture_filled(280, 84, palette::WHITE);
  Picture pools = picture_new(280, 84);
  for (const Box& b : PREVIEW_BOXES) {
    rounded_box(pools.cr, b.x1 - X + 1, b.y1 - Y + 1, b.x2 - b.x1 - 2, b.y2 - b.y1 - 2, 4);
    set_colour(pools.cr, rgb(0x0C1030));
    cairo_fill(pools.cr);
  }
  blur(pools, 2);
  composite(curtain, pools, 0, 0, CAIRO_OPERATOR_OVER, 1.0);
  picture_free(pools);
  return picture_save(curtain, "dat/img/nextcurtain.png");
}

// The ruled lines (added over the well at half strength): A a full grid, B the columns with
// every fifth row, C small crosses where the lines would meet.
int32_t make_ruled_lines(int32_t kind) {
  Picture grid = picture_new(WELL_W, WELL_H);
  cairo_t* cr = grid.cr;
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  set_colour(cr, palette::GRID, 0.8);
  for (int32_t x = 16; x < WELL_W; x += 16) {
    if (kind == 2) break;
    cairo_rectangle(cr, x, 0, 1, WELL_H);
  }
  for (int32_t y = 16; y < WELL_H; y += 16) {
    if (kind == 0 || (kind == 1 && y % 80 == 0)) cairo_rectangle(cr, 0, y, WELL_W, 1);
  }
  if (kind == 2) {
    for (int32_t x = 16; x < WELL_W; x += 16) {
      for (int32_t y = 16; y < WELL_H; y += 16) {
        cairo_rectangle(cr, x - 2, y, 5, 1);
        cairo_rectangle(cr, x, y - 2, 1, 5);
      }
    }
  }
  cairo_fill(cr);
  static const char* const NAMES[3] = {"dat/img/ruled_line_00.png", "dat/img/ruled_line_01.png",
                                       "dat/img/ruled_line_02.png"};
  return picture_save(grid, NAMES[kind]);
}

}  // namespace

int32_t make_frame_images() {
  return count_files({make_frame(), make_field_curtain(), make_next_curtain(), make_ruled_lines(0),
                      make_ruled_lines(1), make_ruled_lines(2)});
}
