// The ambient effects: their pools after start-up and after many frames from a known seed,
// against a second model of the effects (ambient_known_answers.py); the rules that are easy
// to get subtly wrong on their own (splitting, the band, first births, re-entry, angles).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "assets/assets.h"
#include "media/canvas.h"
#include "media/images.h"
#include "media/random.h"
#include "render/ambient/ambient.h"
#include "render/ambient/ambient_parts.h"
#include "support/canvas_helpers.h"

namespace {

using ambient_parts::PI;

constexpr uint32_t KNOWN_SEED = 20150715;

class Ambient : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_canvas_for_test();
    reset_asset_catalogue();  // no mask images: painting moves the pools and draws nothing
    random_seed(KNOWN_SEED);
    init_ambient_effects();
  }
  void TearDown() override {
    reset_canvas_for_test();
    reset_asset_catalogue();
  }
  // Paints effect e for n frames, advancing the clock as the backdrop does.
  static void paint_frames(int32_t e, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      paint_ambient_effect(e);
      advance_ambient_frame();
    }
  }
};

int32_t active_drops() {
  int32_t n = 0;
  for (const Drop& d : ambient.drops) n += d.active;
  return n;
}
int32_t active_stems() {
  int32_t n = 0;
  for (const Stem& s : ambient.stems) n += s.active;
  return n;
}
int32_t active_segments() {
  int32_t n = 0;
  for (const Segment& s : ambient.segments) n += s.active;
  return n;
}
int32_t active_blossoms() {
  int32_t n = 0;
  for (const Blossom& b : ambient.blossoms) n += b.active;
  return n;
}

TEST_F(Ambient, StartUpFillsThePoolsInTheWrittenOrder) {
  // The generator's next output proves how many numbers the whole start-up drew; the objects
  // prove which number went where.
  EXPECT_EQ(ambient.ambient_frame, 0);
  const Rosette& rosette = ambient.rosettes[9];
  EXPECT_DOUBLE_EQ(rosette.x, -34);
  EXPECT_DOUBLE_EQ(rosette.y, 353.55);
  EXPECT_DOUBLE_EQ(rosette.vy, 1.1227);
  EXPECT_DOUBLE_EQ(rosette.scale, 0.6890000000000001);
  EXPECT_EQ(rosette.period, 763);

  const Wanderer& w = ambient.wanderers[19];
  EXPECT_DOUBLE_EQ(w.x, 224.38400000000001);
  EXPECT_DOUBLE_EQ(w.y, 27.927999999999997);
  EXPECT_DOUBLE_EQ(w.speed, 1.1676);
  EXPECT_DOUBLE_EQ(w.heading, 2.5999820801109124);
  EXPECT_DOUBLE_EQ(w.turn_rate, 0.003937462792499208);
  EXPECT_DOUBLE_EQ(w.turn_accel, 0.000328401152055253);
  EXPECT_DOUBLE_EQ(w.speed_change, -0.004948);
  EXPECT_DOUBLE_EQ(w.speed_accel, 9.191999999999997e-05);
  EXPECT_EQ(w.counter, 13);

  const Riser& riser = ambient.risers[11];
  EXPECT_DOUBLE_EQ(riser.x, 15);
  EXPECT_DOUBLE_EQ(riser.y, 359.225);
  EXPECT_DOUBLE_EQ(riser.heading, -1.7641613546233483);
  EXPECT_DOUBLE_EQ(riser.scale, 0.9177500000000001);
  EXPECT_DOUBLE_EQ(riser.spin, 0.32107076919687705);
  EXPECT_DOUBLE_EQ(riser.speed, 1.15884);
  EXPECT_EQ(riser.period, 60);

  const Swimmer& swimmer = ambient.swimmers[5];
  EXPECT_DOUBLE_EQ(swimmer.x, -76.2648);
  EXPECT_DOUBLE_EQ(swimmer.y, 356);
  EXPECT_DOUBLE_EQ(swimmer.speed, 1.176);
  EXPECT_DOUBLE_EQ(swimmer.top_speed, 2.5976);
  EXPECT_DOUBLE_EQ(swimmer.bottom_speed, 1.146);
  EXPECT_DOUBLE_EQ(swimmer.scale, 0.30372);
  EXPECT_DOUBLE_EQ(swimmer.damping, 0.985177);
  EXPECT_EQ(swimmer.image, 3);

  const Flapper& flapper = ambient.flappers[7];
  EXPECT_DOUBLE_EQ(flapper.x, -61.4918);
  EXPECT_DOUBLE_EQ(flapper.y, -62.43538696000002);
  EXPECT_DOUBLE_EQ(flapper.speed, 2.4212);
  EXPECT_DOUBLE_EQ(flapper.heading, 6.5499850632857);
  EXPECT_DOUBLE_EQ(flapper.scale, 0.49637);
  EXPECT_DOUBLE_EQ(flapper.turn_rate, 0.004408701690537676);
  EXPECT_DOUBLE_EQ(flapper.flap_rate, 2.2106);
  EXPECT_EQ(flapper.counter, 0);
  EXPECT_EQ(flapper.period, 204);

  const Tumbler& tumbler = ambient.tumblers[11];
  EXPECT_DOUBLE_EQ(tumbler.x, 726.00348);
  EXPECT_DOUBLE_EQ(tumbler.y, 62.57599999999999);
  EXPECT_DOUBLE_EQ(tumbler.scale, 0.5442400000000001);
  EXPECT_DOUBLE_EQ(tumbler.speed, 1.7195200000000002);
  EXPECT_DOUBLE_EQ(tumbler.heading, 1.985565096885089);
  EXPECT_DOUBLE_EQ(tumbler.spin, -1.1108671623093507);
  EXPECT_EQ(tumbler.image, 0);
  EXPECT_EQ(tumbler.period, 92);

  const Drifter& drifter = ambient.drifters[9];
  EXPECT_DOUBLE_EQ(drifter.x, 14.979999999999997);
  EXPECT_DOUBLE_EQ(drifter.y, -28.020000000000003);
  EXPECT_DOUBLE_EQ(drifter.speed, 1.8408);
  EXPECT_DOUBLE_EQ(drifter.heading, 0.880024373566773);
  EXPECT_DOUBLE_EQ(drifter.scale, 0.2301);
  EXPECT_EQ(drifter.period, 580);
  EXPECT_EQ(drifter.direction, 1);
  EXPECT_EQ(drifter.image, 2);

  // Three hundred frames of drops have already fallen: 19 are in the air, slot 9 free.
  EXPECT_EQ(active_drops(), 19);
  EXPECT_FALSE(ambient.drops[9].active);
  const Drop& drop = ambient.drops[0];
  EXPECT_DOUBLE_EQ(drop.x, 478.60969497593544);
  EXPECT_DOUBLE_EQ(drop.y, 413.6789249883082);
  EXPECT_DOUBLE_EQ(drop.vx, -0.5785955755823052);
  EXPECT_DOUBLE_EQ(drop.vy, 0.26666666666666644);
  EXPECT_DOUBLE_EQ(drop.scale, 0.18583005960732082);
  EXPECT_DOUBLE_EQ(drop.split_height, 652.9789249883081);

  EXPECT_EQ(active_stems(), 0);
  EXPECT_EQ(active_segments(), 0);
  EXPECT_EQ(active_blossoms(), 0);
  EXPECT_EQ(random_next(), 1605361825U);
}

