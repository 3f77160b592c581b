// The shipped shapes, kicks, spawn positions and T-spin data as the play engine uses them:
// the default course parsed from the game folder and both shape and rotation sets read in,
// then pieces placed and turned on small fields.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "course/course_data.h"
#include "course/parser.h"
#include "data/game_data.h"
#include "play/piece_control.h"
#include "play/play_state.h"
#include "play/shapes.h"
#include "support/play_scenario.h"

namespace {

// A game on level 0 of the default course, with both shipped shape and rotation sets.
LevelBlock& default_course_level() {
  reset_play_scenario();
  game_data::InGameFolder here;
  reset_course_snapshots();
  EXPECT_EQ(parse_course_observed(DEFAULT_COURSE_PATH, -1, 0, nullptr, nullptr), 0);
  take_course_snapshot();
  game_data::install_shipped_sets();
  play_state.level = 0;
  play_state.hold_piece = -1;
  reset_field();
  return course.level_blocks[0];
}

void use_arcade_rules(LevelBlock& block) {
  block.use_shape = 1;
  block.use_rotation = 1;
  for (auto& e : block.emerge) {
    e.row = -1;
    e.big_row = -2;
  }
}

// The visible cells (column, row) the active piece covers.
std::set<std::pair<int, int>> piece_cells() {
  const PlayState& p = play_state;
  const LevelBlock& block = current_level_block();
  const int s = p.gimmick_active[GIMMICK_BIG] != 0 ? 2 : 1;
  std::set<std::pair<int, int>> cells;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (course.course_header.shape_cells[block.use_shape][p.piece_type][p.piece_rotation][r][c] != 0)
        for (int i = 0; i < s; ++i)
          for (int j = 0; j < s; ++j) cells.insert({p.piece_x + c * s + j - PLAY_LEFT, p.piece_y + r * s + i - VISIBLE_TOP});
  return cells;
}

struct SpawnCase {
  const char* name;
  bool arcade, big;
  int min_col, max_col;  // of the 3-wide pieces; the i spans one more, the o is 2 wide
  int max_row;
};

TEST(ShapesInPlay, EveryPieceAppearsOnTheTopRowsAndInStep) {
  const SpawnCase cases[] = {
      {"modern", false, false, 3, 5, 1},
      {"arcade", true, false, 3, 5, 1},
      {"modern big", false, true, 2, 7, 3},
      {"arcade big", true, true, 2, 7, 3},
  };
  for (const SpawnCase& c : cases) {
    LevelBlock& block = default_course_level();
    if (c.arcade) use_arcade_rules(block);
    play_state.gimmick_active[GIMMICK_BIG] = c.big ? 1 : 0;
    for (int type = 0; type < TETRIMINO_COUNT; ++type) {
      SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(type));
      ASSERT_EQ(spawn(type), 1);
      EXPECT_EQ(play_state.piece_rotation, 0);
      int top = 99, bottom = -1, left = 99, right = -1;
      for (auto [col, row] : piece_cells()) {
        top = std::min(top, row), bottom = std::max(bottom, row);
        left = std::min(left, col), right = std::max(right, col);
      }
      EXPECT_EQ(top, 0);  // seen from its first frame, nothing hidden above the well
      EXPECT_LE(bottom, type == TYPE_I ? (c.big ? 1 : 0) : c.max_row);
      if (type == TYPE_O) {
        EXPECT_EQ(right - left, c.big ? 3 : 1);
      } else {
        EXPECT_EQ(left, type == TYPE_I && c.big ? 0 : c.min_col);
        EXPECT_EQ(right, type == TYPE_I ? (c.big ? 7 : 6) : c.max_col);
      }
      if (c.big) {
        EXPECT_EQ(left % 2, 0);  // big pieces stay on the well's 2 x 2 grid
      }
    }
  }
}

TEST(ShapesInPlay, TurningIntoASlotUnderAnOverhangIsATSpinDouble) {
  default_course_level();
  set_field({"..#.......",
             "##...#####",
             "###.######",
             "#########."});
  // The t stands in the slot on its side, nub to the right, and turns clockwise into it.
  place_piece(TYPE_T, 1, PLAY_LEFT + 2, VISIBLE_TOP + 16);
  control_frame("rotr1");
  EXPECT_EQ(play_state.piece_rotation, 2);
  EXPECT_EQ(play_state.piece_x, PLAY_LEFT + 2);
  EXPECT_EQ(play_state.piece_y, VISIBLE_TOP + 16);
  EXPECT_EQ(play_state.tspin_flag, 1);
  EXPECT_EQ(play_state.tspin_mini_flag, 0);
}

struct KickCase {
  const char* name;
  bool arcade;
  int type, rotation, x, y;  // x, y: visible column and row of the shape box
  const char* turn;
  int want_rotation, want_x, want_y;
};

TEST(ShapesInPlay, KicksMoveThePieceTheWayTheTablesSay) {
  const KickCase cases[] = {
      // A t on the floor against the right wall: in place and one left fail, so it goes one
      // left and one up (the table's y is downwards, so -1 is up).
      {"modern t floor kick", false, TYPE_T, 0, 7, 18, "rotr1", 1, 6, 17},
      // An upright i against the left wall lies down two columns further right.
      {"modern i wall kick", false, TYPE_I, 1, -2, 10, "rotr1", 2, 0, 10},
      // Turning the other way it also lies down clear of the wall, one row higher up.
      {"modern i wall kick back", false, TYPE_I, 1, -2, 10, "rotl1", 0, 0, 10},
      // Arcade rules: against the left wall one column right ...
      {"arcade l left wall", true, TYPE_L, 3, -1, 10, "rotr1", 0, 0, 10},
      // ... against the right wall one column left, once right has failed.
      {"arcade l right wall", true, TYPE_L, 1, 8, 10, "rotr1", 2, 7, 10},
      // The arcade i only turns in place: upright at the wall it stays upright.
      {"arcade i stays", true, TYPE_I, 1, -2, 10, "rotr1", 1, -2, 10},
  };
  for (const KickCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelBlock& block = default_course_level();
    if (c.arcade) use_arcade_rules(block);
    place_piece(c.type, c.rotation, PLAY_LEFT + c.x, VISIBLE_TOP + c.y);
    ASSERT_FALSE(collides(c.type, c.rotation, PLAY_LEFT + c.x, VISIBLE_TOP + c.y, 0));
    control_frame(c.turn);
    EXPECT_EQ(play_state.piece_rotation, c.want_rotation);
    EXPECT_EQ(play_state.piece_x, PLAY_LEFT + c.want_x);
    EXPECT_EQ(play_state.piece_y, VISIBLE_TOP + c.want_y);
  }
}

}  // namespace
