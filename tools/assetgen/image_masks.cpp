// The mask sets: five images per set that the ambient effects move about to paint the
// backdrop's mask (soft white shapes on black, added together). The title's set turns as
// three wheels of blades; the numbered sets are, in effect order: falling blossoms, drifting
// fireflies, splitting drops, bubbles with deep-sea fish, a butterfly's parts, tumbling
// leaves and fruit, rising fronds, snow crystals, and a growing tree with its blossoms.
// Where an effect uses fewer than five images the rest are small soft dots.
#include <cstdio>  // snprintf

#include "assetgen.h"
#include "manifest.h"
#include "paint.h"
#include "shapes.h"

namespace {

constexpr double TAU = 6.283185307179586;
constexpr int32_t SET_IMAGES = 5;

// One image of a set: drawn in white on black, then softened.
struct MaskImage {
  int32_t width, height;
  void (*draw)(cairo_t* cr, int32_t w, int32_t h);
  int32_t softness;  // blur radius
};

void white(cairo_t* cr, double alpha = 1.0) { set_colour(cr, palette::WHITE, alpha); }

// A vertical white ramp from transparent at y0 to full at y1, as the source.
void fade_source(cairo_t* cr, double y0, double y1, double from, double to) {
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(ramp, 0, 1, 1, 1, from);
  cairo_pattern_add_color_stop_rgba(ramp, 1, 1, 1, 1, to);
  cairo_set_source(cr, ramp);
  cairo_pattern_destroy(ramp);
}

void dot(cairo_t* cr, int32_t w, int32_t h) { radial_glow(cr, w / 2.0, h / 2.0, w / 2.0 - 2, palette::WHITE, 0.9); }

// The title's wheels: blades standing on their hub at the bottom centre of each image.
void blade(cairo_t* cr, int32_t w, int32_t h) {
  cairo_translate(cr, w / 2.0, h);
  petal_path(cr, h - 4, w * 0.42, 0);
  fade_source(cr, 0, -h, 0.35, 0.95);
  cairo_fill(cr);
}
void ray(cairo_t* cr, int32_t w, int32_t h) {
  cairo_translate(cr, w / 2.0, h);
  leaf_path(cr, h - 6, w * 0.5);
  fade_source(cr, -h * 0.1, -h, 0.0, 0.85);
  cairo_fill(cr);
}

// Set 0: a blossom's heart and its petal (the petal stands on the heart's centre).
void blossom_heart(cairo_t* cr, int32_t w, int32_t h) {
  radial_glow(cr, w / 2.0, h / 2.0, w * 0.42, palette::WHITE, 0.7);
  cairo_arc(cr, w / 2.0, h / 2.0, w * 0.12, 0, TAU);
  white(cr);
  cairo_fill(cr);
}
void blossom_petal(cairo_t* cr, int32_t w, int32_t h) {
  cairo_translate(cr, w / 2.0, h);
  petal_path(cr, h - 3, w * 0.62, 4);
  fade_source(cr, -4, -h, 0.25, 1.0);
  cairo_fill(cr);
}

// Set 1: a firefly heading right, its light trailing behind.
void firefly(cairo_t* cr, int32_t w, int32_t h) {
  cairo_translate(cr, w * 0.66, h / 2.0);
  cairo_rotate(cr, TAU / 4);
  drop_path(cr, h * 0.16);
  white(cr, 0.55);
  cairo_fill(cr);
  radial_glow(cr, 0, 0, h * 0.3, palette::WHITE, 1.0);
}

// Set 2: a drop, round end down.
void big_drop(cairo_t* cr, int32_t w, int32_t h) {
  cairo_translate(cr, w / 2.0, h * 0.66);
  drop_path(cr, w * 0.2);
  white(cr, 0.85);
  cairo_fill(cr);
  radial_glow(cr, -w * 0.06, -w * 0.05, w * 0.08, palette::WHITE, 1.0);
}

// Set 3: a bubble and three deep-sea fish facing left.
void bubble(cairo_t* cr, int32_t w, int32_t h) {
  cairo_arc(cr, w / 2.0, h / 2.0, w * 0.4, 0, TAU);
  white(cr, 0.8);
  cairo_set_line_width(cr, w * 0.05);
  cairo_stroke(cr);
  cairo_arc(cr, w / 2.0, h / 2.0, w * 0.3, TAU * 0.55, TAU * 0.7);
  white(cr, 1.0);
  cairo_set_line_width(cr, w * 0.04);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}
void deep_fish(cairo_t* cr, int32_t w, int32_t h, int32_t variant) {
  cairo_translate(cr, w / 2.0, h / 2.0);
  fish_path(cr, w * 0.88, h * 0.62, variant);
  white(cr, 0.8);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_arc(cr, -w * 0.32, -h * 0.06, h * 0.05, 0, TAU);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  if (variant == 0) {  // the lure
    cairo_move_to(cr, -w * 0.36, -h * 0.2);
    cairo_curve_to(cr, -w * 0.36, -h * 0.45, -w * 0.46, -h * 0.45, -w * 0.46, -h * 0.3);
    white(cr, 0.9);
    cairo_set_line_width(cr, h * 0.02);
    cairo_stroke(cr);
    radial_glow(cr, -w * 0.46, -h * 0.28, h * 0.1, palette::WHITE, 1.0);
  }
}
void deep_fish_0(cairo_t* cr, int32_t w, int32_t h) { deep_fish(cr, w, h, 0); }
void deep_fish_1(cairo_t* cr, int32_t w, int32_t h) { deep_fish(cr, w, h, 1); }
void deep_fish_2(cairo_t* cr, int32_t w, int32_t h) { deep_fish(cr, w, h, 2); }

// Set 4: a butterfly flying right, cut into its body and four wings; each wing stands on
// the joint where the effect pins it.
void butterfly_body(cairo_t* cr, int32_t, int32_t) {
  cairo_save(cr);
  cairo_translate(cr, 88, 25);
  cairo_scale(cr, 1.0, 0.13);
  cairo_arc(cr, 0, 0, 62, 0, TAU);
  cairo_restore(cr);
  white(cr, 0.9);
  cairo_fill(cr);
  cairo_arc(cr, 148, 25, 7, 0, TAU);
  cairo_fill(cr);
  cairo_move_to(cr, 152, 22);
  cairo_curve_to(cr, 156, 14, 158, 8, 156, 3);
  cairo_move_to(cr, 152, 28);
  cairo_curve_to(cr, 156, 36, 158, 42, 156, 47);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}
void wing(cairo_t* cr, double root_x, double root_y, double tip_x, double tip_y, double breadth) {
  cairo_translate(cr, root_x, root_y);
  wing_path(cr, tip_x - root_x, tip_y - root_y, breadth);
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, tip_x - root_x, tip_y - root_y);
  cairo_pattern_add_color_stop_rgba(ramp, 0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(ramp, 1, 1, 1, 1, 0.55);
  cairo_set_source(cr, ramp);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
}
void forewing_upper(cairo_t* cr, int32_t, int32_t) { wing(cr, 45, 85, 70, 6, 30); }
void forewing_lower(cairo_t* cr, int32_t, int32_t) { wing(cr, 7, 7, 70, 92, -30); }
void hindwing_upper(cairo_t* cr, int32_t, int32_t) { wing(cr, 80, 73, 10, 12, -22); }
void hindwing_lower(cairo_t* cr, int32_t, int32_t) { wing(cr, 9, 6, 30, 62, 22); }

// Set 5: a leaf and a fruit that tumble down the screen.
void tumbling_leaf(cairo_t* cr, int32_t w, int32_t h) {
  cairo_translate(cr, w / 2.0, h * 0.45);
  lobed_leaf_path(cr, w * 0.4);
  white(cr, 0.85);
  cairo_fill(cr);
}
void fruit(cairo_t* cr, int32_t w, int32_t h) {
  cairo_arc(cr, w / 2.0, h * 0.58, w * 0.3, 0, TAU);
  white(cr, 0.85);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, w * 0.5, h * 0.3);
  cairo_rotate(cr, 0.6);
  leaf_path(cr, w * 0.28, w * 0.14);
  cairo_restore(cr);
  white(cr, 0.7);
  cairo_fill(cr);
  radial_glow(cr, w * 0.42, h * 0.5, w * 0.08, palette::WHITE, 1.0);
}

