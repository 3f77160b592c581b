// The field reset, the game-start reset and the small readers of the play state.
// Checks what a restart must not carry over and where walls and floor lie.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/app_state.h"
#include "course/course_data.h"
#include "media/random.h"
#include "play/play_state.h"

namespace {

// Every cell is first set to a nonzero value, so any cell that reset_field leaves untouched makes
// the check fail.
TEST(PlayState, ResetFieldWallsFloorAndEmptyPlayArea) {
  for (int32_t r = 0; r < FIELD_ROWS; ++r)
    for (int32_t c = 0; c < FIELD_COLS; ++c) play_state.field_cells[r][c] = 5;
  reset_field();
  int32_t empty = 0;
  for (int32_t r = 0; r < FIELD_ROWS; ++r) {
    for (int32_t c = 0; c < FIELD_COLS; ++c) {
      // The play area is columns 10..19 and rows 0..50. Every other cell, including row 51 (the
      // floor) and the side columns, must read -1.
      bool play_area = c >= 10 && c <= 19 && r <= 50;
      int32_t cell = play_state.field_cells[r][c];
      EXPECT_EQ(cell, play_area ? 0 : -1) << "row " << r << " column " << c;
      if (cell == 0) ++empty;
    }
  }
  // 10 columns times 51 rows (0..50) gives 510 empty cells.
  EXPECT_EQ(empty, 10 * 51);
}

// The visible window is rows 31..50 and columns 10..19. The cases test each edge from both sides,
// plus negative and far-off coordinates.
TEST(PlayState, VisibleIsTheTwentyByTenWindow) {
  struct Case {
    int32_t row, column;
    bool expected;
  } cases[] = {
      {31, 10, true},  {50, 19, true},  {40, 15, true},  {30, 10, false}, {51, 10, false},
      {31, 9, false},  {31, 20, false}, {0, 0, false},   {-1, 15, false}, {40, 100, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(visible(c.row, c.column), c.expected) << c.row << "," << c.column;
}

// A row or column outside the grid on either side reads as WALL instead of indexing the array.
// In-range cells return their stored value.
TEST(PlayState, FieldCellOutsideTheGridReadsAsWall) {
  reset_field();
  play_state.field_cells[40][12] = 3;
  EXPECT_EQ(field_cell(40, 12), 3);
  EXPECT_EQ(field_cell(40, 13), 0);
  EXPECT_EQ(field_cell(-1, 12), WALL);
  EXPECT_EQ(field_cell(60, 12), WALL);
  EXPECT_EQ(field_cell(40, -1), WALL);
  EXPECT_EQ(field_cell(40, 30), WALL);
}

// Many fields get non-default values before the reset, so each expectation below shows one thing
// reset_game_state clears or sets.
TEST(PlayState, GameStartResetLeavesNothingOfTheLastGame) {
  PlayState& p = play_state;
  // A game in full swing...
  p.level = 7;
  p.score = 12345;
  p.point = 80;
  p.t_time = 999;
  p.l_tetrimino = 40;
  p.t_line = 33;
  p.hold_piece = 3;
  p.hold_lock = 2;
  p.rank = 4;
  p.ren_chain = 5;
  p.b2b_chain = 2;
  p.tspin_flag = 1;
  p.cascade_gauge = 150.5;
  p.gimmick_active[4] = 1;
  p.gimmick_active[29] = 1;
  p.cell_hidden[3][4] = 1;
  p.cell_age[19][9] = 300;
  p.explosion_cells[0][0] = {12, 3};
  p.lock_flash[199] = {1, 2, 3};
  p.block_applied[99] = 1;
  p.spawn_expiry.head = 17;
  p.spawn_expiry.expiry[17] = 5000;
  p.line_expiry.expiry[3599] = 77;
  p.cleared_rows[0] = 50;
  p.new_best_score = 1;
  p.quake_x = 3;
  p.lift_rows = 2;
  p.field_cells[45][14] = 8;

  // The spawn_delay of level 7's block is expected to come back as are_timer, because the level
  // survives the reset.
  course.level_blocks[7].spawn_delay = 23;
  app_state.scene_code = 212;
  app_state.pause_state = 2;
  // The generator is seeded here so that the same draws can be replayed after the reset.
  random_seed(99U);
  reset_game_state();

  // ...leaves only the chosen level behind.
  EXPECT_EQ(p.level, 7);
  EXPECT_EQ(p.start_level_index, 7);
  EXPECT_EQ(p.are_timer, 23);  // the start level's ARE
  EXPECT_EQ(app_state.scene_code, 0);
  EXPECT_EQ(app_state.pause_state, 0);
  EXPECT_EQ(p.hold_piece, -1);
  EXPECT_EQ(p.rank, -1);
  for (int32_t row : p.cleared_rows) EXPECT_EQ(row, -1);
  EXPECT_EQ(p.score, 0);
  EXPECT_EQ(p.point, 0);
  EXPECT_EQ(p.t_time, 0);
  EXPECT_EQ(p.l_tetrimino, 0);
  EXPECT_EQ(p.t_line, 0);
  EXPECT_EQ(p.hold_lock, 0);
  EXPECT_EQ(p.ren_chain, 0);
  EXPECT_EQ(p.b2b_chain, 0);
  EXPECT_EQ(p.tspin_flag, 0);
  EXPECT_EQ(p.cascade_gauge, 0.0);
  EXPECT_EQ(p.gimmick_active[4], 0);
  EXPECT_EQ(p.gimmick_active[29], 0);
  EXPECT_EQ(p.cell_hidden[3][4], 0);
  EXPECT_EQ(p.cell_age[19][9], 0);
  EXPECT_EQ(p.explosion_cells[0][0].delay, 0);
  EXPECT_EQ(p.lock_flash[199].frames, 0);
  EXPECT_EQ(p.block_applied[99], 0);
  EXPECT_EQ(p.spawn_expiry.head, 0);
  EXPECT_EQ(p.spawn_expiry.expiry[17], 0);
  EXPECT_EQ(p.line_expiry.expiry[3599], 0);
  EXPECT_EQ(p.new_best_score, 0);
  EXPECT_EQ(p.quake_x, 0);
  EXPECT_EQ(p.lift_rows, 0);
  EXPECT_EQ(p.field_cells[45][14], 0);
  // Column 9 lies outside the play area. Reading WALL there shows the game-start reset also
  // rebuilds the field.
  EXPECT_EQ(p.field_cells[45][9], WALL);

  // The colour map and the random values are drawn in a fixed order from the generator.
  random_seed(99U);
  int32_t colours[7];
  for (int32_t i = 0; i < 6; ++i) colours[i] = random_int(6);
  colours[6] = random_int(7);
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(p.random_colour_map[i], colours[i]) << i;
  EXPECT_EQ(p.rand_game, random_int(9999));
  EXPECT_EQ(p.rand_level, random_int(9999));
  EXPECT_EQ(p.rand_line, random_int(9999));
  EXPECT_EQ(p.rand_tetrimino, random_int(9999));
  EXPECT_EQ(p.rand_frame, random_int(9999));
}

// push_rate moves head first and then writes t_time + 3600 at the new head. With t_time 10 that is
// 3610 at index 1, and index 0 stays 0. From RATE_RING_SIZE - 1 the head wraps to 0.
TEST(PlayState, RateRingPushAdvancesThenWritesAndWraps) {
  reset_game_state();
  play_state.t_time = 10;
  RateRing& ring = play_state.spawn_expiry;
  push_rate(ring);
  EXPECT_EQ(ring.head, 1);
  EXPECT_EQ(ring.expiry[1], 3610);
  EXPECT_EQ(ring.expiry[0], 0);
  ring.head = RATE_RING_SIZE - 1;
  push_rate(ring);
  EXPECT_EQ(ring.head, 0);
  EXPECT_EQ(ring.expiry[0], 3610);
}

TEST(PlayState, ConditionValues) {
  // The course is cleared so that only the values set below feed condition_value.
  course = {};
  reset_game_state();
  PlayState& p = play_state;
  p.level = 2;
  course.level_blocks[2].lock_delay = 17;
  p.t_line = 12;
  p.rand_frame = 4321;
  p.score = 1;
  course.course_max_score = 3;
  course.course_target_total = 0;
  p.t_time = 50;
  struct Case {
    int32_t code, expected;
  } cases[] = {
      {40, -1},       {-1, -1},          {1000, -1},
      {0, 2},         // LEVEL
      {13, 12},       // T-LINE
      {26, 17},       // LDT, from the current level block
      {39, 4321},     // RAND-FRAME
      {31, 333333},   // SCOREPPM: 1 / 3 per million, truncated
      {32, INT32_MIN},  // T-TIMEPPM with a course target total of 0
  };
  // Unknown codes such as 40, -1 and 1000 give -1. For SCOREPPM, a score of 1 against a maximum of
  // 3 gives 1000000 / 3 = 333333, truncated. For T-TIMEPPM, a target total of 0 yields INT32_MIN.
  for (const Case& c : cases) EXPECT_EQ(condition_value(c.code), c.expected) << c.code;
}

}  // namespace
