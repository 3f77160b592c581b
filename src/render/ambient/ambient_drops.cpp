// Effect 2, the splitting drops: drops fall from above the screen, slow sideways, and at a
// random depth split into two smaller drops flung apart; a new drop starts every 30 frames.
#include <cmath>  // sqrt, atan2

#include "render/ambient/ambient_parts.h"

namespace ambient_parts {

namespace {

constexpr int32_t DROP_BIRTH_INTERVAL = 30;
constexpr double DROP_GRAVITY = 1.0 / 30.0;
constexpr double DROP_DRAG = 0.995;
constexpr double DROP_RADIUS = 70.0;  // half the drop image's size at scale 1

int32_t first_free_drop() {
  for (int32_t j = 0; j < DROP_COUNT; ++j) {
    if (!ambient.drops[j].active) return j;
  }
  return -1;
}

// Each half takes the first free slot; a half with no room is lost. A half in a later slot
// than its parent moves on in the same frame.
void split_drop(int32_t k) {
  const Drop parent = ambient.drops[k];
  for (int32_t side = -1; side <= 1; side += 2) {
    const int32_t j = first_free_drop();
    if (j < 0) continue;
    Drop& child = ambient.drops[j];
    child.x = parent.x;
    child.y = parent.y;
    child.scale = parent.scale / std::sqrt(2.0);
    child.vx = side * parent.vy / 5.0;
    child.vy = -1.0;
    child.split_height = parent.y + 120 + draw_int(240);
    child.active = 1;
  }
  ambient.drops[k].active = 0;
}

// One frame of the drops at clock t, without drawing.
void move_drops(int32_t t) {
  for (int32_t k = 0; k < DROP_COUNT; ++k) {
    Drop& o = ambient.drops[k];
    if (!o.active) continue;
    o.vx = o.vx * DROP_DRAG;
    o.vy = o.vy + DROP_GRAVITY;
    o.x += o.vx;
    o.y += o.vy;
    if (o.y > o.split_height) split_drop(k);
  }
  for (Drop& o : ambient.drops) {
    const double r = DROP_RADIUS * o.scale;
    if (o.active && (o.y - r > 480.0 || o.x + r < 0.0 || o.x - r > 640.0)) o.active = 0;
  }
  if (frame_mod(t, DROP_BIRTH_INTERVAL) != 0) return;
  const int32_t j = first_free_drop();
  if (j < 0) return;
  Drop& o = ambient.drops[j];
  o.scale = 0.5 + spread(2.0 * (0.5 / (2.0 * std::sqrt(2.0))));
  o.vy = 1.0 + spread(2.0);
  o.vx = 0.0;
  o.x = 320.0 + spread(2.0 * (320.0 + DROP_RADIUS * o.scale));
  o.y = draw_int(100) - 100 - DROP_RADIUS * o.scale;
  o.split_height = o.y + 120 + draw_int(240);
  o.active = 1;
}

}  // namespace

void warm_up_drops() {
  for (Drop& o : ambient.drops) o = Drop{};
  for (int32_t t = 0; t < DROP_WARM_UP_FRAMES; ++t) move_drops(t);
}

void paint_drops(int32_t t) {
  move_drops(t);
  // Each drop's long axis follows its motion.
  for (const Drop& o : ambient.drops) {
    if (o.active) draw_centred(0, o.x, o.y, o.scale, std::atan2(o.vy, o.vx) - PI / 2.0);
  }
}

}  // namespace ambient_parts