// After 700 painted frames from start-up: the generator's next output and one object each.
struct LongRun {
  int32_t effect;
  uint32_t next_output;
  double x, y;  // of the object named in the check below
};

TEST_F(Ambient, SevenHundredFramesOfEachEffectMatchTheSecondModel) {
  const LongRun runs[] = {
      {0, 4007121664U, 510, -83.09770000000006},                     // rosette 0
      {1, 3510886435U, 466.7687909657691, 58.166987719702874},       // wanderer 0
      {2, 1674572505U, 33.56251691620053, 206.679125872382},         // drop 0
      {3, 2017515204U, 655.5858546464082, 8.950642031311595},        // riser 0
      {4, 2686774454U, 401.28774906435774, 285.4821123367782},       // flapper 0
      {5, 3924847965U, 79.2474522757505, 442.20103682978424},        // tumbler 0
      {6, 3148013413U, 363.0821561127184, 316.0923267311351},        // stem 0
      {7, 3924847965U, 321.209728482398, 88.71366586021965},         // drifter 0
      {8, 2683453941U, 22.457516539318576, 164.8657209280176},       // segment 34
  };
  for (const LongRun& run : runs) {
    SCOPED_TRACE(run.effect);
    random_seed(KNOWN_SEED);
    init_ambient_effects();
    paint_frames(run.effect, 700);
    EXPECT_EQ(ambient.ambient_frame, 700);
    double x = 0, y = 0;
    switch (run.effect) {
      case 0: x = ambient.rosettes[0].x; y = ambient.rosettes[0].y; break;
      case 1:
        x = ambient.wanderers[0].x;
        y = ambient.wanderers[0].y;
        EXPECT_DOUBLE_EQ(ambient.wanderers[0].heading, -20.620348584841896);
        EXPECT_DOUBLE_EQ(ambient.wanderers[0].speed, 1.09658152);
        break;
      case 2:
        x = ambient.drops[0].x;
        y = ambient.drops[0].y;
        EXPECT_EQ(active_drops(), 23);
        break;
      case 3:
        x = ambient.risers[0].x;
        y = ambient.risers[0].y;
        EXPECT_DOUBLE_EQ(ambient.swimmers[0].x, 146.88062091843238);
        EXPECT_DOUBLE_EQ(ambient.swimmers[0].speed, 0.909080084221572);
        break;
      case 4:
        x = ambient.flappers[0].x;
        y = ambient.flappers[0].y;
        EXPECT_DOUBLE_EQ(ambient.flappers[0].heading, 6.1385930112622);
        break;
      case 5: x = ambient.tumblers[0].x; y = ambient.tumblers[0].y; break;
      case 6:
        x = ambient.stems[0].x;
        y = ambient.stems[0].y;
        EXPECT_EQ(active_stems(), 25);
        EXPECT_DOUBLE_EQ(ambient.stems[0].scale, 0.4510409601730631);
        break;
      case 7: x = ambient.drifters[0].x; y = ambient.drifters[0].y; break;
      case 8:
        x = ambient.segments[34].x;
        y = ambient.segments[34].y;
        EXPECT_EQ(active_segments(), 30);
        EXPECT_EQ(active_blossoms(), 10);
        EXPECT_DOUBLE_EQ(ambient.segments[34].length, 72.22779176421457);
        break;
    }
    EXPECT_DOUBLE_EQ(x, run.x);
    EXPECT_DOUBLE_EQ(y, run.y);
    EXPECT_EQ(random_next(), run.next_output);
  }
}

