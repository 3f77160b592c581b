// The collision test against a plain scan of the grid, the drop distance, and turning: the
// three methods, the kick table's transition index, the shift search's preferences and the
// T-spin test.
#include <gtest/gtest.h>

#include <cstdint>

#include "media/random.h"
#include "play/play_state.h"
#include "play/shapes.h"
#include "support/play_scenario.h"

namespace {

// The same question as collides, asked the other way round: walk every grid cell and ask
// whether a piece cell lies on it; piece cells off the grid count as collisions.
bool naive_collides(int32_t type, int32_t rotation, int32_t x, int32_t y) {
  int32_t cells_on_grid = 0;
  for (int32_t row = 0; row < FIELD_ROWS; ++row) {
    for (int32_t column = 0; column < FIELD_COLS; ++column) {
      const int32_t r = row - y;
      const int32_t c = column - x;
      if (r < 0 || r > 3 || c < 0 || c > 3 || shape_cell(type, rotation, r, c) == 0) continue;
      ++cells_on_grid;
      if (play_state.field_cells[row][column] != 0) return true;
    }
  }
  return cells_on_grid < 4;  // every shape here has four cells
}

TEST(Shapes, CollisionMatchesAPlainScanOnRandomFields) {
  reset_play_scenario();
  random_seed(7U);
  int32_t hits = 0, misses = 0;
  for (int32_t trial = 0; trial < 40; ++trial) {
    reset_field();
    for (int32_t row = 20; row <= VISIBLE_BOTTOM; ++row)
      for (int32_t column = PLAY_LEFT; column <= PLAY_RIGHT; ++column)
        if (random_int(5) == 0) play_state.field_cells[row][column] = 1 + random_int(7);
    for (int32_t type = 0; type < TETRIMINO_COUNT; ++type) {
      for (int32_t rotation = 0; rotation < ROTATION_STATES; ++rotation) {
        for (int32_t i = 0; i < 20; ++i) {
          int32_t x = random_int(33) - 4;
          int32_t y = random_int(64) - 4;
          bool expected = naive_collides(type, rotation, x, y);
          ASSERT_EQ(collides(type, rotation, x, y, 0), expected)
              << "type " << type << " rotation " << rotation << " at " << x << "," << y;
          (expected ? hits : misses) += 1;
        }
      }
    }
  }
  // Both outcomes were exercised often.
  EXPECT_GT(hits, 1000);
  EXPECT_GT(misses, 1000);
}

TEST(Shapes, WallsAndFloorBlockEveryPieceAndThePlayAreaDoesNot) {
  reset_play_scenario();
  // The vertical i (column 2 of its box) in every column and row of the grid and a bit beyond.
  for (int32_t x = -4; x < FIELD_COLS + 2; ++x) {
    for (int32_t y = -2; y < FIELD_ROWS + 2; ++y) {
      const int32_t column = x + 2;
      const bool inside = column >= 10 && column <= 19 && y >= 0 && y + 3 <= 50;
      ASSERT_EQ(collides(TYPE_I, 1, x, y, 0), !inside) << x << "," << y;
    }
  }
}

TEST(Shapes, BigModeSamplesTheTopLeftCellOfEachSquare) {
  LevelBlock& block = reset_play_scenario();
  play_state.gimmick_active[GIMMICK_BIG] = 1;
  block.big[0] = 1;
  // The o's cell (0, 1) covers rows 40..41 and columns 14..15 with its box at (12, 40).
  struct Case {
    int32_t row, column, extra_rows;
    bool expected;
  } cases[] = {
      {40, 14, 0, true},   // the sampled corner
      {41, 15, 0, false},  // the rest of the square is not looked at
      {41, 14, 0, false},
      {42, 16, 0, true},   // cell (1, 2) samples (42, 16)
      {43, 16, 0, false},
      {44, 16, 1, true},   // one step lower: (1, 2) samples (44, 16)
      {42, 16, 1, true},   // ... and its row 0 now samples row 42
      {40, 14, 1, false},  // row 40 is no longer looked at
  };
  for (const Case& c : cases) {
    reset_field();
    play_state.field_cells[c.row][c.column] = 8;
    EXPECT_EQ(collides(TYPE_O, 0, 12, 40, c.extra_rows), c.expected)
        << c.row << "," << c.column << " extra " << c.extra_rows;
  }
  EXPECT_EQ(cell_scale(), 2);
  EXPECT_EQ(vertical_step(), 2);
  EXPECT_EQ(horizontal_step(), 1);
}

TEST(Shapes, DropDistance) {
  reset_play_scenario();
  struct Case {
    int32_t piece_y;
    int32_t stack_top;  // grid row of a full row; 51 = just the floor
    int32_t expected;
  } cases[] = {
      {48, 51, 1},   // t rows 48..49, one free row above the floor
      {49, 51, 0},   // resting on the floor
      {40, 45, 3},   // t rows 40..41 over a row at 45
      {43, 45, 0},   // resting on the stack
      {5, 51, 19},   // nothing below for more than 20 rows
      {25, 51, 19},  // exactly 24 free rows
      {30, 51, 19},  // 19 free rows
      {31, 51, 18},
  };
  for (const Case& c : cases) {
    reset_field();
    if (c.stack_top < 51)
      for (int32_t column = PLAY_LEFT; column <= PLAY_RIGHT; ++column)
        play_state.field_cells[c.stack_top][column] = 8;
    play_state.piece_type = TYPE_T;
    play_state.piece_rotation = 0;
    play_state.piece_x = 13;
    play_state.piece_y = c.piece_y;
    EXPECT_EQ(drop_distance(), c.expected) << "piece_y " << c.piece_y;
  }
}

TEST(Shapes, BoostZone) {
  struct Case {
    int32_t active, boost_row, piece_y;
    bool expected;
  } cases[] = {
      {1, 10, 40, true},    // the t's lowest row (box row 1) at grid 41 = visible row 10
      {1, 10, 39, false},
      {1, 19, 49, true},
      {0, 10, 40, false},   // the gimmick is off
      {1, INT32_MAX, 49, false},
      {1, INT32_MIN, 0, true},
  };
  for (const Case& c : cases) {
    LevelBlock& block = reset_play_scenario();
    play_state.gimmick_active[GIMMICK_BOOST] = c.active;
    block.boost[0] = c.boost_row;
    place_piece(TYPE_T, 0, 13, c.piece_y);
    EXPECT_EQ(in_boost_zone(), c.expected) << c.boost_row << " " << c.piece_y;
  }
}

TEST(Shapes, ATypeWithoutRotationMethodsNeverTurns) {
  LevelBlock& block = reset_play_scenario();
  block.rotation_type[TYPE_T] = 0;
  place_piece(TYPE_T, 0, 13, 40);
  play_state.tspin_flag = 1;
  play_state.tspin_mini_flag = 1;
  EXPECT_EQ(rotate(1), 0);
  EXPECT_EQ(rotate(-1), 0);
  EXPECT_EQ(play_state.piece_rotation, 0);
  EXPECT_EQ(play_state.tspin_flag, 0);
  EXPECT_EQ(play_state.tspin_mini_flag, 0);
}

TEST(Shapes, InPlaceTurnsAndRefusesWhenBlocked) {
  reset_play_scenario();
  place_piece(TYPE_T, 0, 13, 40);
  EXPECT_EQ(rotate(1), 1);
  EXPECT_EQ(play_state.piece_rotation, 1);
  EXPECT_EQ(rotate(1), 1);
  EXPECT_EQ(play_state.piece_rotation, 2);
  EXPECT_EQ(rotate(-1), 1);
  EXPECT_EQ(rotate(-1), 1);
  EXPECT_EQ(rotate(-1), 1);
  EXPECT_EQ(play_state.piece_rotation, 3);
  // Rotation 0 needs (40, 14) and (41, 15); block the second.
  play_state.field_cells[41][15] = 8;
  EXPECT_EQ(rotate(1), 0);
  EXPECT_EQ(play_state.piece_rotation, 3);
  EXPECT_EQ(play_state.piece_x, 13);
  EXPECT_EQ(play_state.piece_y, 40);
}

TEST(Shapes, AnAllZeroKickRowIsTheInPlaceTestSixteenTimes) {
  LevelBlock& block = reset_play_scenario();
  block.rotation_type[TYPE_T] = 4;  // kick table only; every row is zero
  place_piece(TYPE_T, 0, 13, 40);
  EXPECT_EQ(rotate(1), 1);
  EXPECT_EQ(play_state.piece_rotation, 1);
  EXPECT_EQ(play_state.piece_x, 13);
  EXPECT_EQ(play_state.piece_y, 40);
  play_state.field_cells[41][13] = 8;  // rotation 2 needs (41, 13)
  EXPECT_EQ(rotate(1), 0);
  EXPECT_EQ(play_state.piece_rotation, 1);
  EXPECT_EQ(play_state.piece_x, 13);
}

TEST(Shapes, KickTableRowIsChosenByTheTransition) {
  LevelBlock& block = reset_play_scenario();
  block.rotation_type[TYPE_J] = 4;
  // Each of j's eight rows moves the piece by a different number of columns: row l by l - 4.
  for (int32_t line = 0; line < 8; ++line)
    course.course_header.rotation_offsets[0][TYPE_J * 8 + line][0][0] = line - 4;
  struct Case {
    int32_t from, direction, expected_line;
  } cases[] = {
      {0, -1, 0}, {1, -1, 1}, {2, -1, 2}, {3, -1, 3},
      {0, 1, 4},  {1, 1, 5},  {2, 1, 6},  {3, 1, 7},
  };
  for (const Case& c : cases) {
    place_piece(TYPE_J, c.from, 14, 40);
    ASSERT_EQ(rotate(c.direction), 1);
    EXPECT_EQ(play_state.piece_x, 14 + c.expected_line - 4) << c.from << " " << c.direction;
    EXPECT_EQ(play_state.piece_rotation, (c.from + 4 + c.direction) % 4);
  }
}

TEST(Shapes, KickTableTakesTheFirstTestThatFitsScaledByTheSteps) {
  LevelBlock& block = reset_play_scenario();
  block.rotation_type[TYPE_T] = 4;
  int32_t(*tests)[2] = course.course_header.rotation_offsets[0][TYPE_T * 8 + 4];
  tests[0][0] = 0, tests[0][1] = 0;
  tests[1][0] = -1, tests[1][1] = 0;
  tests[2][0] = 1, tests[2][1] = 0;
  place_piece(TYPE_T, 0, 13, 40);
  play_state.field_cells[42][14] = 8;  // blocks rotation 1 in place and one column left
  play_state.field_cells[42][13] = 8;
  ASSERT_EQ(rotate(1), 1);
  EXPECT_EQ(play_state.piece_x, 14);
  EXPECT_EQ(play_state.piece_y, 40);

  // In big mode with horizontal steps of 2 the same row moves two columns.
  reset_field();
  play_state.gimmick_active[GIMMICK_BIG] = 1;
  block.big[1] = 1;
  place_piece(TYPE_T, 0, 12, 30);
  play_state.field_cells[34][14] = 8;  // the sample of rotation 1's cell (2, 1) in place
  ASSERT_EQ(rotate(1), 1);
  EXPECT_EQ(play_state.piece_x, 10);  // test 1: one shape cell left = 2 columns
}

TEST(Shapes, ADownwardKickRestartsGravityAndLockDelay) {
  LevelBlock& block = reset_play_scenario();
  block.rotation_type[TYPE_T] = 4;
  struct Case {
    int32_t dy;
    bool resets;
  } cases[] = {{1, true}, {0, false}, {-1, false}};
  for (const Case& c : cases) {
    int32_t(*tests)[2] = course.course_header.rotation_offsets[0][TYPE_T * 8 + 4];
    tests[0][1] = c.dy;
    place_piece(TYPE_T, 0, 13, 40);
    play_state.gravity_counter = 5;
    play_state.lock_timer = 3;
    play_state.ground_down_frames = 4;
    ASSERT_EQ(rotate(1), 1);
    EXPECT_EQ(play_state.piece_y, 40 + c.dy);
    EXPECT_EQ(play_state.gravity_counter, c.resets ? 60 : 5) << c.dy;
    EXPECT_EQ(play_state.lock_timer, c.resets ? 30 : 3) << c.dy;
    EXPECT_EQ(play_state.ground_down_frames, c.resets ? 0 : 4) << c.dy;
  }
}

TEST(Shapes, ShiftSearchPrefersWhatThePlayerHolds) {
  LevelBlock& block = reset_play_scenario();
  block.rotation_type[TYPE_T] = 2;  // shift search only
  block.auto_shift_delay = 10;
  // With (42, 14) taken, the t's turn out of rotation 0 at (13, 40) cannot stay in place but
  // may move one column either way (and two columns left).
  struct Case {
    int32_t left, right, direction, expected_dx;
  } cases[] = {
      {1, 0, 1, -1},    // left pressed
      {10, 0, 1, -1},   // left held for the auto-shift delay
      {5, 0, 1, 1},     // left held, not yet repeating: the clockwise order
      {0, 1, -1, 1},    // right pressed, even for a counter-clockwise turn
      {0, 12, -1, 1},
      {0, 0, 1, 1},     // nothing held: clockwise prefers right
      {0, 0, -1, -1},   // counter-clockwise prefers left
      {1, 1, 1, 1},     // both held: by direction
      {1, 1, -1, -1},
  };
  for (const Case& c : cases) {
    reset_field();
    play_state.field_cells[42][14] = 8;
    place_piece(TYPE_T, 0, 13, 40);
    play_state.input.left = c.left;
    play_state.input.right = c.right;
    ASSERT_EQ(rotate(c.direction), 1);
    EXPECT_EQ(play_state.piece_x - 13, c.expected_dx)
        << "L " << c.left << " R " << c.right << " dir " << c.direction;
    EXPECT_EQ(play_state.piece_y, 40);
  }
}

TEST(Shapes, ShiftSearchMovesDownAndRestartsTheTimers) {
  LevelBlock& block = reset_play_scenario();
  block.rotation_type[TYPE_I] = 2;
  // A flat i at rows 40..: its cells are row 41, columns 13..16. Standing up needs four free
  // rows in a column it shares; the rows above are blocked so only one row lower works.
  place_piece(TYPE_I, 0, 13, 40);
  for (int32_t column = 13; column <= 16; ++column) play_state.field_cells[40][column] = 8;
  play_state.gravity_counter = 7;
  play_state.lock_timer = 2;
  ASSERT_EQ(rotate(1), 1);
  EXPECT_EQ(play_state.piece_rotation, 1);
  EXPECT_EQ(play_state.piece_x, 13);
  EXPECT_EQ(play_state.piece_y, 41);
  EXPECT_EQ(play_state.gravity_counter, 60);
  EXPECT_EQ(play_state.lock_timer, 30);
}

TEST(Shapes, ShiftSearchRefusesAFreeSpotThatSharesNoCell) {
  LevelBlock& block = reset_play_scenario();
  block.rotation_type[TYPE_I] = 2;
  // Flat i: row 41, columns 13..16. Row 43 blocked under all four columns, so every standing
  // place that still touches the flat i collides; two columns right is free but disconnected.
  place_piece(TYPE_I, 0, 13, 40);
  for (int32_t column = 13; column <= 16; ++column) play_state.field_cells[43][column] = 8;
  ASSERT_FALSE(collides(TYPE_I, 1, 15, 40, 0));  // the disconnected spot is free
  EXPECT_EQ(rotate(1), 0);
  EXPECT_EQ(play_state.piece_rotation, 0);
  EXPECT_EQ(play_state.piece_x, 13);
  EXPECT_EQ(play_state.piece_y, 40);
}

TEST(Shapes, MethodsAreTriedInOrder) {
  LevelBlock& block = reset_play_scenario();
  block.rotation_type[TYPE_T] = 1 | 2 | 4;
  course.course_header.rotation_offsets[0][TYPE_T * 8 + 4][0][0] = 3;
  // In place works: neither the search nor the kick moves it.
  place_piece(TYPE_T, 0, 13, 40);
  ASSERT_EQ(rotate(1), 1);
  EXPECT_EQ(play_state.piece_x, 13);
  // In place blocked: the search wins over the kick (a shift of 1, not 3).
  place_piece(TYPE_T, 0, 13, 40);
  play_state.field_cells[42][14] = 8;
  ASSERT_EQ(rotate(1), 1);
  EXPECT_EQ(play_state.piece_x, 14);
  // Search disabled: the kick.
  block.rotation_type[TYPE_T] = 1 | 4;
  place_piece(TYPE_T, 0, 13, 40);
  ASSERT_EQ(rotate(1), 1);
  EXPECT_EQ(play_state.piece_x, 16);
}

TEST(Shapes, ReverseSwapsTheTurnAndAnInitialRotationSwallowsOneTurn) {
  LevelBlock& block = reset_play_scenario();
  place_piece(TYPE_T, 0, 13, 40);
  play_state.gimmick_active[GIMMICK_REVERSE] = 1;
  block.reverse[0] = 0;  // the gimmick without its first value swaps nothing
  ASSERT_EQ(rotate(1), 1);
  EXPECT_EQ(play_state.piece_rotation, 1);
  block.reverse[0] = 1;
  ASSERT_EQ(rotate(1), 1);
  EXPECT_EQ(play_state.piece_rotation, 0);
  ASSERT_EQ(rotate(-1), 1);
  EXPECT_EQ(play_state.piece_rotation, 1);

  play_state.irs_applied = 1;
  play_state.tspin_flag = 1;
  EXPECT_EQ(rotate(1), 0);
  EXPECT_EQ(play_state.piece_rotation, 1);
  EXPECT_EQ(play_state.irs_applied, 0);
  EXPECT_EQ(play_state.tspin_flag, 1);  // a swallowed turn runs no T-spin test
}

TEST(Shapes, TSpinTestCountsCornersAndTheMiniPoint) {
  // The t sits in rotation 1 one row above its slot at (13, 40) and kicks down into it in
  // rotation 0 (a counter-clockwise turn). Corners of the slot: (40,13) (40,15) (42,13)
  // (42,15); the mini point of rotation 0 is (42, 14).
  struct Case {
    const char* name;
    bool corner_top_left, corner_top_right, corner_bottom_left, corner_bottom_right, mini;
    int32_t tspin_type, min_corners, mini_enabled;
    int32_t expected_tspin, expected_mini;
  } cases[] = {
      {"three corners, mini point taken", true, false, true, true, true, TYPE_T, 3, 1, 1, 1},
      {"three corners, mini point free", true, false, true, true, false, TYPE_T, 3, 1, 1, 0},
      {"mini test switched off", true, false, true, true, true, TYPE_T, 3, 0, 1, 0},
      {"two corners", false, false, true, true, true, TYPE_T, 3, 1, 0, 0},
      {"three corners, four needed", true, false, true, true, true, TYPE_T, 4, 1, 0, 0},
      {"two corners are enough", false, false, true, true, false, TYPE_T, 2, 1, 1, 0},
      {"another type spins", true, false, true, true, true, TYPE_J, 3, 1, 0, 0},
  };
  for (const Case& c : cases) {
    LevelBlock& block = reset_play_scenario();
    block.rotation_type[TYPE_T] = 4;
    int32_t(*tests)[2] = course.course_header.rotation_offsets[0][TYPE_T * 8 + 1];
    tests[0][1] = 1;  // the only test: one row down
    int32_t* info = course.course_header.shape_tspin_info[0];
    info[0] = c.tspin_type;
    info[1] = c.min_corners;
    info[2] = c.mini_enabled;
    play_state.field_cells[40][13] = c.corner_top_left ? 8 : 0;
    play_state.field_cells[40][15] = c.corner_top_right ? 8 : 0;
    play_state.field_cells[42][13] = c.corner_bottom_left ? 8 : 0;
    play_state.field_cells[42][15] = c.corner_bottom_right ? 8 : 0;
    play_state.field_cells[42][14] = c.mini ? 8 : 0;
    place_piece(TYPE_T, 1, 13, 39);
    ASSERT_EQ(rotate(-1), 1) << c.name;
    EXPECT_EQ(play_state.piece_y, 40) << c.name;
    EXPECT_EQ(play_state.tspin_flag, c.expected_tspin) << c.name;
    EXPECT_EQ(play_state.tspin_mini_flag, c.expected_mini) << c.name;
  }
}

TEST(Shapes, TSpinCornersCountWallsAndFloorAndAFailedTurnClearsTheFlags) {
  reset_play_scenario();
  // The t turns into rotation 0 flat on the floor (rows 49..50): both lower corners of its box
  // and its mini point are floor; one more corner is a block. Rotation 3 at (13, 48) is
  // blocked in place by that block and kicks one row down.
  play_state.field_cells[49][15] = 8;
  course.level_blocks[0].rotation_type[TYPE_T] = 4;
  course.course_header.rotation_offsets[0][TYPE_T * 8 + 4 + 3][1][1] = 1;
  place_piece(TYPE_T, 3, 13, 48);
  ASSERT_EQ(rotate(1), 1);
  EXPECT_EQ(play_state.piece_y, 49);
  EXPECT_EQ(play_state.tspin_flag, 1);
  EXPECT_EQ(play_state.tspin_mini_flag, 1);  // the mini point (51, 14) is floor

  // A turn that fails clears both flags.
  place_piece(TYPE_T, 3, 13, 48);
  play_state.field_cells[50][13] = 8;  // the kicked place is taken now too
  play_state.tspin_flag = 1;
  play_state.tspin_mini_flag = 1;
  EXPECT_EQ(rotate(1), 0);
  EXPECT_EQ(play_state.piece_rotation, 3);
  EXPECT_EQ(play_state.tspin_flag, 0);
  EXPECT_EQ(play_state.tspin_mini_flag, 0);
}

}  // namespace
