// Locking and collapsing: placement with the special piece's cascade block, overlays and
// lock flashes, full rows with their explosion spread, the three collapses with a cascade
// chain step, and the cascade gauge's additions and payout.
#include <gtest/gtest.h>

#include <vector>

#include "sound/sound_requests.h"
#include "play/locking.h"
#include "play/piece_order.h"
#include "play/play_state.h"
#include "save/save_mask.h"
#include "save/system_save.h"
#include "support/play_scenario.h"

namespace {

class Locking : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_play_scenario();
    make_save_mask();
    reset_system_save();  // CASCADE on
    for (int32_t& row : play_state.cleared_rows) row = -1;
  }
};

std::vector<int32_t> explosion_delays(int32_t visible_row) {
  std::vector<int32_t> delays;
  for (const ExplosionCell& cell : play_state.explosion_cells[visible_row]) delays.push_back(cell.delay);
  return delays;
}

TEST_F(Locking, FullRowsAreFoundWithTheExplosionSpreadingFromThePiece) {
  struct Case {
    const char* name;
    int32_t type, rotation, x, y;
    std::vector<const char*> field;
    int32_t rows;
    std::vector<int32_t> delays;  // of visible row 19
  };
  const Case cases[] = {
      {"i flat in a four-wide gap", TYPE_I, 0, 13, 49, {"888....888"}, 1,
       {12, 11, 11, 10, 10, 10, 10, 11, 11, 12}},
      {"t pointing up at the left wall", TYPE_T, 0, 10, 49, {"8.88888888", "...8888888"}, 2,
       {10, 10, 10, 11, 11, 12, 12, 13, 13, 14}},
      {"no full row", TYPE_O, 0, 10, 49, {"..........", ".........."}, 0,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.field.size() == 1) set_field({c.field[0]});
    if (c.field.size() == 2) set_field({c.field[0], c.field[1]});
    play_state.explosion_cells[19][0] = {};
    for (auto& cell : play_state.explosion_cells[19]) cell = {};
    place_piece(c.type, c.rotation, c.x, c.y);
    EXPECT_EQ(lock_piece(), c.rows);
    EXPECT_EQ(explosion_delays(19), c.delays);
    for (int32_t i = 0; i < c.rows; ++i) EXPECT_EQ(play_state.cleared_rows[i], 50 - i);
    EXPECT_EQ(play_state.cleared_rows[c.rows], -1);
    EXPECT_EQ(play_state.last_lock_type, c.type);
    EXPECT_EQ(sound_requests.se_request[7], 1);  // lockdown
  }
  // Colours follow the cells' codes.
  EXPECT_EQ(play_state.explosion_cells[19][0].colour, 0);
}

TEST_F(Locking, BigPiecesNeverWriteIntoTheWallsOrTheFloor) {
  // With one-cell steps a big piece is tested at the top-left cell of each square only, so
  // its squares may reach into the right wall or the floor; locking keeps those solid.
  play_state.gimmick_active[GIMMICK_BIG] = 1;
  for (int32_t type = 0; type < 7; ++type) {
    for (int32_t x = 12; x <= 20; ++x) {
      for (int32_t y = 44; y <= 52; ++y) {
        SCOPED_TRACE(testing::Message() << "type " << type << " at " << x << "," << y);
        reset_field();
        place_piece(type, 0, x, y);
        lock_piece();
        int32_t placed = 0;
        for (int32_t row = 0; row < FIELD_ROWS; ++row) {
          for (int32_t column = 0; column < FIELD_COLS; ++column) {
            const bool play_cell = row < FLOOR_TOP && column >= PLAY_LEFT && column <= PLAY_RIGHT;
            const int32_t code = play_state.field_cells[row][column];
            if (!play_cell) {
              ASSERT_EQ(code, -1) << "row " << row << " column " << column;
            } else if (code > 0) {
              ++placed;
            }
          }
        }
        EXPECT_LE(placed, 16);
      }
    }
  }
}