// Set 6: a fern frond standing on its stalk (the stalk's joint is at 63, 160).
void frond(cairo_t* cr, int32_t w, int32_t h) {
  cairo_translate(cr, 63, 160);
  cairo_rectangle(cr, -2, 0, 4, h - 160);
  white(cr, 0.6);
  cairo_fill(cr);
  for (int32_t i = 0; i < 9; ++i) {
    const double y = -8 - i * 16.5, length = (w * 0.45) * (1.0 - i / 11.0);
    for (int32_t side = -1; side <= 1; side += 2) {
      cairo_save(cr);
      cairo_translate(cr, 0, y);
      cairo_rotate(cr, side * (TAU / 4 - 0.5));
      leaf_path(cr, length, 9);
      cairo_restore(cr);
    }
  }
  cairo_move_to(cr, -2, 0);
  cairo_line_to(cr, 0, -158);
  cairo_line_to(cr, 2, 0);
  cairo_close_path(cr);
  white(cr, 0.85);
  cairo_fill(cr);
}

// Set 7: four snow crystals.
void crystal(cairo_t* cr, int32_t w, int32_t h, int32_t variant) {
  cairo_translate(cr, w / 2.0, h / 2.0);
  white(cr, 0.9);
  crystal_stroke(cr, w * 0.45, variant);
}
void crystal_0(cairo_t* cr, int32_t w, int32_t h) { crystal(cr, w, h, 0); }
void crystal_1(cairo_t* cr, int32_t w, int32_t h) { crystal(cr, w, h, 1); }
void crystal_2(cairo_t* cr, int32_t w, int32_t h) { crystal(cr, w, h, 2); }
void crystal_3(cairo_t* cr, int32_t w, int32_t h) { crystal(cr, w, h, 3); }

