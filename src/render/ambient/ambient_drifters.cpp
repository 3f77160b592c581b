// The drifting effects: risers and darting swimmers (effect 3), tumblers drifting down to the
// left (effect 5) and spinning drifters crossing towards the lower right (effect 7). Each
// keeps its pool full: an object that leaves the screen is born again at the edge it enters.
#include <cmath>  // sin, cos, atan2, floor

#include "render/ambient/ambient_parts.h"

namespace ambient_parts {

namespace {

// The largest whole number not above v, as a draw bound.
int32_t whole(double v) { return static_cast<int32_t>(std::floor(v)); }

// Risers start anywhere on or below the screen, and come back from below it.
void birth_riser(Riser& o, bool at_start_up) {
  o.scale = 0.75 + spread(0.5);
  o.x = draw_int(740) - 50;
  o.heading = -PI / 2.0 + spread(PI / 8.0);
  o.spin = spread(TWO_PI);
  o.speed = 1.1 + spread(0.2);
  o.period = draw_int(40) + 50;
  if (at_start_up) {
    o.y = draw_int(whole(680.0 + 200.0 * o.scale)) - 100.0 * o.scale;
  } else {
    o.y = draw_int(200) + 480 + 100.0 * o.scale;
  }
}

// Swimmers start anywhere across the screen, and come back from the right.
void birth_swimmer(Swimmer& o, bool at_start_up) {
  o.scale = 0.4 + spread(0.4);
  o.image = draw_int(2) + 1;
  o.top_speed = 3.0 + spread(1.0);
  o.bottom_speed = 1.0 + spread(1.0);
  o.damping = 0.99 + spread(0.01);
  o.speed = o.bottom_speed + draw_int(whole(1000.0 * (o.top_speed + spread(0.5)) - 1000.0 * o.bottom_speed)) / 1000.0;
  o.y = draw_int(480);
  if (at_start_up) {
    o.x = draw_int(whole(740.0 + 680.0 * o.scale)) - 340.0 * o.scale;
  } else {
    o.x = draw_int(100) + 640 + 340.0 * o.scale;
  }
}

// Tumblers start anywhere from above the screen to its foot, and come back from the top.
void birth_tumbler(Tumbler& o, bool at_start_up) {
  o.scale = 0.5 + spread(0.2);
  o.spin = spread(TWO_PI);
  o.heading = 5.0 * PI / 8.0 + spread(PI / 8.0);
  o.image = draw_int(1);
  o.period = draw_int(20) + 80;
  o.speed = 1.6 + spread(0.4);
  o.x = 420.0 + spread(2.0 * (420.0 + 100.0 * o.scale));
  if (at_start_up) {
    o.y = draw_int(whole(740.0 + 200.0 * o.scale)) - 100 - 100.0 * o.scale;
  } else {
    o.y = -draw_int(100) - 100.0 * o.scale;
  }
}

// Drifters start anywhere on the screen; a reborn one is walked back along its course until
// it is off the top or the left edge, so that it drifts in from there.
void birth_drifter(Drifter& o, bool at_start_up) {
  o.speed = (draw_int(10000) + 12000) * 0.0001;
  o.period = draw_int(400) + 400;
  o.direction = 2 * draw_int(1) - 1;
  o.scale = (draw_int(1600) + 1600) * 0.0001;
  o.heading = std::atan2(480.0, 320.0) + spread(PI / 8.0);
  o.image = draw_int(3);
  o.x = draw_int(whole(640.0 + 400.0 * o.scale)) - 200.0 * o.scale;
  o.y = draw_int(whole(480.0 + 400.0 * o.scale)) - 200.0 * o.scale;
  if (at_start_up) return;
  for (int32_t step = 0; step < 100; ++step) {
    if (o.y + 200.0 * o.scale < 0.0 || o.x + 200.0 * o.scale < 0.0) break;
    o.x -= std::cos(o.heading) * 10.0;
    o.y -= std::sin(o.heading) * 10.0;
  }
}

// A sideways sway of amplitude a that repeats every period frames.
double sway(int32_t t, int32_t period, double a) {
  return std::sin(TWO_PI * frame_mod(t, period) / period) * a;
}

}  // namespace

void birth_risers_and_swimmers() {
  for (Riser& o : ambient.risers) birth_riser(o, true);
  for (Swimmer& o : ambient.swimmers) birth_swimmer(o, true);
}

void paint_risers_and_swimmers(int32_t t) {
  for (Riser& o : ambient.risers) {
    if (o.y + 100.0 * o.scale < 0.0) birth_riser(o, false);
    const double w = sway(t, o.period, PI / 16.0);
    draw_centred(0, o.x, o.y, o.scale, o.spin + w);
    o.y += std::sin(o.heading + w) * o.speed;
    o.x += std::cos(o.heading + w) * o.speed;
  }
  for (Swimmer& o : ambient.swimmers) {
    if (o.x + 340.0 * o.scale < 0.0) birth_swimmer(o, false);
    draw_centred(o.image, o.x, o.y, o.scale, 0.0);
    o.x -= o.speed;
    o.speed = o.speed * o.damping;
    if (o.speed < o.bottom_speed) o.speed = o.top_speed + spread(0.5);  // a new dart
  }
}

void birth_tumblers() {
  for (Tumbler& o : ambient.tumblers) birth_tumbler(o, true);
}

void paint_tumblers(int32_t t) {
  for (Tumbler& o : ambient.tumblers) {
    if (o.y - 100.0 * o.scale > 480.0) birth_tumbler(o, false);
    const double w = sway(t, o.period, PI / 24.0);
    draw_centred(o.image, o.x, o.y, o.scale, o.spin + w);
    o.y += std::sin(o.heading + w) * o.speed;
    o.x += std::cos(o.heading + w) * o.speed;
  }
}

void birth_drifters() {
  for (Drifter& o : ambient.drifters) birth_drifter(o, true);
}

void paint_drifters(int32_t t) {
  for (Drifter& o : ambient.drifters) {
    if (o.y - 200.0 * o.scale > 480.0 || o.x - 200.0 * o.scale > 640.0) birth_drifter(o, false);
    const double angle = o.direction * TWO_PI * frame_mod(t, o.period) / o.period;
    draw_centred(o.image, o.x, o.y, o.scale, angle);
    o.y += std::sin(o.heading) * o.speed;
    o.x += std::cos(o.heading) * o.speed;
  }
}

}  // namespace ambient_parts
