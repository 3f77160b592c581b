// The shipped initial wells, loaded by the game's loader: every row that holds blocks has a
// hole (a full row could never be cleared, since only rows a piece touches are tested), and
// the dig wells end in a row of level-up blocks with one hole, the way on to the next level.
#include <gtest/gtest.h>

#include <string>

#include "course/data_files.h"
#include "data/game_data.h"
#include "play/play_state.h"

namespace {

TEST(InitialFields, EveryRowWithBlocksHasAHoleAndDigWellsEndInALevelUpRow) {
  game_data::InGameFolder here;
  int wells = 0;
  for (const std::string& file : game_data::committed_text_files()) {
    if (file.size() < 6 || file.compare(file.size() - 6, 6, ".field") != 0) continue;
    SCOPED_TRACE(file);
    ++wells;
    reset_field();
    ASSERT_EQ(load_initial_field(file.c_str()), 0);
    for (int32_t row = VISIBLE_TOP; row <= VISIBLE_BOTTOM; ++row) {
      int32_t blocks = 0;
      for (int32_t col = PLAY_LEFT; col <= PLAY_RIGHT; ++col) blocks += play_state.field_cells[row][col] != 0;
      EXPECT_LT(blocks, PLAY_COLS) << "visible row " << row - VISIBLE_TOP << " is full";
    }
    if (file.find("/dig_") != std::string::npos) {
      int32_t levelup = 0, empty = 0;
      for (int32_t col = PLAY_LEFT; col <= PLAY_RIGHT; ++col) {
        const int32_t code = play_state.field_cells[VISIBLE_BOTTOM][col];
        levelup += code >= CELL_LEVELUP_FIRST && code <= CELL_CODE_MAX;
        empty += code == 0;
      }
      EXPECT_EQ(empty, 1);
      EXPECT_EQ(levelup, PLAY_COLS - 1);
    }
  }
  EXPECT_GE(wells, 3);
}

}  // namespace