// Set 8: the tree. A branch piece stretched along each segment (light in its middle, soft
// at its two edges), the round joint, and a blossom on its stalk (the stalk ends at 41, 150).
void branch(cairo_t* cr, int32_t, int32_t h) {
  fade_source(cr, 0, h / 2.0, 0.0, 0.9);
  cairo_paint(cr);
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(ramp, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(ramp, 0.3, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(ramp, 0.7, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(ramp, 1, 0, 0, 0, 1);
  cairo_set_source(cr, ramp);
  cairo_paint(cr);
  cairo_pattern_destroy(ramp);
}
void joint(cairo_t* cr, int32_t w, int32_t h) {
  cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 1, 0, TAU);
  white(cr, 0.9);
  cairo_fill(cr);
}
void stalk_blossom(cairo_t* cr, int32_t, int32_t) {
  cairo_move_to(cr, 41, 150);
  cairo_curve_to(cr, 38, 120, 44, 90, 41, 60);
  white(cr, 0.7);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_translate(cr, 41, 42);
  blossom_path(cr, 36);
  white(cr, 0.9);
  cairo_fill(cr);
  radial_glow(cr, 0, 0, 10, palette::WHITE, 1.0);
}

// The sets by number; MASK_TITLE_SET is the title's main set.
constexpr int32_t MASK_TITLE_SET = 9;
const MaskImage SETS[10][SET_IMAGES] = {
    {{100, 100, blossom_heart, 3}, {32, 48, blossom_petal, 1}, {32, 32, dot, 1}, {32, 32, dot, 1}, {32, 32, dot, 1}},
    {{72, 72, firefly, 2}, {32, 32, dot, 1}, {32, 32, dot, 1}, {32, 32, dot, 1}, {32, 32, dot, 1}},
    {{140, 140, big_drop, 3}, {32, 32, dot, 1}, {32, 32, dot, 1}, {32, 32, dot, 1}, {32, 32, dot, 1}},
    {{200, 200, bubble, 3}, {680, 240, deep_fish_0, 5}, {680, 240, deep_fish_1, 5}, {680, 240, deep_fish_2, 5},
     {32, 32, dot, 1}},
    {{160, 50, butterfly_body, 1}, {100, 90, forewing_upper, 2}, {100, 100, forewing_lower, 2},
     {90, 80, hindwing_upper, 2}, {80, 70, hindwing_lower, 2}},
    {{200, 200, tumbling_leaf, 3}, {200, 200, fruit, 3}, {32, 32, dot, 1}, {32, 32, dot, 1}, {32, 32, dot, 1}},
    {{126, 200, frond, 2}, {32, 32, dot, 1}, {32, 32, dot, 1}, {32, 32, dot, 1}, {32, 32, dot, 1}},
    {{400, 400, crystal_0, 4}, {400, 400, crystal_1, 4}, {400, 400, crystal_2, 4}, {400, 400, crystal_3, 4},
     {32, 32, dot, 1}},
    {{64, 32, branch, 1}, {24, 24, joint, 1}, {82, 170, stalk_blossom, 2}, {32, 32, dot, 1}, {32, 32, dot, 1}},
    {{88, 93, blade, 2}, {78, 152, blade, 2}, {44, 432, ray, 2}, {64, 64, dot, 2}, {64, 64, dot, 2}},
};

int32_t make_mask_image(const MaskImage& image, const char* relative) {
  Picture picture = picture_filled(image.width, image.height, rgb(0x000000));
  cairo_save(picture.cr);
  image.draw(picture.cr, image.width, image.height);
  cairo_restore(picture.cr);
  blur(picture, image.softness);
  return picture_save(picture, relative);
}

}  // namespace

int32_t make_mask_images() {
  Manifest manifest;
  if (read_manifest(&manifest) < 0) return -1;
  if (manifest.mask_count > MASK_TITLE_SET) {
    std::fprintf(stderr, "assetgen: the manifest asks for %d mask sets; %d are drawn\n", manifest.mask_count,
                 MASK_TITLE_SET);
    return -1;
  }
  int32_t files = 0;
  char path[64];
  for (int32_t i = 0; i < SET_IMAGES && files >= 0; ++i) {
    std::snprintf(path, sizeof path, "dat/img/back/mask/main_%02d.png", i);
    const int32_t made = make_mask_image(SETS[MASK_TITLE_SET][i], path);
    files = made < 0 ? -1 : files + made;
  }
  for (int32_t set = 0; set < manifest.mask_count && files >= 0; ++set) {
    for (int32_t i = 0; i < SET_IMAGES && files >= 0; ++i) {
      std::snprintf(path, sizeof path, "dat/img/back/mask/%02d_%02d.png", set, i);
      const int32_t made = make_mask_image(SETS[set][i], path);
      files = made < 0 ? -1 : files + made;
    }
  }
  return files;
}
