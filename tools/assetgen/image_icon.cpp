// The window icon, the game's mark: a K built of six glowing blocks on a rounded square of
// night sky, drawn afresh at each size so that the small ones stay crisp.
#include <cstdio>  // snprintf

#include "assetgen.h"
#include "paint.h"

namespace {

// The K on a 3 x 3 grid: the upright, the joint, the two arms.
struct MarkCell {
  int32_t column, row;
  Rgb colour;
};
const MarkCell MARK[6] = {{0, 0, palette::PIECE[5]}, {0, 1, palette::PIECE[5]}, {0, 2, palette::PIECE[5]},
                          {1, 1, palette::PIECE[0]}, {2, 0, palette::PIECE[6]}, {2, 2, palette::PIECE[2]}};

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
  cairo_set_line_width(cr, size >= 48 ? s * 0.5 : 1.0);
  cairo_stroke(cr);
  if (size >= 32) radial_glow(cr, 8 * s, 8 * s, 7 * s, palette::GLOW, 0.35);
  // Blocks of 4 units with a unit's gap at 16 pixels; larger sizes get a lit edge.
  const double cell = 4 * s, gap = size <= 16 ? 0 : 0.4 * s, origin = 2 * s;
  for (const MarkCell& c : MARK) {
    const double x = origin + c.column * cell + gap / 2, y = origin + c.row * cell + gap / 2, w = cell - gap;
    cairo_save(cr);
    if (size <= 16) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, x, y, w, w);
    const Rgb face[2] = {mix(c.colour, palette::WHITE, 0.35), scaled(c.colour, 0.8)};
    cairo_pattern_t* lit = linear_ramp(x, y, x, y + w, face, 2);
    cairo_set_source(cr, lit);
    cairo_fill(cr);
    cairo_pattern_destroy(lit);
    if (size >= 32) {
      cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, w - 1);
      set_colour(cr, mix(c.colour, palette::WHITE, 0.6), 0.9);
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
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
