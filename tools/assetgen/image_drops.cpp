// The drop sprites that fall, drift or fly over the well: water drops, cherry blossoms, snow
// crystals, autumn leaves, fruit, butterflies, deep-sea fish and birds, in their variants
// (dat/img/drop_KK_V.png). They are drawn at their own size when a course asks for 100%.
#include <cstdio>  // snprintf

#include "assetgen.h"
#include "paint.h"
#include "shapes.h"

namespace {

// Renders each drop sprite into its own picture and saves it as a PNG named by kind and variant.
// make_drop_images walks the SPRITES table, makes a picture of the listed size, moves the origin
// to its centre and calls the entry's draw function with the variant, so every draw function works
// in coordinates centred on zero. Most draw functions build a path with the shape helpers and hand
// it to fill_lit, which fills it and then strokes or clears it, leaving no path behind for the
// next part.
constexpr double TAU = 6.283185307179586;

// Fills the current path with a colour lit from the top left and a thin dark edge (left out
// for silhouettes made of overlapping parts, whose inner outlines would show).
void fill_lit(cairo_t* cr, Rgb colour, double size, double alpha = 1.0, bool edge = true) {
  // The ramp runs corner to corner across a size-wide square centred on the origin, so size should
  // match the shape's extent; size 14 spans (-7, -7) to (7, 7).
  const Rgb stops[2] = {mix(colour, palette::WHITE, 0.45), scaled(colour, 0.7)};
  cairo_pattern_t* ramp = linear_ramp(-size / 2, -size / 2, size / 2, size / 2, stops, 2, alpha);
  cairo_set_source(cr, ramp);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(ramp);
  // cairo_fill_preserve kept the path, so it must be cleared here or the next shape would add to
  // it.
  if (!edge) {
    cairo_new_path(cr);
    return;
  }
  set_colour(cr, scaled(colour, 0.35), 0.8 * alpha);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void water_drop(cairo_t* cr, int32_t) {
  // Lowers the drop 5 pixels within its 16 x 22 picture.
  cairo_translate(cr, 0, 5);
  drop_path(cr, 5.5);
  fill_lit(cr, rgb(0x7CC8FF), 14, 0.8);
  radial_glow(cr, -1.8, -1.5, 2.2, palette::WHITE, 1.0);
}

void cherry_blossom(cairo_t* cr, int32_t) {
  blossom_path(cr, 11);
  fill_lit(cr, rgb(0xFFB4D2), 22);
  radial_glow(cr, 0, 0, 3.5, rgb(0xFF5A8C), 1.0);
}

void snow_crystal(cairo_t* cr, int32_t variant) {
  set_colour(cr, palette::NIGHT_BLUE, 0.6);
  cairo_set_line_width(cr, 3);
  // The line width of 3 is not reset, so the ice stroke drawn over this dark one is just as wide;
  // variant 1 passes 3 here and 2 below.
  crystal_stroke(cr, 12.5, variant * 2 + 1);
  set_colour(cr, palette::ICE, 1.0);
  crystal_stroke(cr, 12, variant * 2);
}

void autumn_leaf(cairo_t* cr, int32_t variant) {
  if (variant == 0) {
    lobed_leaf_path(cr, 11);
    fill_lit(cr, rgb(0xE84A2A), 22);
  } else {
    // The origin moves 11 below the centre, and the vein is drawn from there 20 pixels up.
    cairo_translate(cr, 0, 11);
    leaf_path(cr, 22, 14);
    fill_lit(cr, rgb(0xF0A030), 22);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -20);
    set_colour(cr, rgb(0x8A4A10), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

void fruit(cairo_t* cr, int32_t variant) {
  const Rgb colours[3] = {rgb(0xE8283C), rgb(0x8CD838), rgb(0x9A50E0)};
  if (variant == 0) {  // a pair of cherries on their stalks
    cairo_move_to(cr, -4, 4);
    cairo_curve_to(cr, -3, -4, 0, -8, 2, -10);
    cairo_move_to(cr, 5, 5);
    cairo_curve_to(cr, 4, -3, 3, -7, 2, -10);
    set_colour(cr, rgb(0x4A7A20));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // side takes only -1 and 1, so the cherries sit at x = -4.5 and 4.5, over the lower ends of
    // the stalks stroked just above.
    for (int32_t side = -1; side <= 1; side += 2) {
      cairo_arc(cr, side * 4.5, 6, 4.5, 0, TAU);
      fill_lit(cr, colours[0], 9);
    }
  } else if (variant == 1) {  // an apple with a leaf
    cairo_arc(cr, 0, 2, 8.5, 0, TAU);
    fill_lit(cr, colours[1], 17);
    cairo_save(cr);
    cairo_translate(cr, 1, -6);
    cairo_rotate(cr, 0.8);
    leaf_path(cr, 7, 4);
    // The path survives cairo_restore, so the leaf keeps its rotated shape while fill_lit lays its
    // ramp out in the unrotated, centred space.
    cairo_restore(cr);
    fill_lit(cr, rgb(0x3A9A30), 7);
  } else {  // a bunch of berries
    const double at[6][2] = {{-4, -3}, {4, -3}, {0, -4}, {-2, 2}, {3, 2}, {0, 7}};
    for (const auto& p : at) {
      cairo_arc(cr, p[0], p[1], 3.8, 0, TAU);
      fill_lit(cr, colours[2], 8);
    }
  }
}

void butterfly(cairo_t* cr, int32_t variant) {
  const Rgb colours[3] = {rgb(0x58A8FF), rgb(0xFFD040), rgb(0xFF80C8)};
  butterfly_path(cr, 26);
  // variant indexes the three colours, so it must be 0 to 2.
  fill_lit(cr, colours[variant], 26, 1.0, false);
}

void sea_fish(cairo_t* cr, int32_t variant) {
  const Rgb colours[3] = {rgb(0x3AC8D8), rgb(0x8A7AFF), rgb(0xFF8A5A)};
  fish_path(cr, 40, 18, variant);
  fill_lit(cr, colours[variant], 40);
  cairo_arc(cr, -13, -2, 1.8, 0, TAU);
  set_colour(cr, palette::WHITE);
  cairo_fill(cr);
  if (variant == 0) {  // the lure on its stalk
    cairo_move_to(cr, -12, -6);
    cairo_curve_to(cr, -12, -11, -16, -11, -18, -8);
    set_colour(cr, scaled(colours[0], 0.6));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    radial_glow(cr, -18.5, -7.5, 3.2, palette::AMBER, 1.0);
  }
  // Three glints along the body, at x = -4, 2 and 8.
  for (int32_t i = 0; i < 3; ++i) radial_glow(cr, -4 + i * 6, 4, 1.5, palette::ICE, 0.9);
}

void bird(cairo_t* cr, int32_t variant) {
  const Rgb colours[3] = {rgb(0xDCE6FF), rgb(0x5A6A9A), rgb(0xFFB070)};
  bird_path(cr, 34, variant);
  fill_lit(cr, colours[variant], 34, 1.0, false);
}

struct Sprite {
  int32_t kind, variant, width, height;
  void (*draw)(cairo_t* cr, int32_t variant);
};
// kind and variant name the file, so {7, 2, ...} saves dat/img/drop_07_2.png; width and height
// size the picture.
constexpr Sprite SPRITES[] = {
    {1, 0, 16, 22, water_drop},     {2, 0, 26, 26, cherry_blossom}, {3, 0, 28, 28, snow_crystal},
    {3, 1, 28, 28, snow_crystal},   {4, 0, 26, 28, autumn_leaf},    {4, 1, 24, 26, autumn_leaf},
    {5, 0, 22, 24, fruit},          {5, 1, 22, 24, fruit},          {5, 2, 20, 22, fruit},
    {6, 0, 30, 26, butterfly},      {6, 1, 30, 26, butterfly},      {6, 2, 30, 26, butterfly},
    {7, 0, 46, 26, sea_fish},       {7, 1, 46, 26, sea_fish},       {7, 2, 46, 26, sea_fish},
    {8, 0, 40, 40, bird},           {8, 1, 40, 40, bird},           {8, 2, 40, 40, bird},
};

}  // namespace

int32_t make_drop_images() {
  int32_t files = 0;
  char path[64];
  for (const Sprite& s : SPRITES) {
    Picture picture = picture_new(s.width, s.height);
    // A 16 x 22 picture puts the origin at (8, 11).
    cairo_translate(picture.cr, s.width / 2.0, s.height / 2.0);
    s.draw(picture.cr, s.variant);
    std::snprintf(path, sizeof path, "dat/img/drop_%02d_%d.png", s.kind, s.variant);
    const int32_t made = picture_save(picture, path);
    // The first negative result ends the loop, and the count of files already saved is dropped.
    if (made < 0) return -1;
    files += made;
  }
  return files;
}
