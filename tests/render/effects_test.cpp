// Play effects and gimmick overlays: explosion timing, lock flashes, cascade arrows, confetti,
// the blackout, the banners and the drop effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/assets.h"
#include "course/course_data.h"
#include "media/draw_shapes.h"
#include "media/fonts.h"
#include "render/course_text.h"
#include "render/effects.h"
#include "render_fixture.h"

namespace {

class EffectsTest : public RenderTest {};

TEST_F(EffectsTest, ClearedBlocksWaitThenPlayTenExplosionFrames) {
  play_state.explosion_cells[19][4] = {13, 2};
  compute_view_flags();
  const int32_t x = 240 + 4 * 16 + 8, y = 96 + 19 * 16 + 8;  // the cell's centre
  std::vector<uint32_t> seen;
  for (int32_t call = 0; call < 15; ++call) {
    canvas_clear();
    draw_explosions();
    seen.push_back(at(x, y));
  }
  for (int32_t call = 0; call < 3; ++call) EXPECT_EQ(seen[call], stand_in_colour('b', 2)) << call;
  for (int32_t frame = 0; frame < 10; ++frame) EXPECT_EQ(seen[3 + frame], stand_in_colour('x', frame * 8 + 2)) << frame;
  EXPECT_EQ(seen[13], 0xFF000000u);
  EXPECT_EQ(play_state.explosion_cells[19][4].delay, -2);  // runs on below zero
  // The explosion covers the 3 × 3 cells around the cleared one.
  canvas_clear();
  play_state.explosion_cells[19][4] = {5, 2};
  draw_explosions();
  EXPECT_EQ(count_colour(stand_in_colour('x', 5 * 8 + 2), 240 + 3 * 16, 96 + 18 * 16, 240 + 6 * 16, 96 + 21 * 16), 48 * 48);
}

TEST_F(EffectsTest, HiddenExplosionsStillRunDown) {
  level().hide_explosion = 1;
  play_state.explosion_cells[0][0] = {4, 1};
  draw_explosions();
  EXPECT_EQ(count_colour(0xFF000000u, 0, 0, 640, 480), 640 * 480);
  EXPECT_EQ(play_state.explosion_cells[0][0].delay, 3);
}

TEST_F(EffectsTest, OnlyTheFirstFlashMaxFlashesAreDrawn) {
  level().flash_time = 4;
  level().flash_max = 3;
  level().flash_intensity = 255;
  level().flash_fill = 1;
  level().flash_color[0] = level().flash_color[1] = level().flash_color[2] = 255;
  for (int32_t i = 0; i < 5; ++i) play_state.lock_flash[i] = {i, 19, 9};  // longer than the flash time
  compute_view_flags();
  draw_lock_flashes();
  EXPECT_EQ(count_colour(0xFFFFFFFFu, 240, 400, 400, 416), 3 * 16 * 16);
  EXPECT_EQ(play_state.lock_flash[0].frames, 3);  // cut to the flash time, then one frame gone
  EXPECT_EQ(play_state.lock_flash[3].frames, 0);
  EXPECT_EQ(play_state.lock_flash[4].frames, 0);

  level().flash_time = 0;  // no flash time: every entry is dropped undrawn
  canvas_clear();
  draw_lock_flashes();
  EXPECT_EQ(count_colour(0xFFFFFFFFu, 240, 400, 400, 416), 0);
  EXPECT_EQ(play_state.lock_flash[0].frames, 0);
}

TEST_F(EffectsTest, SnowSkipsItsLeadingSquares) {
  int32_t* s = level().snow;
  s[0] = 8;   // 8-pixel squares
  s[3] = 5;   // five in the chain
  s[2] = 2;   // the first two not drawn
  s[11] = 1;  // each one column right of the one before
  level().snow_color[0] = 255;
  compute_view_flags();
  draw_snow();
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(at(240 + 8 * i + 4, 96 + 4), i >= 2 ? 0xFFFF0000u : 0xFF000000u) << i;
  }
  EXPECT_EQ(count_colour(0xFFFF0000u, 0, 0, 640, 480), 3 * 64);
}

TEST_F(EffectsTest, SnowWrapsAtItsGridAndCarries) {
  int32_t* s = level().snow;
  s[0] = 16;
  s[3] = 3;
  s[10] = 1;   // each square one row lower
  s[12] = 2;   // two rows, then back to the top ...
  s[15] = 3;   // ... three columns further right
  s[6] = 1;    // the head starts in row 1
  level().snow_color[1] = 255;
  compute_view_flags();
  draw_snow();
  EXPECT_EQ(at(240 + 8, 96 + 16 + 8), 0xFF00FF00u);            // row 1, column 0
  EXPECT_EQ(at(240 + 3 * 16 + 8, 96 + 8), 0xFF00FF00u);        // wrapped: row 0, column 3
  EXPECT_EQ(at(240 + 3 * 16 + 8, 96 + 16 + 8), 0xFF00FF00u);  // row 1, column 3
  EXPECT_EQ(count_colour(0xFF00FF00u, 0, 0, 640, 480), 3 * 256);
}

