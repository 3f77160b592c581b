// The block family: the sixteen block cells (eight solid colours, eight ghost outlines), the
// cascade and level-up marks laid over special blocks, their turning rings, the explosion
// frames of a cleared block, and the lift platform.
#include <cmath>  // sin, cos

#include "assetgen.h"
#include "paint.h"

namespace {

constexpr double TAU = 6.283185307179586;
constexpr int32_t CELL = 16;

// A crisp one-pixel box (pixel-aligned, no smoothing).
void pixel_box(cairo_t* cr, double x, double y, double w, double h, Rgb colour, double alpha = 1.0) {
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  set_colour(cr, colour, alpha);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A solid block: a dark rim that keeps neighbours apart, a face lit from the top left, a lit
// upper-left edge, a shaded lower-right edge and a small glint. The obstacle block carries a
// faint diagonal hatch, so it reads as debris even without colour.
void draw_block(cairo_t* cr, Rgb colour, bool obstacle) {
  const Rgb rim = scaled(colour, 0.42);
  pixel_box(cr, 0, 0, CELL, CELL, rim);
  const Rgb face[3] = {mix(colour, palette::WHITE, 0.30), colour, scaled(colour, 0.80)};
  cairo_pattern_t* ramp = linear_ramp(0, 1, 0, 15, face, 3);
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source(cr, ramp);
  cairo_rectangle(cr, 1, 1, 14, 14);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(ramp);
  if (obstacle) {
    cairo_save(cr);
    cairo_rectangle(cr, 2, 2, 12, 12);
    cairo_clip(cr);
    set_colour(cr, scaled(colour, 0.55), 0.55);
    cairo_set_line_width(cr, 1.0);
    for (int32_t d = -12; d <= 12; d += 4) {
      cairo_move_to(cr, 2 + d, 14);
      cairo_line_to(cr, 14 + d, 2);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  const Rgb light = mix(colour, palette::WHITE, 0.62);
  pixel_box(cr, 1, 1, 14, 1, light);
  pixel_box(cr, 1, 2, 1, 13, light, 0.85);
  const Rgb shade = scaled(colour, 0.62);
  pixel_box(cr, 2, 14, 13, 1, shade);
  pixel_box(cr, 14, 2, 1, 12, shade);
  pixel_box(cr, 3, 3, 3, 1, palette::WHITE, 0.85);
  pixel_box(cr, 3, 4, 1, 2, palette::WHITE, 0.6);
}

// A ghost block: only an outline in a lightened colour with brighter corners and a faint
// wash inside, so it reads as "the piece will land here", never as a block.
void draw_ghost(cairo_t* cr, Rgb colour) {
  const Rgb line = mix(colour, palette::WHITE, 0.35);
  pixel_box(cr, 1, 1, 14, 14, colour, 0.16);
  pixel_box(cr, 1, 1, 14, 1, line, 0.85);
  pixel_box(cr, 1, 14, 14, 1, line, 0.85);
  pixel_box(cr, 1, 2, 1, 12, line, 0.85);
  pixel_box(cr, 14, 2, 1, 12, line, 0.85);
  for (int32_t corner = 0; corner < 4; ++corner) {
    const double x = corner % 2 ? 12 : 1, y = corner / 2 ? 12 : 1;
    pixel_box(cr, x, y + (corner / 2 ? 2 : 0), 3, 1, palette::WHITE, 0.9);
    pixel_box(cr, x + (corner % 2 ? 2 : 0), y, 1, 3, palette::WHITE, 0.9);
  }
}

int32_t make_block_sheet() {
  Picture sheet = picture_new(8 * CELL, 2 * CELL);
  for (int32_t c = 0; c < 8; ++c) {
    cell_begin(sheet.cr, c, 0, CELL, CELL);
    draw_block(sheet.cr, palette::PIECE[c], c == 7);
    cell_end(sheet.cr);
    cell_begin(sheet.cr, c, 1, CELL, CELL);
    draw_ghost(sheet.cr, palette::PIECE[c]);
    cell_end(sheet.cr);
  }
  return picture_save(sheet, "dat/img/block.png");
}

// The mark of a cascade block: an inset diamond with a bright core, laid over the block.
int32_t make_cascade_block() {
  Picture mark = picture_new(CELL, CELL);
  cairo_t* cr = mark.cr;
  cairo_move_to(cr, 8, 2.5);
  cairo_line_to(cr, 13.5, 8);
  cairo_line_to(cr, 8, 13.5);
  cairo_line_to(cr, 2.5, 8);
  cairo_close_path(cr);
  set_colour(cr, palette::NIGHT_DEEP, 0.45);
  cairo_fill_preserve(cr);
  set_colour(cr, palette::MINT, 1.0);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  radial_glow(cr, 8, 8, 3.5, palette::WHITE, 1.0);
  return picture_save(mark, "dat/img/cascade_block.png");
}

// The mark of a level-up block: a bright upward chevron on a darkened face.
int32_t make_levelup_block() {
  Picture mark = picture_new(CELL, CELL);
  cairo_t* cr = mark.cr;
  set_colour(cr, palette::NIGHT_DEEP, 0.35);
  cairo_rectangle(cr, 2, 2, 12, 12);
  cairo_fill(cr);
  cairo_move_to(cr, 3.5, 10.5);
  cairo_line_to(cr, 8, 5);
  cairo_line_to(cr, 12.5, 10.5);
  cairo_set_line_width(cr, 2.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set_colour(cr, palette::AMBER, 1.0);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.0);
  set_colour(cr, palette::WHITE, 0.9);
  cairo_stroke(cr);
  return picture_save(mark, "dat/img/levelup_block.png");
}

// The rings that turn about special blocks (drawn added, shrunk to 0.4): a dashed ring for
// the cascade block, a ring of four arrowheads for the level-up block.
int32_t make_effect_ring(int32_t kind) {
  constexpr int32_t SIZE = 64;
  Picture ring = picture_new(SIZE, SIZE);
  cairo_t* cr = ring.cr;
  const Rgb colour = kind == 0 ? palette::MINT : palette::AMBER;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set_colour(cr, colour, 0.35);
  cairo_set_line_width(cr, 7);
  cairo_arc(cr, 32, 32, 25, 0, TAU);
  cairo_stroke(cr);
  set_colour(cr, mix(colour, palette::WHITE, 0.5), 1.0);
  cairo_set_line_width(cr, 3);
  if (kind == 0) {
    for (int32_t i = 0; i < 8; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, 32, 32, 25, TAU * i / 8, TAU * i / 8 + TAU / 16);
    }
    cairo_stroke(cr);
  } else {
    cairo_arc(cr, 32, 32, 25, 0, TAU);
    cairo_stroke(cr);
    for (int32_t i = 0; i < 4; ++i) {
      const double a = TAU * i / 4 + TAU / 8;
      const double cx = 32 + std::cos(a) * 25, cy = 32 + std::sin(a) * 25;
      const double tx = -std::sin(a), ty = std::cos(a);
      cairo_move_to(cr, cx + tx * 8, cy + ty * 8);
      cairo_line_to(cr, cx + std::cos(a) * 6, cy + std::sin(a) * 6);
      cairo_line_to(cr, cx - std::cos(a) * 6, cy - std::sin(a) * 6);
      cairo_close_path(cr);
      set_colour(cr, palette::WHITE, 1.0);
      cairo_fill(cr);
    }
  }
  return picture_save(ring, kind == 0 ? "dat/img/effect_ring_0.png" : "dat/img/effect_ring_1.png");
}

// Ten frames of a block bursting, per colour: a white-hot flash that swells and fades, a
// thin shock ring, and eight shards of the block flying out and tumbling.
int32_t make_explosions() {
  constexpr int32_t SIZE = 48, FRAMES = 10;
  Picture sheet = picture_new(8 * SIZE, FRAMES * SIZE);
  cairo_t* cr = sheet.cr;
  for (int32_t c = 0; c < 8; ++c) {
    const Rgb colour = palette::PIECE[c];
    for (int32_t f = 0; f < FRAMES; ++f) {
      const double t = f / (FRAMES - 1.0), fade = 1.0 - t;
      cell_begin(cr, c, f, SIZE, SIZE);
      // A white-hot burst in the first frames, the block's colour as it cools.
      radial_glow(cr, 24, 24, 15 + 9 * t, mix(colour, palette::WHITE, 0.7 * fade), std::pow(fade, 1.5));
      if (t < 0.3) radial_glow(cr, 24, 24, 9, palette::WHITE, 1.0 - t / 0.3);
      set_colour(cr, mix(colour, palette::WHITE, 0.6), 0.9 * fade);
      cairo_set_line_width(cr, 0.8 + 2.5 * fade);
      cairo_arc(cr, 24, 24, 8 + 15 * std::sqrt(t), 0, TAU);
      cairo_stroke(cr);
      Random random{static_cast<uint32_t>(0x5EED + c * 17)};
      for (int32_t s = 0; s < 8; ++s) {
        const double a = TAU * s / 8 + random.range(-0.3, 0.3);
        const double reach = (6 + 16 * t) * random.range(0.8, 1.15);
        const double size = 6.5 * (1.0 - 0.6 * t);
        cairo_save(cr);
        cairo_translate(cr, 24 + std::cos(a) * reach, 24 + std::sin(a) * reach);
        cairo_rotate(cr, a + t * random.range(2, 5));
        cairo_rectangle(cr, -size / 2, -size / 2, size, size);
        set_colour(cr, mix(colour, palette::WHITE, 0.35 * fade), 1.0 - t * t);
        cairo_fill_preserve(cr);
        set_colour(cr, scaled(colour, 0.4), 0.8 * (1.0 - t * t));
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
        cairo_restore(cr);
      }
      cell_end(cr);
    }
  }
  return picture_save(sheet, "dat/img/explode.png");
}

// The lift platform laid over rows pushed up from below: dark steel with amber warning
// stripes and a lit edge on the side that faces the well (cell 1 is the upside-down view).
int32_t make_lift() {
  constexpr int32_t W = 160, H = 16;
  Picture sheet = picture_new(W, 2 * H);
  cairo_t* cr = sheet.cr;
  for (int32_t cell = 0; cell < 2; ++cell) {
    cell_begin(cr, 0, cell, W, H);
    if (cell == 1) {
      cairo_translate(cr, 0, H);
      cairo_scale(cr, 1, -1);
    }
    const Rgb steel[3] = {palette::STEEL, palette::GLASS_LIGHT, palette::GLASS};
    cairo_pattern_t* ramp = linear_ramp(0, 0, 0, H, steel, 3);
    cairo_set_source(cr, ramp);
    cairo_paint(cr);
    cairo_pattern_destroy(ramp);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 3, W, 10);
    cairo_clip(cr);
    set_colour(cr, palette::AMBER, 0.75);
    for (int32_t x = -16; x < W + 16; x += 16) {
      cairo_move_to(cr, x, 13);
      cairo_line_to(cr, x + 8, 13);
      cairo_line_to(cr, x + 18, 3);
      cairo_line_to(cr, x + 10, 3);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    set_colour(cr, palette::ICE, 0.9);
    cairo_rectangle(cr, 0, 0, W, 1);
    cairo_fill(cr);
    set_colour(cr, palette::NIGHT_DEEP, 0.9);
    cairo_rectangle(cr, 0, H - 1, W, 1);
    cairo_fill(cr);
    cell_end(cr);
  }
  return picture_save(sheet, "dat/img/lift.png");
}

}  // namespace

int32_t make_block_images() {
  return count_files({make_block_sheet(), make_cascade_block(), make_levelup_block(), make_effect_ring(0),
                      make_effect_ring(1), make_explosions(), make_lift()});
}
