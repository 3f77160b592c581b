// The free-roaming effects: wanderers that drift about the screen changing their minds now
// and then (effect 1), and flappers that fly across it on a wavy course (effect 4).
#include <cmath>  // sin, cos, atan2, floor

#include "render/ambient/ambient_parts.h"

namespace ambient_parts {

namespace {

// Wanderers stay in a band this wide around the screen (plus their own size).
constexpr double WANDER_MARGIN = 40.0;
constexpr double MAX_TURN_RATE = PI / 90.0;
constexpr double MAX_SPEED_CHANGE = 0.01;

void birth_flapper(Flapper& o, bool at_start_up) {
  o.period = draw_int(180) + 60;
  o.counter = draw_int(o.period);
  o.scale = 0.5 + spread(0.3);
  o.speed = 2.0 + spread(1.0);
  o.flap_rate = (o.speed + 2.0) / 2.0;
  o.heading = TWO_PI + spread(PI / 4.0);
  o.turn_rate = spread(PI / 240.0);
  const double m = 140.0 * o.scale;
  if (at_start_up) {
    o.x = draw_int(static_cast<int32_t>(std::floor(840.0 + 280.0 * o.scale))) - 200 - m;
  } else {
    o.x = spread(200.0) - 100.0 - m;  // just off the left edge
  }
  o.y = 240.0 + spread(2.0 * (240.0 + m));
}

}  // namespace

void birth_wanderers() {
  for (Wanderer& o : ambient.wanderers) {
    o.x = 320.0 + spread(720.0);
    o.y = 240.0 + spread(560.0);
    o.speed = 1.0 + spread(0.5);
    o.heading = spread(TWO_PI);
    o.turn_rate = spread(PI / 45.0);
    o.turn_accel = spread(PI / 1500.0);
    o.speed_change = spread(0.02);
    o.speed_accel = spread(0.0004);
    o.counter = draw_int(20);
    o.draw_scale = 0.0;
  }
}

void paint_wanderers(int32_t t) {
  for (int32_t k = 0; k < WANDERER_COUNT; ++k) {
    Wanderer& o = ambient.wanderers[k];
    // A change of mind becomes likelier every frame and is certain after 99.
    o.counter += 1;
    if (draw_int(100 - o.counter) < 2) {
      o.turn_accel = spread(PI / 3000.0);
      o.speed_accel = spread(0.0004);
      o.counter = 0;
    }
    o.turn_rate = std::fmin(std::fmax(o.turn_rate + o.turn_accel, -MAX_TURN_RATE), MAX_TURN_RATE);
    o.speed_change = std::fmin(std::fmax(o.speed_change + o.speed_accel, -MAX_SPEED_CHANGE), MAX_SPEED_CHANGE);
    o.speed += o.speed_change;
    if (o.speed > 1.25 || o.speed < 0.75) o.speed = 1.0;
    o.heading += o.turn_rate;
    o.x += std::cos(o.heading) * o.speed;
    o.y += std::sin(o.heading) * o.speed;
    // Past the band around the screen it turns back towards the middle, give or take 30°.
    const double m = 35.0 * o.draw_scale;
    if (o.x + m < -WANDER_MARGIN || o.x - m > 640.0 + WANDER_MARGIN || o.y + m < -WANDER_MARGIN ||
        o.y - m > 480.0 + WANDER_MARGIN) {
      o.heading = std::atan2(240.0 - o.y, 320.0 - o.x) + spread(PI / 3.0);
      o.turn_rate = o.turn_rate / 3.0;
    }
    // Each one breathes between a quarter and three quarters of its size, 12 frames behind
    // the one before it.
    o.draw_scale = (std::sin((12.0 * k + t) * PI / 120.0) * 0.5 + 1.0) * 0.5;
    draw_centred(0, o.x, o.y, o.draw_scale, o.heading);
  }
}

void birth_flappers() {
  for (Flapper& o : ambient.flappers) birth_flapper(o, true);
}

void paint_flappers(int32_t) {
  for (Flapper& o : ambient.flappers) {
    const double m = 140.0 * o.scale;
    if (o.y + m < 0.0 || o.y - m > 480.0 || o.x - m > 640.0) birth_flapper(o, false);
    // It keeps steering back towards a course that swings up and down across the screen.
    o.heading += o.turn_rate;
    const double target = std::atan2(240.0 * std::sin(TWO_PI * o.counter / o.period), 640.0);
    o.heading = ease_angle(o.heading, target, 0.025);
    o.x += std::cos(o.heading) * o.speed;
    o.y += std::sin(o.heading) * o.speed;
    // Body, then the two wings of each side beating in step.
    const double beat = TWO_PI * o.flap_rate * o.counter * 0.01;
    const double f = std::sin(beat - PI / 2.0);
    const double g = std::sin(beat);
    draw_at_pivot(0, o.x, o.y, 140.0, 25.0, o.scale, o.heading, 0);
    draw_at_pivot(1, o.x, o.y, 45.0, 85.0, o.scale, o.heading + f * PI / 12.0, 0);
    draw_at_pivot(2, o.x, o.y, 7.0, 7.0, o.scale, o.heading - f * PI / 12.0, 0);
    draw_at_pivot(3, o.x, o.y, 80.0, 73.0, o.scale, o.heading + g * PI / 12.0, 0);
    draw_at_pivot(4, o.x, o.y, 9.0, 6.0, o.scale, o.heading - g * PI / 12.0, 0);
    o.counter = static_cast<int32_t>(static_cast<uint32_t>(o.counter) + 1U);
  }
}

}  // namespace ambient_parts
