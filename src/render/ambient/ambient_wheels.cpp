// The turning effects: the title's three counter-rotating wheels (effect -1) and the falling
// rosettes whose petals turn as they fall (effect 0).
#include <cmath>  // floor

#include "render/ambient/ambient_parts.h"

namespace ambient_parts {

namespace {

// One wheel: copies of a spoke image around the hub, the whole wheel turning once per period
// frames (a negative direction turns it the other way).
struct Wheel {
  int32_t image, copies;
  double pivot_x, pivot_y;
  int32_t period, direction;
};
constexpr Wheel WHEELS[] = {
    {0, 5, 44.0, 93.0, 800, 1},
    {1, 9, 39.0, 152.0, 1280, -1},
    {2, 16, 22.0, 432.0, 1600, 1},
};
// The hub sits low on the left, so the wheels sweep up from behind the menus.
constexpr int32_t HUB_X = 120;
constexpr int32_t HUB_Y = 400;

constexpr int32_t PETALS = 5;

// Rebirth puts a rosette just above the top edge; the start-up fill spreads the first ones
// anywhere from above the screen to below it.
void birth_rosette(Rosette& o, bool at_start_up) {
  o.vy = (draw_int(8000) + 10000) * 0.0001;
  o.period = draw_int(500) + 500;
  o.scale = (draw_int(6000) + 6000) * 0.0001;
  o.x = draw_int(720) - 40;
  if (at_start_up) {
    o.y = draw_int(static_cast<int32_t>(std::floor(580.0 + 100.0 * o.scale))) - 100 - 50.0 * o.scale;
  } else {
    o.y = draw_int(100) - 100 - 50.0 * o.scale;
  }
}

}  // namespace

void paint_wheels(int32_t t) {
  for (const Wheel& w : WHEELS) {
    const double turn = w.direction * TWO_PI * frame_mod(t, w.period) / w.period;
    for (int32_t i = 0; i < w.copies; ++i) {
      draw_at_pivot(w.image, HUB_X, HUB_Y, w.pivot_x, w.pivot_y, 1.0, TWO_PI * i / w.copies + turn, 0);
    }
  }
}

void birth_rosettes() {
  for (Rosette& o : ambient.rosettes) birth_rosette(o, true);
}

void paint_rosettes(int32_t t) {
  for (int32_t k = 0; k < ROSETTE_COUNT; ++k) {
    Rosette& o = ambient.rosettes[k];
    if (o.y - 50.0 * o.scale > 480.0) birth_rosette(o, false);
    draw_centred(0, o.x, o.y, o.scale, 0.0);
    // Neighbouring rosettes turn their petals opposite ways.
    const double d = (k % 2 == 0) ? -1.0 : 1.0;
    const double turn = d * TWO_PI * frame_mod(t, o.period) / o.period;
    for (int32_t j = 0; j < PETALS; ++j) {
      draw_at_pivot(1, o.x, o.y, 16.0, 48.0, o.scale, TWO_PI * j / PETALS + turn, 0);
    }
    o.y += o.vy;
  }
}

}  // namespace ambient_parts