TEST_F(Ambient, NumbersOutsideTheEffectsPaintAndMoveNothing) {
  const AmbientRecord before = ambient;
  const uint32_t next = [] {
    random_seed(7);
    return random_next();
  }();
  random_seed(7);
  for (int32_t e : {-2, 9, 100}) paint_ambient_effect(e);
  EXPECT_EQ(std::memcmp(&before, &ambient, sizeof ambient), 0);
  EXPECT_EQ(random_next(), next);
  EXPECT_TRUE(canvas_at_rest());
}

TEST_F(Ambient, DropsAreInMidFallRightAfterStartUp) {
  int32_t on_screen = 0;
  for (const Drop& d : ambient.drops) {
    if (d.active && d.y > 0 && d.y < 480 && d.x > 0 && d.x < 640) on_screen += 1;
  }
  EXPECT_GE(on_screen, 5);
}

TEST_F(Ambient, ASplittingDropSendsTwoHalvesApartIntoTheFirstFreeSlots) {
  for (Drop& d : ambient.drops) d = Drop{};
  ambient.drops[4] = Drop{320.0, 100.0, 0.0, 2.0, 0.5, 100.5, 1};
  ambient.ambient_frame = 1;  // not a frame on which a new drop starts
  paint_ambient_effect(2);
  const double vy = 2.0 + 1.0 / 30.0;
  EXPECT_FALSE(ambient.drops[4].active);
  EXPECT_EQ(active_drops(), 2);
  for (int32_t slot : {0, 1}) {
    const Drop& half = ambient.drops[slot];
    SCOPED_TRACE(slot);
    EXPECT_TRUE(half.active);
    EXPECT_DOUBLE_EQ(half.x, 320.0);
    EXPECT_DOUBLE_EQ(half.y, 100.0 + vy);
    EXPECT_DOUBLE_EQ(half.scale, 0.5 / std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(half.vx, (slot == 0 ? -1 : 1) * vy / 5.0);
    EXPECT_DOUBLE_EQ(half.vy, -1.0);
    EXPECT_GE(half.split_height, half.y + 120);
    EXPECT_LE(half.split_height, half.y + 360);
  }
}

TEST_F(Ambient, WanderersNeverLeaveTheBandAroundTheScreen) {
  // Each turns back once it is 40 pixels plus its size past an edge; within a frame or two
  // it is heading in again, so it never gets more than a couple of pixels further out.
  const double reach = 40.0 + 35.0 * 0.75 + 3.0;
  for (int32_t frame = 0; frame < 20000; ++frame) {
    paint_ambient_effect(1);
    advance_ambient_frame();
    for (const Wanderer& w : ambient.wanderers) {
      ASSERT_GT(w.x, -reach) << frame;
      ASSERT_LT(w.x, 640 + reach) << frame;
      ASSERT_GT(w.y, -reach) << frame;
      ASSERT_LT(w.y, 480 + reach) << frame;
    }
  }
}

TEST_F(Ambient, StemsStartOnTheFirstPaintedFrameThatIsAMultipleOfTwelve) {
  ambient.ambient_frame = 37;  // another effect has been showing since start-up
  paint_frames(6, 11);         // t = 37..47
  EXPECT_EQ(active_stems(), 0);
  paint_frames(6, 1);          // t = 48
  EXPECT_EQ(active_stems(), 1);
  const Stem& stem = ambient.stems[0];
  EXPECT_TRUE(stem.active);
  // It rises from the bottom edge, heading up within 45° of straight up.
  EXPECT_GT(stem.y, 300.0);
  EXPECT_GT(stem.heading, 5.0 * PI / 4.0 - 0.1);
  EXPECT_LT(stem.heading, 7.0 * PI / 4.0 + 0.1);
}

TEST_F(Ambient, ATreeRootsOnTheFirstPaintedFrameAndForksAfterSixtyFrames) {
  ambient.ambient_frame = 5;
  paint_frames(8, 1);
  ASSERT_EQ(active_segments(), 1);
  const Segment& root = ambient.segments[0];
  // Born at the foot of the screen, then sunk one pixel and grown once.
  EXPECT_DOUBLE_EQ(root.x, 320.0);
  EXPECT_DOUBLE_EQ(root.y, 481.0);
  EXPECT_DOUBLE_EQ(root.length, 1.0 + 3.63);
  EXPECT_DOUBLE_EQ(root.width, 1.0 + 0.5445);
  EXPECT_DOUBLE_EQ(root.angle, -PI / 2.0);
  EXPECT_EQ(root.age, 1);
  EXPECT_FALSE(root.branched);
  paint_frames(8, 59);  // ages 2..60: not past its branch age yet
  EXPECT_EQ(active_segments(), 1);
  paint_frames(8, 1);   // age 61 > 60: it forks into two trunks
  EXPECT_TRUE(ambient.segments[0].branched);
  EXPECT_EQ(active_segments(), 3);
  EXPECT_EQ(ambient.segments[1].kind, SEGMENT_TRUNK);
  EXPECT_EQ(ambient.segments[2].kind, SEGMENT_TRUNK);
}

TEST_F(Ambient, AReturningDrifterEntersFromTheTopOrTheLeft) {
  Drifter& d = ambient.drifters[3];
  d.y = 480 + 200 * d.scale + 1;  // just gone off the bottom
  paint_frames(7, 1);
  // Walked back along its course until off the top or left edge, then moved one step in.
  const double step = d.speed + 1e-9;
  EXPECT_TRUE(d.y + 200 * d.scale < step || d.x + 200 * d.scale < step) << d.x << ", " << d.y;
  EXPECT_LT(d.y, 480.0);
}

TEST(AmbientAngles, MidAndEaseGoTheShortWayRound) {
  using ambient_parts::ease_angle;
  using ambient_parts::mid_angle;
  const double deg = PI / 180.0;
  struct Case {
    double a, b, f, expected;  // degrees; f < 0 means mid_angle
  };
  const Case cases[] = {
      {10, 50, -1, 30},      {350, 30, -1, 10},    {30, 350, -1, 10},      {-90, 0, -1, 315},
      {170, -170, -1, 180},  {0, 90, 0.5, 45},     {350, 40, 0.5, 15},     {90, 271, 0.02, 86.42},
      {360, 270, 0.02, 358.2}, {0, 0, 0.7, 0},
  };
  for (const Case& c : cases) {
    const double got = c.f < 0 ? mid_angle(c.a * deg, c.b * deg) : ease_angle(c.a * deg, c.b * deg, c.f);
    SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b);
    EXPECT_GE(got, 0.0);
    EXPECT_LT(got, 2 * PI);
    EXPECT_NEAR(got / deg, c.expected, 1e-9);
  }
}

TEST_F(Ambient, TheTitleWheelsPaintAroundTheirHubAndRestTheFilter) {
  // A spoke: a white bar whose pivot is its bottom end, turning about the hub at (120, 400).
  const int32_t target = image_create(640, 480, 0);
  for (int32_t i = 0; i < MASK_SET_IMAGES; ++i) assets.back_mask[i] = make_filled_image(88, 186, 0, 0xFFFFFFFF);
  canvas_set_target(target);
  canvas_set_blend(BLEND_ADD, 255);
  paint_ambient_effect(-1);
  EXPECT_EQ(CANVAS.state.filter, FILTER_NEAREST);
  EXPECT_NE(pixel_at(target, 120, 400) & 0xFFFFFF, 0U);  // the hub
  EXPECT_EQ(pixel_at(target, 630, 10) & 0xFFFFFF, 0U);   // far from every spoke
  EXPECT_EQ(pixel_at(target, 630, 470) & 0xFFFFFF, 0U);
}

}  // namespace
