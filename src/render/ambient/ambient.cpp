// The ambient effects' record, their start-up, the painter that picks an effect by number,
// and the helpers every effect shares (random draws, angles, drawing mask images).
#include "render/ambient/ambient.h"

#include <cmath>  // fmod

#include "assets/assets.h"          // the current mask set's images
#include "media/canvas.h"           // filters
#include "media/draw_images.h"      // rotated, pivoted and mapped draws
#include "media/random.h"           // random_int
#include "render/ambient/ambient_parts.h"

AmbientRecord ambient = {};

namespace ambient_parts {

int32_t draw_int(int32_t n) { return random_int(n); }

double spread(double w) { return static_cast<double>(random_int(10000)) * w / 10000.0 - w / 2.0; }

int32_t frame_mod(int32_t t, int32_t n) {
  if (n <= 0) return 0;
  const int32_t m = t % n;
  return m < 0 ? m + n : m;
}

double wrap_angle(double a) {
  double w = std::fmod(a, TWO_PI);
  if (w < 0.0) w += TWO_PI;
  if (w >= TWO_PI) w -= TWO_PI;
  return w;
}

namespace {
// The signed turn from a to b along the shorter arc, in (-π, π].
double shorter_turn(double a, double b) {
  double d = wrap_angle(b - a);
  if (d > PI) d -= TWO_PI;
  return d;
}
}  // namespace

double mid_angle(double a, double b) { return wrap_angle(a + shorter_turn(a, b) / 2.0); }

double ease_angle(double a, double b, double f) { return wrap_angle(a + shorter_turn(a, b) * f); }

void draw_centred(int32_t image, double x, double y, double scale, double angle) {
  draw_image_rotated(x, y, scale, angle, assets.back_mask[image], 0, 0);
}

void draw_at_pivot(int32_t image, double x, double y, double px, double py, double scale,
                   double angle, int32_t mirrored) {
  draw_image_rotated_pivot(x, y, px, py, scale, angle, assets.back_mask[image], 0, mirrored);
}

void draw_on_quad(int32_t image, const double (&c)[4][2]) {
  draw_image_quad(c[0][0], c[0][1], c[1][0], c[1][1], c[2][0], c[2][1], c[3][0], c[3][1],
                  assets.back_mask[image], 0);
}

}  // namespace ambient_parts

using namespace ambient_parts;

void init_ambient_effects() {
  birth_rosettes();
  birth_wanderers();
  birth_risers_and_swimmers();
  birth_flappers();
  birth_tumblers();
  birth_drifters();
  warm_up_drops();
  empty_growth_pools();
  ambient.ambient_frame = 0;
}

void paint_ambient_effect(int32_t e) {
  const int32_t t = ambient.ambient_frame;
  canvas_set_filter(FILTER_BILINEAR);
  switch (e) {
    case -1: paint_wheels(t); break;
    case 0: paint_rosettes(t); break;
    case 1: paint_wanderers(t); break;
    case 2: paint_drops(t); break;
    case 3: paint_risers_and_swimmers(t); break;
    case 4: paint_flappers(t); break;
    case 5: paint_tumblers(t); break;
    case 6: paint_stems(t); break;
    case 7: paint_drifters(t); break;
    case 8: paint_tree(t); break;
    default: break;  // a mask set without an effect of its own paints nothing
  }
  canvas_set_filter(FILTER_NEAREST);
}

void advance_ambient_frame() {
  ambient.ambient_frame = static_cast<int32_t>(static_cast<uint32_t>(ambient.ambient_frame) + 1U);
}
