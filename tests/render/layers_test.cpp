// Course layers: the nine motion modes at their bounds, travel along the direction channel,
// where and how a layer is drawn (float position, mirror, pivot, spin, clip, blend, shake),
// and which layers a slot draws and moves.
#include <gtest/gtest.h>

#include <cmath>

#include "course/course_data.h"
#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/images.h"
#include "media/random.h"
#include "play/play_state.h"
#include "render/layers.h"
#include "support/canvas_helpers.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr uint32_t BLACK = 0xFF000000, WHITE = 0xFFFFFFFF, RED = 0xFFFF0000, GREEN = 0xFF00FF00;

class Layers : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_canvas_for_test();
    for (int32_t n = 0; n < LAYER_COUNT; ++n) {
      course.layers[n] = LayerRecord{};
      course.layer_graphics[n] = IMAGE_INVALID;
      course.level_blocks[0].draw_layer[n] = 0;
    }
    course.layer_frame = 0;
    play_state.level = 0;
    play_state.t_time = 0;
    play_state.quake_x = 0;
    play_state.quake_y = 0;
  }
  void TearDown() override { SetUp(); }

  // Layer n showing a w x h image of one colour, drawn in slot 1 over the whole screen.
  static LayerRecord& plain_layer(int32_t n, int32_t w, int32_t h, uint32_t colour) {
    course.layer_graphics[n] = make_filled_image(w, h, 0, colour);
    LayerRecord& layer = course.layers[n];
    layer.draw_pass = 1;
    layer.blend_mode = BLEND_NONE;
    layer.clip[2] = 640;
    layer.clip[3] = 480;
    course.level_blocks[0].draw_layer[n] = 1;
    return layer;
  }
};

struct MotionCase {
  const char* what;
  int32_t mode, channel;
  double value, velocity, initial, minimum, maximum, acceleration;
  double direction, speed;
  double want_value, want_velocity, want_direction;
};

TEST_F(Layers, MotionModesAtTheirBounds) {
  const double d = 0.3;  // a direction that stays put unless a mode reflects it
  const MotionCase cases[] = {
      {"inside: accelerates and moves", 1, 2, 5, 1, 1, 0, 10, 0.5, d, 0, 6.5, 1.5, d},
      {"free past the top keeps going", 0, 2, 9, 2, 1, 0, 10, 0, d, 0, 11, 1, d},
      {"stop at the top", 1, 2, 9, 2, 1, 0, 10, 0, d, 0, 10, 1, d},
      {"stop at the bottom", 1, 2, 1, -2, 1, 0, 10, 0, d, 0, 0, 1, d},
      {"wrap off the bottom of the screen to the top", 2, 4, 479, 2, 2, 0, 480, 0, d, 0, 0, 2, d},
      {"wrap off the top to the bottom", 2, 4, 1, -2, -2, 0, 480, 0, d, 0, 480, -2, d},
      {"bounce off the top", 3, 2, 9, 2, 2, 0, 10, 0, d, 0, 10, -2, d},
      {"bounce off the bottom", 3, 2, 1, -2, -2, 0, 10, 0, d, 0, 0, 2, d},
      {"reflect off the right wall", 6, 3, 639, 2, 2, 0, 640, 0, d, 0, 640, 2, PI - d},
      {"reflect off the floor", 6, 4, 479, 2, 2, 0, 480, 0, d, 0, 480, 2, 2 * PI - d},
      {"reflect on the scale channel leaves the direction", 6, 2, 9, 2, 2, 0, 10, 0, d, 0, 10, 2, d},
      {"x travels along the direction", 0, 3, 5, 0, 0, 0, 100, 0, 0, 3, 8, 0, 0},
      {"y travels along the direction", 0, 4, 5, 0, 0, 0, 100, 0, PI / 2, 3, 8, 0, PI / 2},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.what);
    LayerRecord& layer = course.layers[7];
    layer = LayerRecord{};
    layer.motion[CHANNEL_DIRECTION].value = c.direction;
    if (c.channel != CHANNEL_SPEED) layer.motion[CHANNEL_SPEED].value = c.speed;
    LayerMotion& m = layer.motion[c.channel];
    m = LayerMotion{c.value, c.velocity, c.initial, c.minimum, c.maximum, c.acceleration, c.mode};
    update_layer_motion(7, c.channel);
    EXPECT_NEAR(m.value, c.want_value, 1e-9);
    EXPECT_DOUBLE_EQ(m.velocity, c.want_velocity);
    EXPECT_NEAR(layer.motion[CHANNEL_DIRECTION].value, c.want_direction, 1e-12);
  }
}

