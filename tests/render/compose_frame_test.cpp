// Composing whole frames: #DARK leaving only the course's layers, the frame counter on every
// screen, and the rule that drawing never changes the game: a game drawn every frame plays out
// exactly like the same game never drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "render/compose_frame.h"
#include "render/effects.h"
#include "render/panel.h"
#include "render_fixture.h"
#include "support/play_game.h"
#include "support/rules_state.h"
#include "support/temp_folder.h"

namespace {

class ComposeTest : public RenderTest {
 protected:
  // A few rows of stack, a piece in the air, a pop-up and explosions on their way.
  static void busy_well() {
    set_field({"...1......", "2233.44.55", "6677788.12"});
    place_piece(TYPE_T, 0, 13, 33);
    play_state.explosion_cells[19][3] = {8, 4};
    play_state.lock_flash[0] = {2, 18, 3};
  }
};

// #DARK leaves out every group it names; the previews and ghosts answer to #HIDENEXT and
// #HIDEGHOST instead.
TEST_F(ComposeTest, DarkWithEveryValueLeavesOnlyTheCourseLayers) {
  set_setting_value(SETTING_BOARD, BOARD_DETAIL);
  assets.img_frame = make_filled_image(640, 480, 1, 0x80404040u);
  level().flash_time = level().flash_max = level().flash_intensity = 10;
  busy_well();
  compose_frame();
  EXPECT_LT(count_colour(0xFF000000u, 0, 0, 640, 480), 640 * 480 / 2);  // plenty shows without it

  for (int32_t& v : level().dark) v = 1;
  for (int32_t& v : level().hide_next) v = 1;
  for (int32_t& v : level().hide_ghost) v = 1;
  play_state.gimmick_active[GIMMICK_DARK] = 1;
  canvas_clear();
  compose_frame();
  EXPECT_EQ(count_colour(0xFF000000u, 0, 0, 640, 480), 640 * 480);
  EXPECT_TRUE(canvas_at_rest());
}

TEST_F(ComposeTest, FrameCounterAdvancesOnEveryScreen) {
  const int32_t scenes[] = {0, 10, 20, 30, 100, SCENE_ACTIVE_PIECE, SCENE_GAME_OVER_WAIT, 300, 365, 402, 500, 999};
  int32_t expected = 0;
  for (int32_t scene : scenes) {
    app_state.scene_code = scene;
    compose_frame();
    EXPECT_EQ(render.frame_counter, ++expected) << scene;
    EXPECT_TRUE(canvas_at_rest()) << scene;
  }
}

TEST_F(ComposeTest, PauseMenuHidesTheWellAndTheResumeCountdownDarkensIt) {
  busy_well();
  level().pause_bright[0] = level().pause_bright[1] = level().pause_bright[2] = 128;
  const CellRect piece = well_cell_rect(34, 13, 1);  // a cell of the t's lower row
  compose_frame();
  EXPECT_EQ(at(piece.x1 + 4, piece.y1 + 4), stand_in_colour('b', 0));
  // The well is black; with the menu open (2 to 4) its three plates cover the rows 144 to 240.
  for (int32_t paused : {1, 2, 4, 59}) {
    canvas_clear();
    app_state.pause_state = paused;
    compose_frame();
    const bool menu = paused >= 2 && paused <= 4;
    EXPECT_EQ(count_colour(0xFF000000u, 240, 96, 400, 144), 160 * 48) << paused;
    EXPECT_EQ(count_colour(0xFF000000u, 240, 240, 400, 416), 160 * 176) << paused;
    EXPECT_EQ(count_colour(0xFF000000u, 240, 144, 400, 240) == 160 * 96, !menu) << paused;
  }
  canvas_clear();
  app_state.pause_state = 60;
  compose_frame();
  const uint32_t dim = at(piece.x1 + 4, piece.y1 + 4);
  EXPECT_NE(dim, 0xFF000000u);
  EXPECT_LT(dim & 0xFF, stand_in_colour('b', 0) & 0xFF);  // darker than the block
}

// Every piece a domino lying in the top row of its box: shifted to the wall and then 0, 2, 4,
// 6 or 8 columns right, five of them fill a row, so the game clears a line every five pieces.
void use_dominoes() {
  CourseHeader& h = course.course_header;
  for (int32_t t = 0; t < TETRIMINO_COUNT; ++t) {
    for (int32_t r = 0; r < ROTATION_STATES; ++r) {
      for (auto& row : h.shape_cells[0][t][r]) {
        for (int32_t& cell : row) cell = 0;
      }
      h.shape_cells[0][t][r][0][0] = h.shape_cells[0][t][r][0][1] = 1;
      h.shape_bottom_row[0][t][r] = 0;
    }
  }
}

// The held actions that place piece p: four taps to the left wall, 2·(p mod 5) taps right,
// then a hard drop.
std::vector<std::string> placing(int32_t p) {
  std::vector<std::string> steps;
  for (int32_t i = 0; i < 4; ++i) steps.insert(steps.end(), {"left", ""});
  for (int32_t i = 0; i < 2 * (p % 5); ++i) steps.insert(steps.end(), {"right", ""});
  steps.push_back("hard");
  return steps;
}

TEST(ComposeRules, AGameDrawnEveryFrameEndsLikeTheSameGameNeverDrawn) {
  constexpr int32_t FRAMES = 3000;
  std::unique_ptr<PlayState> undrawn;
  for (const bool draw : {false, true}) {
    SCOPED_TRACE(draw ? "drawn" : "not drawn");
    TempFolder dir;
    LevelBlock& lb = reset_play_scenario();
    use_dominoes();
    lb.point_max = 8;
    lb.line_clear_point[1] = 1;
    lb.line_clear_delay = 12;
    lb.flash_time = lb.flash_max = lb.flash_intensity = 20;
    // The drawing-only gimmicks that draw the most.
    const int32_t drop[4] = {-1, 30000, 100, 150};
    std::copy(drop, drop + 4, lb.drop_effect);
    const int32_t snow[16] = {8, 1, 0, 10, 2, 3, 0, 0, 0, 0, 1, 1, 40, 20, 1, 1};
    std::copy(snow, snow + 16, lb.snow);
    lb.clone[0] = lb.clone[1] = 1;
    lb.blackout[2] = lb.blackout[3] = 30;
    lb.blackout[4] = 255;
    const int32_t drawn_gimmicks[] = {GIMMICK_DROPEFFECT, GIMMICK_SNOW, GIMMICK_CLONE, GIMMICK_BLACKOUT};
    for (int32_t k : drawn_gimmicks) lb.first_obstacle[k] = 1;
    start_game(dir, 11);
    for (int32_t k : drawn_gimmicks) play_state.gimmick_active[k] = 1;
    reset_render_state();
    reset_drop_effect();
    int32_t piece = 0;
    size_t step = 0;
    std::vector<std::string> steps = placing(piece);
    for (int32_t f = 0; f < FRAMES && app_state.scene_code / 10 < 22; ++f) {
      if (app_state.scene_code != SCENE_ACTIVE_PIECE) {
        play_one();
      } else {
        play_one(steps[step]);
        if (++step == steps.size()) {
          steps = placing(++piece);
          step = 0;
        }
      }
      if (draw) {
        canvas_clear();
        compose_frame();
        ASSERT_TRUE(canvas_at_rest()) << f;
      }
    }
    EXPECT_GE(play_state.t_line, 10);  // the game cleared lines, so every effect ran
    for (int32_t k : drawn_gimmicks) EXPECT_EQ(play_state.gimmick_active[k], 1) << k;
    if (!draw) {
      undrawn = std::make_unique<PlayState>(play_state);
    } else {
      EXPECT_TRUE(same_rules_state(*undrawn, play_state));
      EXPECT_EQ(undrawn->t_time, play_state.t_time);
      EXPECT_EQ(undrawn->score, play_state.score);
    }
  }
}

}  // namespace
