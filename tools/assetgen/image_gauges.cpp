// The gauge family: the point gauge beside the well (colours and the moving stripes
// multiplied over them), the lock and appearance timers under it, the cascade gauge and its
// sheen, the markers of the alternating hidden columns, and the cascade arrow.
#include <cmath>  // sin, fmod

#include "assetgen.h"
#include "paint.h"

namespace {

constexpr double TAU = 6.283185307179586;

// Sets one pixel of a picture to an opaque grey (for the multiplied stripe masks).
void grey_pixel(Picture& p, int32_t x, int32_t y, double value) {
  cairo_surface_flush(p.surface);
  uint8_t* row = cairo_image_surface_get_data(p.surface) + y * cairo_image_surface_get_stride(p.surface);
  const uint32_t v = static_cast<uint32_t>(value * 255 + 0.5);
  reinterpret_cast<uint32_t*>(row)[x] = 0xFF000000u | (v << 16) | (v << 8) | v;
  cairo_surface_mark_dirty(p.surface);
}

// A soft stripe wave 0..1 with the given period.
double stripe(double at, double period) { return 0.5 + 0.5 * std::sin(TAU * at / period); }

// Three colours of the point gauge (normal, first bell, second bell): lit along the left
// edge, with a bright cap at the top row, which is where the bar ends.
int32_t make_point_colours() {
  const Rgb colours[3] = {palette::GLOW, palette::AMBER, palette::ALARM};
  Picture sheet = picture_new(6 * 3, 320);
  for (int32_t c = 0; c < 3; ++c) {
    cell_begin(sheet.cr, c, 0, 6, 320);
    const Rgb across[3] = {mix(colours[c], palette::WHITE, 0.55), colours[c], scaled(colours[c], 0.55)};
    cairo_pattern_t* ramp = linear_ramp(0, 0, 6, 0, across, 3);
    cairo_set_source(sheet.cr, ramp);
    cairo_paint(sheet.cr);
    cairo_pattern_destroy(ramp);
    set_colour(sheet.cr, palette::WHITE, 0.8);
    cairo_rectangle(sheet.cr, 0, 0, 6, 2);
    cairo_fill(sheet.cr);
    cell_end(sheet.cr);
  }
  return picture_save(sheet, "dat/img/point_color.png");
}

// 22 frames of slanted stripes that climb the point gauge one pixel a frame.
int32_t make_point_masks() {
  constexpr int32_t FRAMES = 22;
  Picture sheet = picture_new(6 * FRAMES, 320);
  for (int32_t k = 0; k < FRAMES; ++k)
    for (int32_t y = 0; y < 320; ++y)
      for (int32_t x = 0; x < 6; ++x) grey_pixel(sheet, k * 6 + x, y, 0.72 + 0.28 * stripe(y + k + x, FRAMES));
  return picture_save(sheet, "dat/img/point_mask.png");
}

// The lock and appearance timer colours: full, above half, below half.
int32_t make_timer_colours() {
  const Rgb colours[3] = {palette::ICE, palette::AMBER, palette::ALARM};
  Picture sheet = picture_new(176, 6 * 3);
  for (int32_t c = 0; c < 3; ++c) {
    cell_begin(sheet.cr, 0, c, 176, 6);
    const Rgb down[3] = {mix(colours[c], palette::WHITE, 0.5), colours[c], scaled(colours[c], 0.5)};
    cairo_pattern_t* ramp = linear_ramp(0, 0, 0, 6, down, 3);
    cairo_set_source(sheet.cr, ramp);
    cairo_paint(sheet.cr);
    cairo_pattern_destroy(ramp);
    cell_end(sheet.cr);
  }
  return picture_save(sheet, "dat/img/ldtare_color.png");
}

// 20 frames of slanted stripes running along the timer bars.
int32_t make_timer_masks() {
  constexpr int32_t FRAMES = 20;
  Picture sheet = picture_new(176, 6 * FRAMES);
  for (int32_t k = 0; k < FRAMES; ++k)
    for (int32_t y = 0; y < 6; ++y)
      for (int32_t x = 0; x < 176; ++x) grey_pixel(sheet, x, k * 6 + y, 0.7 + 0.3 * stripe(x - k + y, FRAMES));
  return picture_save(sheet, "dat/img/ldtare_mask.png");
}

// The cascade gauge: eleven block segments filling from the left, cool while it fills and
// gold once it is full.
int32_t make_cascade_colours() {
  Picture sheet = picture_new(176, 38 * 2);
  for (int32_t c = 0; c < 2; ++c) {
    cairo_t* cr = sheet.cr;
    cell_begin(cr, 0, c, 176, 38);
    const Rgb base = c == 0 ? palette::MINT : palette::AMBER;
    const Rgb down[3] = {mix(base, palette::WHITE, 0.45), base, scaled(base, 0.45)};
    cairo_pattern_t* ramp = linear_ramp(0, 0, 0, 38, down, 3);
    for (int32_t s = 0; s < 11; ++s) {
      rounded_box(cr, s * 16 + 1, 2, 14, 34, 2);
      cairo_set_source(cr, ramp);
      cairo_fill(cr);
    }
    cairo_pattern_destroy(ramp);
    set_colour(cr, palette::WHITE, 0.35);
    cairo_rectangle(cr, 0, 4, 176, 2);
    cairo_fill(cr);
    cell_end(cr);
  }
  return picture_save(sheet, "dat/img/cascade_color.png");
}

// The sheen that sweeps down over the cascade gauge (added): a slanted band of light on black.
int32_t make_cascade_mask() {
  Picture sheen = picture_filled(176, 40, rgb(0x000000));
  cairo_t* cr = sheen.cr;
  const Rgb band[3] = {rgb(0x000000), palette::WHITE, rgb(0x000000)};
  cairo_pattern_t* ramp = linear_ramp(0, 8, 30, 32, band, 3);
  cairo_set_source(cr, ramp);
  cairo_paint(cr);
  cairo_pattern_destroy(ramp);
  return picture_save(sheen, "dat/img/cascade_mask.png");
}

// Markers of the hidden columns (added over the well, pulsing): a glow rising from one edge
// with a dashed line along it; cells 0 and 2 are lit on their left edge, 1 and 3 on their
// right.
int32_t make_flipflop() {
  Picture sheet = picture_filled(40 * 4, 320, rgb(0x000000));
  cairo_t* cr = sheet.cr;
  for (int32_t c = 0; c < 4; ++c) {
    cell_begin(cr, c, 0, 40, 320);
    const bool lit_left = c % 2 == 0;
    const Rgb colour = c < 2 ? palette::VIOLET : palette::MINT;
    const Rgb glow[2] = {colour, rgb(0x000000)};
    cairo_pattern_t* ramp = lit_left ? linear_ramp(0, 0, 40, 0, glow, 2) : linear_ramp(40, 0, 0, 0, glow, 2);
    cairo_set_source(cr, ramp);
    cairo_paint(cr);
    cairo_pattern_destroy(ramp);
    set_colour(cr, palette::WHITE, 1.0);
    const double x = lit_left ? 1 : 38;
    for (double y = 2; y < 320; y += 16) cairo_rectangle(cr, x, y, 1, 10);
    cairo_fill(cr);
    cell_end(cr);
  }
  return picture_save(sheet, "dat/img/flipflop.png");
}

// The arrow stretched over a gap the blocks above will fall through: a shaft that brightens
// downwards and ends in a head.
int32_t make_cascade_arrow() {
  Picture arrow = picture_new(16, 64);
  cairo_t* cr = arrow.cr;
  const Rgb shaft[2] = {palette::NIGHT_DEEP, palette::MINT};
  cairo_pattern_t* ramp = linear_ramp(0, 0, 0, 52, shaft, 2);
  cairo_set_source(cr, ramp);
  rounded_box(cr, 5.5, 2, 5, 50, 2.5);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
  cairo_move_to(cr, 1, 46);
  cairo_line_to(cr, 15, 46);
  cairo_line_to(cr, 8, 62);
  cairo_close_path(cr);
  set_colour(cr, mix(palette::MINT, palette::WHITE, 0.5));
  cairo_fill_preserve(cr);
  set_colour(cr, palette::NIGHT_DEEP, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  return picture_save(arrow, "dat/img/cascade_arrow.png");
}

}  // namespace

int32_t make_gauge_images() {
  return count_files({make_point_colours(), make_point_masks(), make_timer_colours(), make_timer_masks(),
                      make_cascade_colours(), make_cascade_mask(), make_flipflop(), make_cascade_arrow()});
}
