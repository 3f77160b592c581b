// The play screen as the player sees it, with the real artwork and fonts, compared pixel for
// pixel with golden images: the countdown, play on each board, pause and resume, the result
// plates, and the look of the gimmicks and effects.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/app_state.h"
#include "course/course_data.h"
#include "media/canvas.h"
#include "menu/course_start.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "render/compose_frame.h"
#include "render/render_state.h"
#include "save/system_save.h"
#include "support/golden.h"
#include "support/play_scenario.h"
#include "support/title_game.h"

namespace {

std::string fixture_course() {
  std::ifstream in(std::string(KELVANE_TEST_DATA_DIR) + "/render/screens.kvcs", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A game of the fixture course just started at level 0, seen by the headless game.
class PlayScreenGolden : public ::testing::Test {
 protected:
  PlayScreenGolden() : game_({{"screens.kvcs", fixture_course()}}) {}

  void SetUp() override {
    ASSERT_EQ(game_.start(), 1);
    select_course("crs/screens.kvcs");
    ASSERT_EQ(course.last_level, 0);
    play_state.level = 0;
    begin_course(7);
    // The drawing side's counters carry over from one game to the next, as in the game;
    // each picture starts from the same ones, whichever test ran before in this process.
    render.frame_counter = 0;
    render.cascade_gauge_width = render.cascade_sheen_phase = 0;
    for (PointPopup& popup : render.point_popups) popup = {};
  }

  static LevelBlock& level() { return course.level_blocks[0]; }
  static void turn_on(int32_t gimmick) { play_state.gimmick_active[gimmick] = 1; }

  // Half a game in: a stack with holes, a piece in the air, hold used, counters running.
  static void mid_game() {
    set_field({
        "....7.....",
        "...77.....",
        "3..7..1...",
        "33.2.11...",
        "632228166.",
        "6654461665",
        "4458888.55",
        "4488888.55",
    });
    place_piece(TYPE_T, 2, 14, 36);
    play_state.hold_piece = TYPE_I;
    play_state.next_queue[0] = TYPE_S;
    play_state.next_queue[1] = TYPE_L;
    play_state.next_queue[2] = TYPE_O;
    play_state.score = play_state.score_display = 12345;
    play_state.point = play_state.point_display = 6;
    play_state.t_time = 7321;
    play_state.l_time = 2210;
    play_state.t_tetrimino = play_state.l_tetrimino = 57;
    play_state.t_line = play_state.l_line = 23;
    play_state.t_tetris = 2;
    play_state.rank = 2;
    play_state.lock_timer = 18;
    app_state.scene_code = SCENE_ACTIVE_PIECE;
  }

  static void compose() {
    canvas_clear();
    compose_frame();
  }

  TitleGame game_;
};

TEST_F(PlayScreenGolden, CountdownFadingInAndAtReadyGo) {
  app_state.countdown_frames = 170;
  compose();
  EXPECT_TRUE(matches_golden("countdown_fade_in"));
  app_state.countdown_frames = 50;
  compose();
  EXPECT_TRUE(matches_golden("countdown_ready_go"));
}

TEST_F(PlayScreenGolden, PlayOnEachBoard) {
  mid_game();
  play_state.clear_kind = 4 | 8;  // a back-to-back tetris just scored
  play_state.gain_display_frames = 60;
  play_state.point_gain = 4;
  play_state.score_gain = 1200;
  const struct {
    int32_t board;
    const char* name;
  } boards[] = {{0, "play_board_none"}, {1, "play_board_simple"}, {2, "play_board_detail"}};
  for (const auto& b : boards) {
    set_setting_value(SETTING_BOARD, b.board);
    compose();
    EXPECT_TRUE(matches_golden(b.name));
  }
}

TEST_F(PlayScreenGolden, PausedAndResuming) {
  mid_game();
  app_state.pause_state = 2;
  compose();
  EXPECT_TRUE(matches_golden("paused"));
  app_state.pause_state = 100;
  compose();
  EXPECT_TRUE(matches_golden("resuming"));
}

TEST_F(PlayScreenGolden, GameOverAndClearPlates) {
  mid_game();
  app_state.scene_code = SCENE_GAME_OVER_WAIT;
  compose();
  EXPECT_TRUE(matches_golden("game_over"));
  app_state.scene_code = SCENE_GAME_CLEAR_WAIT;
  play_state.new_best_score = 1;
  compose();
  EXPECT_TRUE(matches_golden("course_clear"));
}

TEST_F(PlayScreenGolden, PressBothWays) {
  mid_game();
  level().press[0] = level().press[1] = 1;
  turn_on(GIMMICK_PRESS);
  compose();
  EXPECT_TRUE(matches_golden("press_both"));
}

TEST_F(PlayScreenGolden, UpsideDown) {
  mid_game();
  level().reverse[1] = level().reverse[2] = 1;
  turn_on(GIMMICK_REVERSE);
  compose();
  EXPECT_TRUE(matches_golden("reverse"));
}

TEST_F(PlayScreenGolden, BigPieceWithItsGhost) {
  mid_game();
  turn_on(GIMMICK_BIG);
  place_piece(TYPE_J, 0, 12, 31);
  compose();
  EXPECT_TRUE(matches_golden("big_ghost"));
}

TEST_F(PlayScreenGolden, Clones) {
  mid_game();
  const int32_t clone[5] = {1, 1, 0, 1, -100};
  std::copy(clone, clone + 5, level().clone);
  turn_on(GIMMICK_CLONE);
  play_state.t_time = 7322;  // an even frame: the copies show
  compose();
  EXPECT_TRUE(matches_golden("clone"));
}

TEST_F(PlayScreenGolden, AlternateHide) {
  mid_game();
  level().alternate_hide[0] = 2;
  level().alternate_hide[1] = 3;
  level().alternate_hide[2] = 4;
  level().obstacle_flag[GIMMICK_ALTERNATEHIDE] = 1;
  turn_on(GIMMICK_ALTERNATEHIDE);
  play_state.t_time = 7336;  // the markers' pulse at its brightest
  compose();
  EXPECT_TRUE(matches_golden("alternate_hide"));
}

TEST_F(PlayScreenGolden, Blackout) {
  mid_game();
  turn_on(GIMMICK_BLACKOUT);
  place_piece(TYPE_T, 2, 14, 40);  // just above the stack: its light shows some of it
  play_state.last_lock_x = 11;
  play_state.last_lock_y = 46;
  play_state.last_lock_type = TYPE_Z;
  compose();
  EXPECT_TRUE(matches_golden("blackout"));
}

TEST_F(PlayScreenGolden, Snow) {
  mid_game();
  const int32_t snow[16] = {8, 2, 0, 14, 3, 5, 0, 0, 0, 0, 3, 1, 40, 20, 1, 1};
  std::copy(snow, snow + 16, level().snow);
  turn_on(GIMMICK_SNOW);
  compose();
  EXPECT_TRUE(matches_golden("snow"));
}

TEST_F(PlayScreenGolden, CascadeArrowsDuringTheLineClear) {
  mid_game();
  // Row 17 has just been cleared under a cascade: arrows show where the blocks will fall.
  for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) play_state.field_cells[VISIBLE_TOP + 17][c] = CELL_EMPTY;
  play_state.last_clear_lines = 1;
  for (int32_t& row : play_state.cleared_rows) row = -1;
  play_state.cleared_rows[0] = play_state.lowest_cleared_row = VISIBLE_TOP + 17;
  level().cascade[0] = 3;
  turn_on(GIMMICK_CASCADE);
  app_state.scene_code = SCENE_LINE_CLEAR;
  compose();
  EXPECT_TRUE(matches_golden("cascade_arrows"));
}

TEST_F(PlayScreenGolden, ExplosionsMidAnimation) {
  mid_game();
  for (int32_t r = 18; r < 20; ++r) {
    for (int32_t c = 0; c < PLAY_COLS; ++c) {
      play_state.field_cells[VISIBLE_TOP + r][PLAY_LEFT + c] = CELL_EMPTY;
      play_state.explosion_cells[r][c] = {10 + (c > 4 ? c - 4 : 5 - c) / 2 - 2 * (r - 18), (r + c) % 8};
    }
  }
  app_state.scene_code = SCENE_LINE_CLEAR;
  compose();
  EXPECT_TRUE(matches_golden("explosions"));
}

}  // namespace