TEST_F(Locking, LockedCellsGetOverlaysAndFlashes) {
  LevelBlock& lb = course.level_blocks[0];
  lb.flash_time = 12;
  struct Case {
    const char* name;
    int32_t flash_max;
    int32_t busy[3];  // frames left in entries 0..2 before the lock
    int32_t cell_in_entry[3];  // which locked cell (0..3, -1 none) each entry holds after it
  };
  const Case cases[] = {
      {"free entries in order", 200, {0, 0, 0}, {0, 1, 2}},
      {"busy entries: the one closest to done", 2, {5, 3, 0}, {3, 0, -1}},
      {"no entries allowed: the first", 0, {5, 3, 0}, {3, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    course.level_blocks[0].flash_time = 12;
    course.level_blocks[0].flash_max = c.flash_max;
    play_state.gimmick_active[GIMMICK_SUDDENAPPEAR] = 1;
    for (int32_t i = 0; i < 3; ++i) play_state.lock_flash[i] = {-1, -1, c.busy[i]};
    place_piece(TYPE_I, 0, 13, 49);  // cells (visible row 19, columns 3..6)
    play_state.cell_age[19][4] = 77;
    lock_piece();
    for (int32_t i = 0; i < 3; ++i) {
      const LockFlash& f = play_state.lock_flash[i];
      if (c.cell_in_entry[i] < 0) {
        EXPECT_EQ(f.frames, c.busy[i]) << i;
        continue;
      }
      EXPECT_EQ(f.column, 3 + c.cell_in_entry[i]) << i;
      EXPECT_EQ(f.row, 19) << i;
      EXPECT_EQ(f.frames, 12) << i;
    }
    for (int32_t column = 3; column <= 6; ++column) {
      EXPECT_EQ(play_state.cell_hidden[19][column], 1);
      EXPECT_EQ(play_state.cell_age[19][column], 0);
    }
  }
}

TEST_F(Locking, TheSpecialPieceLeavesOneCascadeBlock) {
  for (int32_t big : {0, 1}) {
    SCOPED_TRACE(big);
    SetUp();
    course.course_header.shape_cells[0][TYPE_T][0][1][1] = 2;  // the t's centre
    play_state.gimmick_active[GIMMICK_BIG] = big;
    play_state.special_piece_countdown = 1;
    place_piece(TYPE_T, 0, 10, 40);
    lock_piece();
    int32_t cascade = 0, normal = 0;
    for (int32_t r = 0; r < FLOOR_TOP; ++r) {
      for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) {
        cascade += play_state.field_cells[r][c] == TYPE_T + 9 ? 1 : 0;
        normal += play_state.field_cells[r][c] == TYPE_T + 1 ? 1 : 0;
      }
    }
    EXPECT_EQ(cascade, 1);
    EXPECT_EQ(normal, big ? 15 : 3);
    EXPECT_EQ(play_state.field_cells[big ? 42 : 41][big ? 12 : 11], TYPE_T + 9);
    EXPECT_EQ(play_state.special_piece_countdown, 0);
  }
}

TEST_F(Locking, ClearingNotesCascadeAndLevelUpBlocks) {
  set_field({"1111111111", "2222292222", "333333333\x11"});
  // \x11 is not a digit: set the level-up block by hand.
  play_state.field_cells[50][19] = 17;
  play_state.cleared_rows[0] = 48;
  play_state.cleared_rows[1] = 50;
  EXPECT_EQ(clear_rows(2), 2);
  EXPECT_EQ(play_state.cascade_block_cleared, 0);
  EXPECT_EQ(play_state.levelup_block_cleared, 1);
  EXPECT_EQ(play_state.lowest_cleared_row, 50);
  EXPECT_EQ(field_text().substr(17 * 11), "..........\n2222292222\n..........\n");  // 49 not listed
}

TEST_F(Locking, NormalCollapseRemovesEveryEmptyVisibleRow) {
  set_field({"...1......", "..........", "..2.......", "..........", "...3......", ".........."});
  play_state.field_cells[0][10] = 5;  // the grid's top row keeps its content
  play_state.last_clear_lines = 1;
  EXPECT_EQ(collapse_rows(), 0);
  EXPECT_EQ(field_text().substr(17 * 11), "...1......\n..2.......\n...3......\n");
  EXPECT_EQ(play_state.field_cells[0][10], 5);
  EXPECT_EQ(play_state.field_cells[3][10], 5);  // copied down three times
}

TEST_F(Locking, ZeroGravityLeavesGapsUntilAClearBigEnough) {
  LevelBlock& lb = course.level_blocks[0];
  lb.zero_gravity[0] = 3;
  play_state.gimmick_active[GIMMICK_ZEROGRAVITY] = 1;
  set_field({"1.........", "..........", "..........", "2.........", "..........", "..........",
             ".........."});
  play_state.last_clear_lines = 2;
  EXPECT_EQ(collapse_rows(), 0);
  EXPECT_EQ(play_state.field_cells[44][10], 1);  // nothing fell
  play_state.last_clear_lines = 3;
  EXPECT_EQ(collapse_rows(), 0);
  EXPECT_EQ(play_state.field_cells[50][10], 2);
  EXPECT_EQ(play_state.field_cells[49][10], 1);
  // During a cascade chain a zero-gravity level needs no minimum.
  set_field({"1.........", ".........."});
  play_state.last_clear_lines = 1;
  play_state.cascade_chain = 1;
  collapse_rows();
  EXPECT_EQ(play_state.field_cells[50][10], 1);
}

TEST_F(Locking, CascadeCollapseDropsColumnsAndChains) {
  LevelBlock& lb = course.level_blocks[0];
  lb.cascade[0] = 0;  // singles cascade from the cleared row
  lb.line_clear_delay = 17;
  lb.line_clear_point[1] = 100;
  lb.point_max = -1;
  play_state.gimmick_active[GIMMICK_CASCADE] = 1;
  set_field({
      ".........4",
      "..........",
      "111111111.",
      "..........",
  });
  play_state.last_clear_lines = 1;
  play_state.lowest_cleared_row = 50;
  play_state.ren_chain = 1;  // the clear that led here
  EXPECT_EQ(collapse_rows(), 1);
  // Every column closed its gaps; the new full row 50 was scored and emptied at once.
  EXPECT_EQ(play_state.cascade_chain, 1);
  EXPECT_EQ(play_state.ren_chain, 2);
  EXPECT_EQ(play_state.t_ren, 1);
  EXPECT_EQ(play_state.point, 100);
  EXPECT_EQ(play_state.cleared_rows[0], 50);
  EXPECT_EQ(play_state.line_clear_timer, 17);
  EXPECT_EQ(field_text().substr(19 * 11), "..........\n");
  // A second collapse finds nothing more.
  play_state.last_clear_lines = 1;
  EXPECT_EQ(collapse_rows(), 0);
}

TEST_F(Locking, ACascadeStartsWhereTheCourseSays) {
  // Start row 48, two above the cleared row: a column filled there packs down onto its first
  // block below the start; a column empty there falls all the way to the floor.
  LevelBlock& lb = course.level_blocks[0];
  lb.cascade[1] = -2;
  play_state.gimmick_active[GIMMICK_CASCADE] = 1;
  set_field({"1.2.......", "..........", "..........", "3.........", "..........", "4.........",
             ".........."});
  play_state.last_clear_lines = 2;
  play_state.lowest_cleared_row = 50;
  EXPECT_EQ(collapse_rows(), 0);
  EXPECT_EQ(field_text().substr(14 * 11),
            "..........\n..........\n1.........\n3.........\n4.........\n..2.......\n");
}

TEST_F(Locking, AClearedCascadeBlockForcesACascadeCollapse) {
  struct Case {
    const char* name;
    int32_t cascade_block, lines;
    const char* bottom_two;
  };
  const Case cases[] = {
      {"plain clear: whole rows fall", 0, 1, "1.........\n.2........\n"},
      {"cascade block: columns fall", 1, 1, "..........\n12........\n"},
      // A big piece's single field row counts no lines; the cascade starts at the row itself.
      {"cascade block, no whole line", 1, 0, "..........\n12........\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    set_field({"1.........", ".2........", ".........."});
    play_state.cascade_block_cleared = c.cascade_block;
    play_state.last_clear_lines = c.lines;
    play_state.lowest_cleared_row = 50;
    EXPECT_EQ(collapse_rows(), 0);
    EXPECT_EQ(field_text().substr(18 * 11), c.bottom_two);
  }
}

TEST_F(Locking, TheCascadeGaugeFillsPaysOutAndEmptiesWhenSwitchedOff) {
  play_state.cascade_gauge = 40.0;
  cascade_gauge_add(70.0);
  EXPECT_DOUBLE_EQ(play_state.cascade_gauge, 110.0);
  sound_requests = {};
  pay_out_cascade_gauge();
  EXPECT_EQ(play_state.special_piece_countdown, 4);
  EXPECT_DOUBLE_EQ(play_state.cascade_gauge, 10.0);
  EXPECT_EQ(sound_requests.se_request[25], 1);
  // A special piece already on its way: the gauge only caps.
  play_state.cascade_gauge = 260.0;
  pay_out_cascade_gauge();
  EXPECT_DOUBLE_EQ(play_state.cascade_gauge, 200.0);
  EXPECT_EQ(play_state.special_piece_countdown, 4);
  // The queue counts down; the third piece taken after the payout is the special one.
  play_state.special_piece_countdown = 0;
  play_state.cascade_gauge = 100.0;
  advance_queue();
  EXPECT_EQ(play_state.special_piece_countdown, 4);
  for (int32_t taken = 1; taken <= 3; ++taken) advance_queue();
  EXPECT_EQ(play_state.special_piece_countdown, 1);
  // CASCADE off: additions empty the gauge and nothing pays out.
  set_setting_value(SETTING_CASCADE_EFFECT, 0);
  play_state.special_piece_countdown = 0;
  play_state.cascade_gauge = 150.0;
  pay_out_cascade_gauge();
  EXPECT_EQ(play_state.special_piece_countdown, 0);
  cascade_gauge_add(5.0);
  EXPECT_DOUBLE_EQ(play_state.cascade_gauge, 0.0);
}

}  // namespace
