// CHAOS ROAD played level by level in the play engine: each level's gimmicks are announced
// by the warning before their start and are in force once it has passed.
#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "course/course_data.h"
#include "course/parser.h"
#include "data/game_data.h"
#include "play/play_state.h"
#include "support/play_game.h"
#include "support/play_scenario.h"
#include "support/temp_folder.h"

namespace {

TEST(ChaosRoadInPlay, EveryLevelsGimmicksStartOnTimeAfterTheWarning) {
  reset_play_scenario();
  int32_t last_level = -1;
  {
    game_data::InGameFolder here;
    reset_course_snapshots();
    parse_course_observed(DEFAULT_COURSE_PATH, -1, 0, nullptr, nullptr);
    take_course_snapshot();
    last_level = parse_course_observed("dat/archive/chaos.kvcs", -1, 0, nullptr, nullptr);
    game_data::install_shipped_sets();
  }
  ASSERT_EQ(last_level, 29);
  for (int32_t level = 0; level <= last_level; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    const LevelBlock& block = course.level_blocks[level];
    const int32_t start = block.obstacle_start;
    TempFolder folder;
    play_state.level = level;
    start_game(folder, 7 + level);
    // Nobody touches the keys: pieces fall by gravity alone, slowly enough that the well does
    // not fill before the gimmicks start. Play until two pieces have come after the start.
    bool warned_early = start == 0;
    int32_t spawns_after = 0, last_count = 0;
    for (int32_t frame = 0; frame < start + 3000 && spawns_after < 2; ++frame) {
      play_one();
      const PlayState& p = play_state;
      if (p.l_time < start && (p.obstacle_notice_flags & 1) != 0) warned_early = true;
      if (p.t_tetrimino != last_count && p.l_time > start) ++spawns_after;
      last_count = p.t_tetrimino;
    }
    ASSERT_EQ(spawns_after, 2) << "the game ended or stalled, scene " << app_state.scene_code;
    EXPECT_EQ(play_state.level, level);
    EXPECT_TRUE(warned_early);
    int32_t flagged = 0;
    for (int32_t k = 0; k < 26; ++k) {
      if (block.obstacle_flag[k] == 0 || k == GIMMICK_CLEARFIELD || k == GIMMICK_CLEARFORBIG) continue;
      ++flagged;  // (the two clearing gimmicks switch themselves off once they have run)
      EXPECT_EQ(play_state.gimmick_active[k], 1) << "gimmick " << k;
    }
    EXPECT_GE(flagged, 1);
    EXPECT_EQ(play_state.gimmick_active[GIMMICK_DROPEFFECT], 1);  // the natural one, always
  }
}

}  // namespace
