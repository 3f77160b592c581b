// The window icon, the game's mark: a K built of six glowing blocks on a rounded square of
// night sky, drawn afresh at each size so that the small ones stay crisp.
#include <cstdio>  // snprintf

#include "assetgen.h"
#include "paint.h"

namespace {

// The K: on a 3 x 3 grid at 16 pixels, on a 4 x 5 grid from 32 up. The upright is cyan, the
// joint violet, the arms yellow and orange.
struct MarkCell {
  int32_t column, row, colour;
};
const MarkCell SMALL_MARK[] = {{0, 0, 5}, {0, 1, 5}, {0, 2, 5}, {1, 1, 0}, {2, 0, 6}, {2, 2, 2}};
const MarkCell LARGE_MARK[] = {{0, 0, 5}, {0, 1, 5}, {0, 2, 5}, {0, 3, 5}, {0, 4, 5}, {1, 2, 0},
                               {2, 1, 6}, {3, 0, 6}, {2, 3, 2}, {3, 4, 2}};

int32_t make_icon(int32_t size) {
  Picture icon = picture_new(size, size);
  cairo_t* cr = icon.cr;
  const double s = size / 16.0;
  rounded_box(cr, 0.5 * s, 0.5 * s, 15 * s, 15 * s, 3.2 * s);
  const Rgb sky[3] = {palette::NIGHT_BLUE, palette::NIGHT, palette::HAZE};
  cairo_pattern_t* ramp = linear_ramp(0, 0, 0, size, sky, 3);
  cairo_set_source(cr, ramp);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(ramp);
  set_colour(cr, palette::RIM, 0.9);
  cairo_set_line_width(cr, size >= 64 ? size / 64.0 : 1.0);
  cairo_stroke(cr);
  if (size >= 32) radial_glow(cr, 8 * s, 8 * s, 7 * s, palette::GLOW, 0.35);
  const bool small = size <= 16;
  const double cell = small ? 4 : size * 5.0 / 32.0;
  const double origin_x = small ? 2 : (size - 4 * cell) / 2, origin_y = small ? 2 : (size - 5 * cell) / 2;
  const MarkCell* mark = small ? SMALL_MARK : LARGE_MARK;
  const int32_t count = small ? 6 : 10;
  for (int32_t i = 0; i < count; ++i) {
    const Rgb colour = palette::PIECE[mark[i].colour];
    const double x = origin_x + mark[i].column * cell, y = origin_y + mark[i].row * cell;
    cairo_save(cr);
    if (small) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, x, y, cell, cell);
    const Rgb face[2] = {mix(colour, palette::WHITE, 0.35), scaled(colour, 0.8)};
    cairo_pattern_t* lit = linear_ramp(x, y, x, y + cell, face, 2);
    cairo_set_source(cr, lit);
    cairo_fill(cr);
    cairo_pattern_destroy(lit);
    if (!small) {
      // A dark rim keeps the blocks apart; a lit upper edge gives them their bevel.
      const double rim = cell / 10.0;
      cairo_rectangle(cr, x + rim / 2, y + rim / 2, cell - rim, cell - rim);
      set_colour(cr, scaled(colour, 0.4), 1.0);
      cairo_set_line_width(cr, rim);
      cairo_stroke(cr);
      cairo_rectangle(cr, x + rim, y + rim, cell - 2 * rim, rim);
      set_colour(cr, mix(colour, palette::WHITE, 0.7), 0.9);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  char path[64];
  std::snprintf(path, sizeof path, "dat/img/icon/kelvane_%d.png", size);
  return picture_save(icon, path);
}

}  // namespace

int32_t make_icon_images() {
  return count_files({make_icon(16), make_icon(32), make_icon(48), make_icon(64), make_icon(256)});
}