TEST_F(EffectsTest, BlackoutLeavesOnlyTheBrighterLightOutsideControl) {
  int32_t* b = level().blackout;
  b[2] = b[3] = 20;  // radii
  b[4] = 255;        // the active piece's light
  b[5] = 0;          // the last locked piece's light: black, drawn first
  play_state.piece_x = 12;
  play_state.piece_y = 40;
  play_state.last_lock_x = 12;
  play_state.last_lock_y = 41;
  turn_on(GIMMICK_BLACKOUT);
  draw_box(0, 0, 640, 480, make_colour(200, 200, 200), 1);
  app_state.scene_code = SCENE_APPEARANCE;
  draw_blackout();
  const int32_t cx = 240 + 32, cy = 96 + 9 * 16;  // the active light's centre
  EXPECT_EQ(at(cx, cy), 0xFFC8C8C8u);
  EXPECT_EQ(at(cx, cy + 16), 0xFFC8C8C8u);  // inside both ovals: the bright one won
  EXPECT_EQ(at(300, 400), 0xFF000000u);     // the rest of the well is dark
  EXPECT_EQ(at(100, 100), 0xFFC8C8C8u);     // outside the well nothing changes
  EXPECT_TRUE(canvas_at_rest());
}

TEST_F(EffectsTest, LevelBannerBlinksAndTheWarningPulses) {
  course.course_header.font_face[0] = '\0';
  build_course_text();
  play_state.level_banner_frames = 100;
  std::string pattern;  // one character per drawn frame: '#' the banner shows, '.' not
  for (int32_t frame = 0; frame < 110; ++frame) {
    canvas_clear();
    draw_banners();
    pattern += count_colour(0xFF000000u, 0, 100, 640, 150) != 640 * 50 ? '#' : '.';
  }
  // Shown on the level's first frame, then five frames off and five on until 100 frames end.
  EXPECT_EQ(pattern.substr(0, 21), "#.....#####.....#####");
  EXPECT_EQ(pattern.substr(90, 20), "#.....####..........");
  EXPECT_EQ(std::count(pattern.begin(), pattern.end(), '#'), 50);
  EXPECT_EQ(play_state.level_banner_frames, -10);

  // The warning is invisible at the start of each 150-frame period and brightest halfway.
  play_state.warning_frames = 150;
  canvas_clear();
  draw_banners();
  EXPECT_EQ(count_colour(0xFF000000u, 0, 100, 640, 150), 640 * 50);
  play_state.warning_frames = 75;
  canvas_clear();
  draw_banners();
  EXPECT_GT(count_colour(0xFF000000u, 0, 100, 640, 150), 0);
  EXPECT_LT(count_colour(0xFF000000u, 0, 100, 640, 150), 640 * 50);
}

TEST_F(EffectsTest, CascadeArrowsMarkTheGapsDownToTheDepth) {
  // Column 0: a block at row 10, the cleared row 15 empty, blocks again from row 16.
  // Column 1: a block at row 2 over a gap down to the floor.
  play_state.field_cells[VISIBLE_TOP + 10][PLAY_LEFT] = 1;
  for (int32_t r = 16; r < 20; ++r) play_state.field_cells[VISIBLE_TOP + r][PLAY_LEFT] = 1;
  play_state.field_cells[VISIBLE_TOP + 2][PLAY_LEFT + 1] = 1;
  play_state.last_clear_lines = 1;
  play_state.lowest_cleared_row = VISIBLE_TOP + 15;
  for (int32_t& row : play_state.cleared_rows) row = -1;
  play_state.cleared_rows[0] = VISIBLE_TOP + 15;
  level().cascade[0] = 10;  // depth 25: the whole column
  compute_view_flags();
  draw_cascade_arrows();
  const uint32_t arrow = stand_in_colour('a', 0);
  EXPECT_EQ(count_colour(arrow, 240, 96 + 11 * 16, 256, 96 + 16 * 16), 16 * 5 * 16);  // rows 11..15
  EXPECT_EQ(at(248, 96 + 10 * 16 + 8), 0xFF000000u);
  EXPECT_EQ(count_colour(arrow, 256, 96 + 3 * 16, 272, 416), 16 * 17 * 16);  // rows 3..19
  EXPECT_EQ(count_colour(arrow, 272, 96, 400, 416), 0);
  EXPECT_TRUE(canvas_at_rest());
}

TEST_F(EffectsTest, DropEffectSpawnsAtItsRateAndNothingWhenOff) {
  int32_t* d = level().drop_effect;
  d[0] = 1;
  d[1] = 25000;  // two and a half particles a frame
  d[2] = 100;
  d[3] = 100;
  reset_drop_effect();
  draw_drop_effect();
  draw_drop_effect();
  int32_t active = 0;
  for (const DropParticle& p : render.drops) active += p.active;
  EXPECT_EQ(active, 5);
  EXPECT_EQ(render.drop_accumulator, 0);
  const DropParticle first = render.drops[0];
  d[0] = 9;  // no kind: nothing moves
  draw_drop_effect();
  EXPECT_EQ(render.drops[0].y, first.y);
  d[0] = -1;  // a random kind each frame
  for (int32_t i = 0; i < 40; ++i) draw_drop_effect();
  bool kinds[DROP_KINDS + 1] = {};
  for (const DropParticle& p : render.drops) {
    if (p.active) kinds[p.kind] = true;
  }
  int32_t distinct = 0;
  for (bool k : kinds) distinct += k;
  EXPECT_GE(distinct, 5);
  reset_drop_effect();
  active = 0;
  for (const DropParticle& p : render.drops) active += p.active;
  EXPECT_EQ(active, 0);
  EXPECT_TRUE(canvas_at_rest());
}

}  // namespace
