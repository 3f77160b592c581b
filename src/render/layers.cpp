// Course layers: which layers a level shows at a slot, drawing one with its clip, blend,
// mirror, pivot and spin, and the nine motion modes of its channels.
#include "render/layers.h"

#include <cmath>  // sin, cos, fabs

#include "course/course_data.h"   // layers, layer images, the level's draw_layer switches
#include "media/canvas.h"         // blend, clip, filter
#include "media/draw_images.h"    // plain, mirrored and rotated draws
#include "media/random.h"         // random_int
#include "media/window.h"         // SCREEN_WIDTH, SCREEN_HEIGHT
#include "play/play_state.h"      // the current level block, t_time, quake offsets

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;

// A random value of the channel's range, in steps of a ten-thousandth of it.
double random_in_range(const LayerMotion& m) {
  return m.minimum + random_int(10000) * (m.maximum - m.minimum) / 10000.0;
}

// What a mode does with a value that has passed its upper (above) or lower bound.
void settle_at_bound(LayerMotion& m, bool above) {
  m.velocity = m.initial_velocity;
  const double same = above ? m.maximum : m.minimum;
  const double opposite = above ? m.minimum : m.maximum;
  switch (m.mode) {
    case MOTION_STOP:
    case MOTION_REFLECT:
    case MOTION_STOP_SCATTER:
      m.value = same;
      break;
    case MOTION_WRAP:
    case MOTION_WRAP_SCATTER:
      m.value = opposite;
      break;
    case MOTION_BOUNCE:
      m.value = same;
      m.velocity = above ? -std::fabs(m.initial_velocity) : std::fabs(m.initial_velocity);
      break;
    case MOTION_RANDOM:
      m.value = random_in_range(m);
      break;
    default:
      break;  // free: the value carries on past the bound
  }
}

void draw_layer_image(const LayerRecord& layer, int32_t handle, double x, double y) {
  if (!layer.rota_enabled) {
    if (layer.turn) {
      draw_image_mirrored(x, y, handle, layer.transparent);
    } else {
      draw_image_f(x, y, handle, layer.transparent);
    }
    return;
  }
  const double angle = layer.use_spin_angle ? layer.spin_angle : layer.motion[CHANNEL_DIRECTION].value;
  const double scale = layer.motion[CHANNEL_SCALE].value;
  if (layer.use_pivot) {
    draw_image_rotated_pivot(x, y, layer.pivot_x, layer.pivot_y, scale, angle, handle, layer.transparent,
                             layer.turn);
  } else {
    draw_image_rotated(x, y, scale, angle, handle, layer.transparent, layer.turn);
  }
}

// The layer drawing's part of the drawing state back at rest.
void rest_layer_state() {
  canvas_set_blend(BLEND_NONE, 255);
  canvas_set_clip(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  canvas_set_filter(FILTER_NEAREST);
}

}  // namespace

void draw_layers_at(int32_t slot) {
  const LevelBlock& block = current_level_block();
  for (int32_t n = 0; n < LAYER_COUNT; ++n) {
    if (block.draw_layer[n] != 0) draw_layer_n(slot, n, play_state.t_time);
  }
}

void draw_layer_n(int32_t slot, int32_t n, int32_t frame) {
  if (n < 0 || n >= LAYER_COUNT) return;
  LayerRecord& layer = course.layers[n];
  if (layer.draw_pass != slot) {
    rest_layer_state();
    return;
  }
  course.layer_frame = frame;
  canvas_set_blend(layer.blend_mode, layer.blend_param);
  canvas_set_clip(layer.clip[0], layer.clip[1], layer.clip[2], layer.clip[3]);
  canvas_set_filter(layer.rota_enabled ? FILTER_BILINEAR : FILTER_NEAREST);
  const double ox = layer.follow_shake ? play_state.quake_x : 0;
  const double oy = layer.follow_shake ? play_state.quake_y : 0;
  if (layer.act_enabled) {
    for (int32_t c = 0; c < LAYER_MOTION_CHANNELS; ++c) update_layer_motion(n, c);
  }
  if (layer.rota_enabled) {
    layer.spin_angle += layer.spin_speed;
    if (layer.spin_angle >= TWO_PI) {
      layer.spin_angle -= TWO_PI;
    } else if (layer.spin_angle < 0.0) {
      layer.spin_angle += TWO_PI;
    }
  }
  draw_layer_image(layer, course.layer_graphics[n], ox + layer.motion[CHANNEL_X].value,
                   oy + layer.motion[CHANNEL_Y].value);
  rest_layer_state();
}

void update_layer_motion(int32_t n, int32_t c) {
  if (n < 0 || n >= LAYER_COUNT || c < 0 || c >= LAYER_MOTION_CHANNELS) return;
  LayerRecord& layer = course.layers[n];
  LayerMotion& m = layer.motion[c];
  if (m.mode == MOTION_OSCILLATE) {
    const double middle = (m.maximum + m.minimum) / 2.0;
    const double swing = (m.maximum - m.minimum) / 2.0;
    m.value = middle + swing * std::sin(PI * m.velocity * (course.layer_frame + m.acceleration));
    return;
  }
  m.velocity = m.velocity + m.acceleration;
  m.value = m.value + m.velocity;
  // x and y also travel along the direction channel at the speed channel.
  const double direction = layer.motion[CHANNEL_DIRECTION].value;
  const double speed = layer.motion[CHANNEL_SPEED].value;
  if (c == CHANNEL_X) m.value += std::cos(direction) * speed;
  if (c == CHANNEL_Y) m.value += std::sin(direction) * speed;

  if (m.value > m.maximum) {
    settle_at_bound(m, true);
  } else if (m.value < m.minimum) {
    settle_at_bound(m, false);
  } else {
    return;
  }
  const bool position = c == CHANNEL_X || c == CHANNEL_Y;
  if (position && (m.mode == MOTION_STOP_SCATTER || m.mode == MOTION_WRAP_SCATTER)) {
    LayerMotion& other = layer.motion[c == CHANNEL_X ? CHANNEL_Y : CHANNEL_X];
    other.value = random_in_range(other);
  }
  if (m.mode == MOTION_REFLECT) {
    // Off a vertical wall (x) or a horizontal one (y).
    LayerMotion& d = layer.motion[CHANNEL_DIRECTION];
    if (c == CHANNEL_X) d.value = PI - d.value;
    if (c == CHANNEL_Y) d.value = TWO_PI - d.value;
  }
}