TEST_F(Layers, OscillationFollowsTheFrameAndIgnoresBounds) {
  LayerMotion& m = course.layers[2].motion[CHANNEL_X];
  m = LayerMotion{0, 0.01, 0.01, 100, 300, 25, MOTION_OSCILLATE};
  const struct {
    int32_t frame;
    double value;
  } steps[] = {{25, 300}, {75, 200}, {125, 100}, {-25, 200}};
  for (const auto& s : steps) {
    course.layer_frame = s.frame;
    update_layer_motion(2, CHANNEL_X);
    EXPECT_NEAR(m.value, s.value, 1e-9) << s.frame;
    EXPECT_DOUBLE_EQ(m.velocity, 0.01);
  }
}

TEST_F(Layers, RandomModesDrawFromTheGameGenerator) {
  // Worked out from the generator alone: the draws the modes must make, in order.
  random_seed(99);
  const int32_t r1 = random_int(10000), r2 = random_int(10000);

  // Mode 4: a jump to lo + r × (hi − lo) / 10000.
  random_seed(99);
  LayerMotion& scale = course.layers[0].motion[CHANNEL_SCALE];
  scale = LayerMotion{1.9, 0.2, 0.2, 0.5, 2.0, 0, MOTION_RANDOM};
  update_layer_motion(0, CHANNEL_SCALE);
  EXPECT_DOUBLE_EQ(scale.value, 0.5 + r1 * 1.5 / 10000.0);

  // Mode 7 on x: stops at the bound and scatters y over its own range; mode 8 on y wraps and
  // scatters x. Each out-of-range event draws once.
  random_seed(99);
  LayerRecord& layer = course.layers[1];
  layer.motion[CHANNEL_X] = LayerMotion{630, 20, 20, 0, 640, 0, MOTION_STOP_SCATTER};
  layer.motion[CHANNEL_Y] = LayerMotion{470, 20, 20, 10, 410, 0, MOTION_WRAP_SCATTER};
  update_layer_motion(1, CHANNEL_X);
  EXPECT_DOUBLE_EQ(layer.motion[CHANNEL_X].value, 640);
  EXPECT_DOUBLE_EQ(layer.motion[CHANNEL_Y].value, 10 + r1 * 400 / 10000.0);
  layer.motion[CHANNEL_Y].value = 400;
  update_layer_motion(1, CHANNEL_Y);
  EXPECT_DOUBLE_EQ(layer.motion[CHANNEL_Y].value, 10);
  EXPECT_DOUBLE_EQ(layer.motion[CHANNEL_X].value, r2 * 640 / 10000.0);

  // Inside its range a random mode draws nothing.
  random_seed(99);
  layer.motion[CHANNEL_X] = LayerMotion{100, 1, 1, 0, 640, 0, MOTION_WRAP_SCATTER};
  update_layer_motion(1, CHANNEL_X);
  EXPECT_EQ(random_int(10000), r1);
}

TEST_F(Layers, AWrappingLayerLeavesAtTheBottomAndReturnsAtTheTop) {
  LayerRecord& layer = plain_layer(0, 4, 4, WHITE);
  layer.act_enabled = 1;
  layer.motion[CHANNEL_X] = LayerMotion{100, 0, 0, 0, 640, 0, MOTION_WRAP};
  layer.motion[CHANNEL_Y] = LayerMotion{470, 2, 2, 0, 480, 0, MOTION_WRAP};
  int32_t seen_low = 0, seen_top = 0;
  for (int32_t frame = 0; frame < 8; ++frame) {
    canvas_clear();
    draw_layers_at(1);
    const double y = layer.motion[CHANNEL_Y].value;
    if (y < 479) {
      EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 101, static_cast<int32_t>(y) + 1), WHITE) << y;
    }
    if (y >= 476) seen_low = 1;
    if (y <= 4) seen_top = 1;
  }
  EXPECT_TRUE(seen_low);
  EXPECT_TRUE(seen_top);
  EXPECT_DOUBLE_EQ(layer.motion[CHANNEL_Y].value, 4);  // 470 + 2·5 wraps to 0, then 2, 4
}

TEST_F(Layers, PlainDrawsLandOnTheNearestPixelInsideTheClipWithTheLayersBlend) {
  LayerRecord& layer = plain_layer(3, 4, 2, 0xFF808080);
  layer.motion[CHANNEL_X].value = 10.4;
  layer.motion[CHANNEL_Y].value = 20.6;
  layer.blend_mode = BLEND_ADD;
  layer.blend_param = 255;
  layer.clip[0] = 12;  // cuts off the left two columns
  draw_image(0, 0, make_filled_image(640, 480, 0, 0xFF101010), 0);
  canvas_set_brightness(255, 255, 255);
  draw_layer_n(1, 3, 0);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 11, 21), 0xFF101010U);  // clipped
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 12, 21), 0xFF909090U);  // added
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 13, 22), 0xFF909090U);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 14, 21), 0xFF101010U);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 12, 20), 0xFF101010U);
  EXPECT_TRUE(canvas_at_rest());
}

