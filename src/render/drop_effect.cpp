// The drop effect: up to a hundred sprites (water drops, petals, snow crystals, leaves, fruit,
// butterflies, deep-sea fish, birds) spawned at the course's rate, drifting across the screen.
// Its random numbers come from a generator of its own, so the piece order never depends on
// whether frames are drawn.
#include <climits>    // INT32_MIN
#include <cmath>      // cos, sin
#include <cstdio>     // snprintf
#include <numbers>    // std::numbers::pi

#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/images.h"
#include "play/play_state.h"
#include "render/effects.h"
#include "render/render_state.h"

namespace {

constexpr int32_t SPAWN_UNIT = 10000;
constexpr double PI = std::numbers::pi;

// Variants per kind 1..8 and where each kind's images start in render.drop_images.
constexpr int32_t VARIANTS[DROP_KINDS + 1] = {0, 1, 1, 2, 2, 3, 3, 3, 3};
constexpr int32_t FIRST_IMAGE[DROP_KINDS + 1] = {0, 0, 1, 2, 4, 6, 9, 12, 15};

constexpr uint64_t DROP_RANDOM_SEED = 0x853C49E6748FEA9BULL;

// 0..n inclusive, scaled from the top of a 64-bit output like the game's own random_int.
int32_t drop_int(int32_t n) {
  uint64_t z = (render.drop_random += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  const uint64_t x = z >> 32;
  return static_cast<int32_t>((x * (static_cast<uint64_t>(n) + 1U)) >> 32);
}

double fresh_u() { return drop_int(SPAWN_UNIT); }

void spawn_particle(int32_t kind, double size, double pace) {
  DropParticle* slot = nullptr;
  for (DropParticle& d : render.drops) {
    if (!d.active) {
      slot = &d;
      break;
    }
  }
  if (slot == nullptr) return;
  DropParticle d{};
  d.active = 1;
  d.kind = kind;
  d.variant = VARIANTS[kind] > 1 ? drop_int(VARIANTS[kind] - 1) : 0;
  d.scale = size * (0.85 + 0.3 * fresh_u() / SPAWN_UNIT);
  d.speed = pace * (0.8 + 0.4 * fresh_u() / SPAWN_UNIT);
  if (kind <= 5) {
    d.x = 240 + fresh_u() * 160 / SPAWN_UNIT;
    d.y = -400 * size;
    d.direction = PI / 2;
    if (kind >= 2) {
      d.rotation = fresh_u() * 2 * PI / SPAWN_UNIT;
      d.spin = (2 * fresh_u() / SPAWN_UNIT - 1) * pace * PI / 100;
    }
  } else if (kind == 6) {
    d.x = 240 + fresh_u() * 160 / SPAWN_UNIT;
    d.y = 480 + 400 * size;
    d.direction = 3 * PI / 2;
  } else {
    d.x = kind == 7 ? 640 + 400 * size : -400 * size;
    d.direction = kind == 7 ? PI : 0;
    d.y = 96 + fresh_u() * 320 / SPAWN_UNIT;
  }
  *slot = d;
}

// Moves a particle one frame; butterflies and birds weave as they go.
void move_particle(DropParticle& d) {
  d.phase += d.speed;
  if (d.kind == 6 || d.kind == 8) {
    const double w = std::sin(0.025 * d.phase) * PI / 5;
    d.direction = d.kind == 6 ? 3 * PI / 2 + w : w;
    d.rotation = w;
  }
  d.x += std::cos(d.direction) * d.speed;
  d.y += std::sin(d.direction) * d.speed;
  d.rotation += d.spin;
}

bool far_off_screen(const DropParticle& d, double size) {
  const double margin = 500 * size;
  return d.x < -margin || d.y < -margin || d.x > SCREEN_WIDTH + margin || d.y > SCREEN_HEIGHT + margin;
}

}  // namespace

void reset_drop_effect() {
  for (int32_t& image : render.drop_images) {
    image_release(image);
    image = IMAGE_INVALID;
  }
  for (int32_t kind = 1; kind <= DROP_KINDS; ++kind) {
    for (int32_t variant = 0; variant < VARIANTS[kind]; ++variant) {
      char path[32];
      std::snprintf(path, sizeof path, "dat/img/drop_%02d_%d.png", kind, variant);
      render.drop_images[FIRST_IMAGE[kind] + variant] = image_load(path);
    }
  }
  for (DropParticle& d : render.drops) d = {};
  render.drop_accumulator = 0;
  render.drop_random = DROP_RANDOM_SEED ^ static_cast<uint32_t>(play_state.rand_game);
}

void draw_drop_effect() {
  const int32_t* values = current_level_block().drop_effect;
  int32_t kind = values[0];
  if (kind < 0) kind = drop_int(7) + 1;
  if (kind < 1 || kind > DROP_KINDS) return;
  const double size = values[2] / 100.0, pace = values[3] / 100.0;
  canvas_set_filter(FILTER_BILINEAR);
  // Every whole 10000 of the accumulated rate starts a particle; a pool can take at most 100.
  int64_t sum = int64_t{render.drop_accumulator} + values[1];
  const int64_t starts = sum >= SPAWN_UNIT ? sum / SPAWN_UNIT : 0;
  sum -= starts * SPAWN_UNIT;
  render.drop_accumulator = static_cast<int32_t>(sum < INT32_MIN ? INT32_MIN : sum);
  for (int64_t i = 0; i < starts && i < DROP_PARTICLE_COUNT; ++i) spawn_particle(kind, size, pace);
  for (DropParticle& d : render.drops) {
    if (!d.active) continue;
    move_particle(d);
    if (far_off_screen(d, size)) {
      d.active = 0;
      continue;
    }
    const int32_t variant = d.variant < VARIANTS[d.kind] ? d.variant : 0;
    draw_image_rotated(d.x, d.y, d.scale, d.rotation, render.drop_images[FIRST_IMAGE[d.kind] + variant], 1, 0);
  }
  canvas_set_filter(FILTER_NEAREST);
}
