// The loading picture (dat/img/loading.png, 640 x 480): a night-blue sky over a glowing grid
// floor, falling pieces with faint trails, and the name of the game in light.
#include <cmath>  // sin, cos

#include "assetgen.h"
#include "paint.h"

namespace {

// Paints the 640 by 480 loading picture with cairo and saves it as a PNG, returning what
// picture_save returns. make_loading_picture fills the canvas and has sky_and_floor paint the
// gradient sky, glows, seeded stars and a clipped perspective grid. It then draws seven pieces
// through piece and block, and title adds a blurred halo layer and gradient letters. Each stage
// paints over the ones before, so the call order is the stacking order.
constexpr double TAU = 6.283185307179586;
constexpr int32_t W = 640, H = 480;
// Top of the floor: the grid is clipped below this y, its rays start on it, and the haze fade
// covers the 60 pixels beneath it.
constexpr double HORIZON = 318;

// One bevelled block of `size` pixels centred on the origin.
void block(cairo_t* cr, Rgb colour, double size) {
  const double h = size / 2;
  // The whole square goes down first in a dark shade; the face drawn next is inset 1.5 pixels, so
  // this shows only as a rim.
  cairo_rectangle(cr, -h, -h, size, size);
  set_colour(cr, scaled(colour, 0.35));
  cairo_fill(cr);
  // The face ramp runs top to bottom from a whitened tint through the colour to a darker shade, so
  // the block reads as lit from above.
  const Rgb face[3] = {mix(colour, palette::WHITE, 0.45), colour, scaled(colour, 0.75)};
  cairo_pattern_t* ramp = linear_ramp(0, -h, 0, h, face, 3);
  cairo_rectangle(cr, -h + 1.5, -h + 1.5, size - 3, size - 3);
  cairo_set_source(cr, ramp);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
  set_colour(cr, palette::WHITE, 0.35);
  // The highlight strip starts 4 pixels in and is 28% of the block tall; at size 32 it is 24 by
  // about 9 pixels.
  cairo_rectangle(cr, -h + 4, -h + 4, size - 8, size * 0.28);
  cairo_fill(cr);
}

// A piece of four blocks turned by angle about (x, y), with a fading trail above it.
void piece(cairo_t* cr, int32_t type, double x, double y, double angle, double scale) {
  // Cell (column, row) offsets of each type's four blocks inside a 4-by-2 box; type indexes this
  // table and palette::PIECE, so it must be 0 to 6.
  static const int32_t CELLS[7][4][2] = {
      {{0, 1}, {1, 1}, {2, 1}, {1, 0}}, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}, {{2, 0}, {0, 1}, {1, 1}, {2, 1}},
      {{0, 0}, {1, 0}, {1, 1}, {2, 1}}, {{1, 0}, {2, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
  const double step = 32 * scale;
  // Counts down so the solid piece (trail 0) is drawn last, on top of three ghosts placed 18*scale
  // pixels higher per step.
  for (int32_t trail = 3; trail >= 0; --trail) {
    cairo_save(cr);
    cairo_translate(cr, x, y - trail * 18 * scale);
    cairo_rotate(cr, angle);
    // Ghosts are gathered into a group so their overlapping blocks merge before the group is added
    // once at low alpha.
    if (trail > 0) cairo_push_group(cr);
    for (const auto& cell : CELLS[type]) {
      cairo_save(cr);
      // Centres the 4-by-2 box on the origin so rotation turns the piece about its middle; at step
      // 32, cell (0,0) lands at (-32, -16).
      cairo_translate(cr, (cell[0] - 1.5) * step + step / 2, (cell[1] - 1.0) * step + step / 2);
      block(cr, palette::PIECE[type], step);
      cairo_restore(cr);
    }
    if (trail > 0) {
      cairo_pop_group_to_source(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
      // Fainter further up: trails 1, 2 and 3 add at 26, 18 and 10 out of 255.
      cairo_paint_with_alpha(cr, (34 - 8 * trail) / 255.0);
    }
    cairo_restore(cr);
  }
}

void sky_and_floor(cairo_t* cr) {
  const Rgb sky[6] = {palette::NIGHT_DEEP, palette::NIGHT, palette::NIGHT_BLUE,
                      palette::DUSK_VIOLET, palette::HAZE, palette::GROUND};
  cairo_pattern_t* ramp = linear_ramp(0, 0, 0, H, sky, 6);
  cairo_set_source(cr, ramp);
  cairo_paint(cr);
  cairo_pattern_destroy(ramp);
  cairo_save(cr);
  cairo_translate(cr, 320, 450);
  // Doubling x stretches the round glow into an ellipse twice as wide as it is tall.
  cairo_scale(cr, 2.0, 1.0);
  radial_glow(cr, 0, 0, 200, rgb(0x963CFF), 0.35);
  cairo_restore(cr);
  Random random{20150715};
  for (int32_t i = 0; i < 90; ++i) {
    const double x = random.range(0, W), y = random.range(0, 300);
    // Every seventh star gets the larger radius.
    radial_glow(cr, x, y, i % 7 == 0 ? 2.4 : 1.4, palette::STAR, random.range(0.25, 0.8));
  }
  // The floor: a grid in perspective, fading into the haze at the horizon.
  cairo_save(cr);
  cairo_rectangle(cr, 0, HORIZON, W, H - HORIZON);
  cairo_clip(cr);
  // Additive drawing makes the lines brighten the floor instead of covering it.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  set_colour(cr, palette::GRID, 0.5);
  cairo_set_line_width(cr, 1.2);
  for (int32_t i = -18; i <= 18; ++i) {
    // Rays are 15 pixels apart on the horizon and 95 apart at the bottom, so they fan out; i = 18
    // runs from x 590 to 2030, where the clip cuts it off.
    cairo_move_to(cr, 320 + i * 15, HORIZON);
    cairo_line_to(cr, 320 + i * 95, H);
  }
  for (double d = 1; d < 60; d *= 1.3) {
    // With 162 floor pixels, y = 318 + 182.25/d; d = 1 gives about 500, below the picture, and d =
    // 1.3 gives about 458. As d grows by 1.3 each time, the lines crowd toward the horizon.
    const double y = HORIZON + (H - HORIZON) * (1.25 / d) * 0.9;
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, W, y);
  }
  // One stroke covers every ray and cross line while the clip and additive operator are still in
  // force.
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, HORIZON, 0, HORIZON + 60);
  cairo_pattern_add_color_stop_rgba(fade, 0, palette::HAZE.r, palette::HAZE.g, palette::HAZE.b, 0.9);
  cairo_pattern_add_color_stop_rgba(fade, 1, palette::HAZE.r, palette::HAZE.g, palette::HAZE.b, 0.0);
  cairo_set_source(cr, fade);
  cairo_rectangle(cr, 0, HORIZON, W, 60);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
}

// The name: a wide soft halo, then the letters with a cool gradient.
void title(Picture& picture) {
  cairo_t* cr = picture.cr;
  // The word is measured at the size it is drawn at, so x centres it.
  const double size = 92, width = text_width(cr, "Kelvane", size, false);
  const double x = (W - width) / 2, baseline = 168;
  // The halo goes on its own full-size picture so it can be blurred without blurring the sharp
  // letters.
  Picture halo = picture_new(W, H);
  text_path(halo.cr, "Kelvane", x, baseline, size, false);
  set_colour(halo.cr, rgb(0x6E96FF));
  cairo_fill(halo.cr);
  blur(halo, 10);
  cairo_save(cr);
  cairo_translate(cr, 320, 140);
  cairo_scale(cr, 2.3, 1.0);
  radial_glow(cr, 0, 0, 130, rgb(0x5A96FF), 0.3);
  cairo_restore(cr);
  // The halo is the same size as the picture, so it is added at offset 0, 0 at three-quarters
  // strength.
  composite(picture, halo, 0, 0, CAIRO_OPERATOR_ADD, 0.75);
  picture_free(halo);
  text_path(cr, "Kelvane", x, baseline, size, false);
  const Rgb letters[4] = {palette::WHITE, palette::ICE, palette::GLOW_SOFT, rgb(0x9C8CFF)};
  // The gradient runs from three-quarters of the size above the baseline down to the baseline,
  // about the height of the capitals.
  cairo_pattern_t* ramp = linear_ramp(0, baseline - size * 0.75, 0, baseline, letters, 4);
  cairo_set_source(cr, ramp);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
}

}  // namespace

int32_t make_loading_picture() {
  // Stacking order: sky and floor, then the pieces, then the title, then the rule, text and dots.
  Picture picture = picture_filled(W, H, palette::NIGHT_DEEP);
  cairo_t* cr = picture.cr;
  sky_and_floor(cr);
  piece(cr, 0, 88, 86, 0.25, 0.9);
  piece(cr, 5, 540, 70, -0.4, 0.8);
  piece(cr, 3, 130, 250, -0.15, 0.75);
  piece(cr, 6, 560, 235, 0.5, 0.85);
  piece(cr, 1, 40, 372, 0.0, 0.7);
  piece(cr, 4, 600, 380, 0.0, 0.7);
  piece(cr, 2, 600, 170, 0.12, 0.55);
  title(picture);
  // A thin rule, the loading line and three dots.
  set_colour(cr, rgb(0xAABEFF), 0.6);
  cairo_rectangle(cr, 200, 212, 240, 1);
  cairo_fill(cr);
  const char* loading = "N O W   L O A D I N G";
  const double width = text_width(cr, loading, 12, false);
  text_path(cr, loading, (W - width) / 2, 238, 12, false);
  set_colour(cr, rgb(0xC8D7FF));
  cairo_fill(cr);
  for (int32_t i = 0; i < 3; ++i) {
    cairo_arc(cr, 306 + 14 * i, 258, 3, 0, TAU);
    // The dots brighten left to right, with alpha 110, 170 and 230 out of 255.
    set_colour(cr, rgb(0xC8D7FF), (110 + 60 * i) / 255.0);
    cairo_fill(cr);
  }
  return picture_save(picture, "dat/img/loading.png");
}