TEST_F(Layers, MirrorShakeAndTheBrightnessLeftAlone) {
  course.layer_graphics[4] = make_test_image(2, 1, 0, {RED, GREEN});
  LayerRecord& layer = course.layers[4];
  layer.draw_pass = 9;
  layer.clip[2] = 640;
  layer.clip[3] = 480;
  layer.turn = 1;
  layer.follow_shake = 1;
  layer.motion[CHANNEL_X].value = 5;
  layer.motion[CHANNEL_Y].value = 5;
  play_state.quake_x = 3;
  play_state.quake_y = -2;
  canvas_set_brightness(255, 255, 0);  // the play screen's group brightness
  draw_layer_n(9, 4, 0);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 8, 3), GREEN);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 9, 3), RED);
  EXPECT_EQ(CANVAS.state.bright_b, 0);
  EXPECT_EQ(CANVAS.state.blend_mode, BLEND_NONE);
  EXPECT_EQ(CANVAS.state.filter, FILTER_NEAREST);
  EXPECT_EQ(CANVAS.state.clip_x2, 640);
}

TEST_F(Layers, TurnedLayersRotateAboutTheirCentreOrTheirPivotAndSpin) {
  // A 21 x 3 bar turned a quarter clockwise: about its centre it stands across (100, 100);
  // about its left end it hangs down from (300, 100).
  LayerRecord& centred = plain_layer(5, 21, 3, WHITE);
  centred.rota_enabled = 1;
  centred.use_spin_angle = 1;
  centred.spin_angle = PI / 2 - 0.25;
  centred.spin_speed = 0.25;
  centred.motion[CHANNEL_SCALE].value = 1;
  centred.motion[CHANNEL_X].value = 100.5;
  centred.motion[CHANNEL_Y].value = 100.5;
  LayerRecord& pivoted = plain_layer(6, 21, 3, WHITE);
  pivoted.rota_enabled = 1;
  pivoted.use_pivot = 1;
  pivoted.pivot_x = 0;
  pivoted.pivot_y = 1.5;
  pivoted.motion[CHANNEL_DIRECTION].value = PI / 2;  // the direction channel gives the angle
  pivoted.motion[CHANNEL_SCALE].value = 1;
  pivoted.motion[CHANNEL_X].value = 300.5;
  pivoted.motion[CHANNEL_Y].value = 100;
  draw_layers_at(1);
  EXPECT_NEAR(course.layers[5].spin_angle, PI / 2, 1e-12);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 100, 92), WHITE);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 100, 108), WHITE);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 92, 100), BLACK);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 300, 118), WHITE);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 300, 96), BLACK);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 310, 100), BLACK);

  // The spin wraps into [0, 2π) once per step, both ways.
  centred.spin_angle = 2 * PI - 0.1;
  centred.spin_speed = 0.25;
  draw_layer_n(1, 5, 0);
  EXPECT_NEAR(centred.spin_angle, 0.15, 1e-12);
  centred.spin_speed = -0.5;
  draw_layer_n(1, 5, 0);
  EXPECT_NEAR(centred.spin_angle, 2 * PI - 0.35, 1e-12);
}

TEST_F(Layers, OnlyLayersSwitchedOnAndInTheSlotDrawAndMove) {
  // Layer 0 sits in slot 0, which the play screen never reaches; layer 1 is in slot 2 but
  // not switched on for this level; layer 2 is on, in slot 5.
  for (int32_t n = 0; n < 3; ++n) {
    LayerRecord& layer = plain_layer(n, 4, 4, WHITE);
    layer.draw_pass = n == 0 ? 0 : (n == 1 ? 2 : 5);
    layer.act_enabled = 1;
    layer.motion[CHANNEL_X] = LayerMotion{10.0 + 100 * n, 1, 1, 0, 640, 0, MOTION_WRAP};
    layer.motion[CHANNEL_Y] = LayerMotion{10, 0, 0, 0, 480, 0, MOTION_WRAP};
  }
  course.level_blocks[0].draw_layer[1] = 0;
  play_state.t_time = 77;
  for (int32_t slot = 1; slot <= 10; ++slot) draw_layers_at(slot);
  EXPECT_DOUBLE_EQ(course.layers[0].motion[CHANNEL_X].value, 10);
  EXPECT_DOUBLE_EQ(course.layers[1].motion[CHANNEL_X].value, 110);
  EXPECT_DOUBLE_EQ(course.layers[2].motion[CHANNEL_X].value, 211);  // moved once, in slot 5
  EXPECT_EQ(course.layer_frame, 77);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 11, 11), BLACK);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 111, 11), BLACK);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 212, 11), WHITE);
  EXPECT_TRUE(canvas_at_rest());
}

}  // namespace
