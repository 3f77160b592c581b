// The conditional blocks of the CROSSROADS example, applied by the game while a level of it is
// played: each does what the course's comments promise, to the levels they name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "course/conditions.h"
#include "course/course_data.h"
#include "course/parser.h"
#include "data/game_data.h"
#include "play/play_state.h"

namespace {

// CROSSROADS parsed as the menu parses it, and a game at `level` with every counter at 0 and
// the level's random number above the quake's threshold.
void crossroads_at(int32_t level) {
  game_data::InGameFolder here;
  reset_course_snapshots();
  parse_course_observed(DEFAULT_COURSE_PATH, -1, 0, nullptr, nullptr);
  take_course_snapshot();
  ASSERT_EQ(parse_course_observed("crs/showcase/crossroads.kvcs", -1, 0, nullptr, nullptr), 5);
  std::memset(&play_state, 0, sizeof play_state);
  play_state.level = level;
  play_state.rand_level = 9999;
}

// Applies the blocks whose conditions now hold, from the game folder as the game runs.
void update_blocks() {
  game_data::InGameFolder here;
  update_conditional_blocks();
}

TEST(CrossroadsBlocks, TheDareRewritesTheThirdLevelsSpeedOnly) {
  crossroads_at(2);
  ASSERT_EQ(course.level_blocks[2].gravity_denominator, 20);
  play_state.l_line = 5;
  play_state.l_time = 1799;
  update_blocks();
  EXPECT_EQ(course.level_blocks[2].gravity_numerator, 1);
  EXPECT_EQ(course.level_blocks[2].gravity_denominator, 4);
  EXPECT_EQ(course.level_blocks[2].point_max, 10);
  EXPECT_EQ(course.level_blocks[3].gravity_denominator, 15);  // the next level keeps its own
  EXPECT_EQ(course.level_blocks[1].gravity_denominator, 30);
}

TEST(CrossroadsBlocks, TheDareIsOffAfterThirtySecondsAndInOtherLevels) {
  crossroads_at(2);
  play_state.l_line = 5;
  play_state.l_time = 1800;
  update_blocks();
  EXPECT_EQ(course.level_blocks[2].gravity_denominator, 20);
  crossroads_at(3);  // level 4 does not watch the dare
  play_state.l_line = 5;
  update_blocks();
  EXPECT_EQ(course.level_blocks[3].gravity_denominator, 15);
}

TEST(CrossroadsBlocks, AFourLineClearBringsBlossomsToThisLevelOnly) {
  crossroads_at(1);
  play_state.l_tetris = 1;
  update_blocks();
  EXPECT_EQ(course.level_blocks[1].obstacle_flag[GIMMICK_DROPEFFECT], 1);
  EXPECT_EQ(course.level_blocks[1].drop_effect[0], 2);
  EXPECT_EQ(course.level_blocks[1].flash_color[1], 208);
  EXPECT_EQ(course.level_blocks[2].obstacle_flag[GIMMICK_DROPEFFECT], 0);
  EXPECT_EQ(course.level_blocks[2].flash_color[1], 255);
}

TEST(CrossroadsBlocks, ThreeFourLineClearsOpenTheShuttersForGood) {
  crossroads_at(3);
  ASSERT_EQ(course.level_blocks[3].obstacle_flag[GIMMICK_SHUTTER], 1);
  play_state.t_tetris = 3;
  update_blocks();
  for (int32_t level = 3; level <= 5; ++level) {
    EXPECT_EQ(course.level_blocks[level].obstacle_flag[GIMMICK_SHUTTER], 0) << "level " << level;
  }
  EXPECT_EQ(course.level_blocks[4].obstacle_flag[GIMMICK_LEVELUP], 0);
  EXPECT_EQ(course.level_blocks[1].obstacle_flag[GIMMICK_LEVELUP], 1);  // earlier levels keep theirs
}

TEST(CrossroadsBlocks, ALowLevelRandomNumberBringsAQuakeToThatLevel) {
  crossroads_at(4);
  play_state.rand_level = 2999;
  update_blocks();
  EXPECT_EQ(course.level_blocks[4].obstacle_flag[GIMMICK_QUAKE], 1);
  EXPECT_EQ(course.level_blocks[4].quake[0], 8);
  EXPECT_EQ(course.level_blocks[5].obstacle_flag[GIMMICK_QUAKE], 0);
  crossroads_at(4);
  play_state.rand_level = 3000;
  update_blocks();
  EXPECT_EQ(course.level_blocks[4].obstacle_flag[GIMMICK_QUAKE], 0);
}

}  // namespace
