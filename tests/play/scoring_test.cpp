// Scoring a lock: T-spins, back-to-back, REN, the voice table, the point tables, the level
// goal with its progress rule and carried-over points, live rank and records.
#include <gtest/gtest.h>

#include "sound/sound_requests.h"
#include "play/play_state.h"
#include "play/scoring.h"
#include "save/course_record.h"
#include "support/play_game.h"
#include "support/play_scenario.h"
#include "support/temp_folder.h"

namespace {

constexpr int32_t SE_SINGLE = 11, SE_DOUBLE = 12, SE_TETRIS = 14;
constexpr int32_t VOICE_NONE = -1;

// A started game on the scenario course, points tables filled with distinct values so that
// every sum says which entries went into it.
class Scoring : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelBlock& lb = reset_play_scenario();
    const int32_t lines[5] = {0, 100, 300, 500, 800};
    for (int32_t i = 0; i < 5; ++i) lb.line_clear_point[i] = lines[i];
    const int32_t b2b[4] = {1000, 2000, 3000, 4000};
    const int32_t ren[4] = {10000, 20000, 30000, 40000};
    for (int32_t i = 0; i < 4; ++i) lb.back_to_back_point[i] = b2b[i];
    for (int32_t i = 0; i < 4; ++i) lb.ren_point[i] = ren[i];
    const int32_t tspin[5] = {7, 70, 700, 7000, 70000};
    for (int32_t i = 0; i < 5; ++i) lb.tspin_point[i] = tspin[i];
    for (int32_t& progress : lb.progress_condition) progress = 1;
    lb.point_max = -1;  // no goal unless a test sets one
    lb.score_base = 1;
    start_game(dir_);
    sound_requests = {};
  }

  int32_t voice() const {
    int32_t found = VOICE_NONE;
    for (int32_t i = 0; i < VOICE_SLOTS; ++i) {
      if (sound_requests.voice_request[i]) found = i;
    }
    return found;
  }

  // Scores one lock of `rows` rows with the T-spin flags given, and returns the points won.
  int32_t lock(int32_t rows, int32_t tspin = 0, int32_t mini = 0) {
    sound_requests = {};
    play_state.tspin_flag = tspin;
    play_state.tspin_mini_flag = mini;
    const int32_t before = play_state.point;
    EXPECT_EQ(score_lock(rows), rows);
    return play_state.point - before;
  }

  TempFolder dir_;
};

TEST_F(Scoring, ATspinWithoutLinesKeepsBackToBackAndBreaksRen) {
  play_state.b2b_chain = 3;
  play_state.ren_chain = 2;
  EXPECT_EQ(lock(0, 1), 7);
  EXPECT_EQ(play_state.b2b_chain, 3);
  EXPECT_EQ(play_state.ren_chain, 0);
  EXPECT_EQ(play_state.t_tspin, 1);
  EXPECT_EQ(voice(), 3);  // v_t
  EXPECT_EQ(play_state.clear_kind, 16);
}

TEST_F(Scoring, AMiniThatClearsTwoLinesCountsAsAFullTspinDouble) {
  EXPECT_EQ(lock(2, 1, 1), 300 + 7000);
  EXPECT_EQ(play_state.tspin_mini_flag, 0);
  EXPECT_EQ(voice(), 6);  // v_t2
  EXPECT_EQ(sound_requests.se_request[SE_DOUBLE], 1);
}

TEST_F(Scoring, BackToBackStartsWithTheSecondDifficultClear) {
  EXPECT_EQ(lock(1), 100);
  EXPECT_EQ(lock(4), 800 + 40000);  // a REN of 1, but no back-to-back yet
  EXPECT_EQ(play_state.b2b_chain, 1);
  EXPECT_EQ(voice(), 2);  // v_4
  EXPECT_EQ(play_state.ren_chain, 2);
  play_state.ren_chain = 0;  // keep REN points out of the sums below
  EXPECT_EQ(lock(4), 800 + 4000);
  EXPECT_EQ(play_state.b2b_chain, 2);
  EXPECT_EQ(play_state.t_b2b, 1);
  EXPECT_EQ(voice(), 12);  // v_b4
  EXPECT_EQ(sound_requests.se_request[SE_TETRIS], 1);
  play_state.ren_chain = 0;
  EXPECT_EQ(lock(0), 0);  // no lines: the chain waits
  EXPECT_EQ(play_state.b2b_chain, 2);
  EXPECT_EQ(lock(1), 100);
  EXPECT_EQ(play_state.b2b_chain, 0);
}

TEST_F(Scoring, FourClearingLocksInARowMakeRenThree) {
  const int32_t ren_sound[4] = {-1, 26, 27, 28};
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t won = lock(1);
    EXPECT_EQ(won, 100 + (i >= 1 ? 10000 : 0)) << i;
    for (int32_t slot = 26; slot < SE_SLOTS; ++slot) {
      EXPECT_EQ(sound_requests.se_request[slot], slot == ren_sound[i] ? 1 : 0) << i << " " << slot;
    }
  }
  EXPECT_EQ(play_state.ren_chain, 4);
  EXPECT_EQ(play_state.t_ren, 3);
  EXPECT_EQ(play_state.t_maxren, 3);
  EXPECT_EQ(play_state.l_maxren, 3);
  lock(0);
  EXPECT_EQ(play_state.ren_chain, 0);
  EXPECT_EQ(play_state.t_maxren, 3);
  // A REN number beyond the sound slots asks for the last one.
  play_state.ren_chain = 30;
  lock(1);
  EXPECT_EQ(sound_requests.se_request[49], 1);
}

TEST_F(Scoring, VoicesFollowTheClearTable) {
  struct Case {
    const char* name;
    int32_t b2b_before, rows, tspin, mini;
    int32_t voice;
  };
  const Case cases[] = {
      {"single", 0, 1, 0, 0, VOICE_NONE},
      {"double", 0, 2, 0, 0, 0},
      {"triple", 0, 3, 0, 0, 1},
      {"tetris", 0, 4, 0, 0, 2},
      {"plain lock", 0, 0, 0, 0, VOICE_NONE},
      {"t-spin mini single", 0, 1, 1, 1, 4},
      {"t-spin single", 0, 1, 1, 0, 5},
      {"t-spin triple", 0, 3, 1, 0, 7},
      {"b2b t-spin mini single", 1, 1, 1, 1, 8},
      {"b2b t-spin single", 1, 1, 1, 0, 9},
      {"b2b t-spin double", 1, 2, 1, 0, 10},
      {"b2b t-spin triple", 1, 3, 1, 0, 11},
      {"b2b t-spin without lines", 1, 0, 1, 0, 3},
      {"a mini without lines", 0, 0, 1, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play_state.b2b_chain = c.b2b_before;
    play_state.ren_chain = 0;
    lock(c.rows, c.tspin, c.mini);
    EXPECT_EQ(voice(), c.voice);
  }
}

TEST_F(Scoring, TheLevelGoalCarriesExcessPointsToTheNextLevel) {
  LevelBlock& lb = course.level_blocks[0];
  lb.point_max = 100;
  lb.line_clear_point[1] = 20;
  lb.score_base = 10;
  course.level_blocks[1] = lb;
  course.level_blocks[1].score_base = 3;
  course.last_level = 1;
  play_state.point = 95;
  lock(1);
  // 115 before the advance took off POINTMAX; 5 points at 10 each, 15 at the next level's 3.
  EXPECT_EQ(play_state.level, 1);
  EXPECT_EQ(play_state.point, 15);
  EXPECT_EQ(play_state.score, 5 * 10 + 15 * 3);
  EXPECT_EQ(play_state.score_gain, 95);
  EXPECT_EQ(play_state.point_gain, 20);
}

TEST_F(Scoring, OnTheLastLevelTheGoalStopsAtPointmax) {
  LevelBlock& lb = course.level_blocks[0];
  lb.point_max = 100;
  lb.line_clear_point[1] = 20;
  course.last_level = 0;
  play_state.point = 95;
  lock(1);
  EXPECT_EQ(play_state.course_complete, 1);
  EXPECT_EQ(play_state.point, 100);
  EXPECT_EQ(play_state.score, 5);
}

TEST_F(Scoring, AClearTheProgressRuleRefusesStopsJustShortOfTheGoal) {
  LevelBlock& lb = course.level_blocks[0];
  lb.point_max = 100;
  lb.line_clear_point[1] = 20;
  lb.progress_condition[1] = 0;
  course.last_level = 1;
  play_state.point = 95;
  lock(1);
  EXPECT_EQ(play_state.level, 0);
  EXPECT_EQ(play_state.point, 99);
  EXPECT_EQ(play_state.score, 4);
}

TEST_F(Scoring, NegativePointsLowerPointNotBelowZeroAndScoreWithoutLimit) {
  course.level_blocks[0].line_clear_point[0] = -30;
  play_state.point = 50;
  play_state.score = 40;
  lock(0);
  EXPECT_EQ(play_state.point, 20);
  EXPECT_EQ(play_state.score, 10);
  lock(0);
  EXPECT_EQ(play_state.point, 0);
  EXPECT_EQ(play_state.score, -20);
  EXPECT_EQ(play_state.clear_kind, 0);  // nothing to show for it
}

TEST_F(Scoring, LiveRankAndRecordsRiseWithTheScore) {
  CourseHeader& h = course.course_header;
  h.rank_form_variable = 8;    // SCORE
  h.rank_form_comparison = 1;  // threshold <= SCORE
  h.rank_form[0] = 3;
  h.rank_form[1] = 1;
  h.rank_base[1] = 100;
  h.rank_base[2] = 300;
  h.rank_base[3] = 100000;
  h.rec_max_rank = 1;
  h.rec_max_point = 1;
  lock(2);  // 300 points, score 300
  EXPECT_EQ(play_state.rank, 2);
  EXPECT_EQ(course_record_value(RECORD_BEST_RANK), 2);
  EXPECT_EQ(course_record_value(RECORD_MAX_POINT), 300);
  EXPECT_EQ(course_record_value(RECORD_BEST_SCORE), 300);  // whatever #RECHIGHESTSCORE says
  EXPECT_EQ(play_state.new_best_rank + play_state.new_best_point + play_state.new_best_score, 3);
  // max_point is kept only on the record's level.
  set_course_record_value(RECORD_MAX_LEVEL, 4);
  lock(1);
  EXPECT_EQ(course_record_value(RECORD_MAX_POINT), 300);
  EXPECT_EQ(course_record_value(RECORD_BEST_SCORE), 400 + 10000);
}

TEST_F(Scoring, GarbageTimersInPiecesFallPerLockAndRiseByLines) {
  LevelBlock& lb = course.level_blocks[0];
  lb.copy_garbage[0] = 1;
  lb.copy_garbage[1] = 5;
  lb.random_garbage[0] = 0;  // counted in frames: a lock leaves it alone
  play_state.copy_garbage_timer = 3;
  play_state.random_garbage_timer = 3;
  lock(0);
  EXPECT_EQ(play_state.copy_garbage_timer, 2);
  lock(2);
  EXPECT_EQ(play_state.copy_garbage_timer, 3);  // 1 after the lock, then + 2 lines
  lock(4);
  EXPECT_EQ(play_state.copy_garbage_timer, 5);  // capped at the interval
  EXPECT_EQ(play_state.random_garbage_timer, 3);
}

TEST_F(Scoring, SoundsNameTheClear) {
  for (int32_t rows = 1; rows <= 4; ++rows) {
    play_state.ren_chain = 0;
    lock(rows);
    for (int32_t slot = SE_SINGLE; slot <= SE_TETRIS; ++slot) {
      EXPECT_EQ(sound_requests.se_request[slot], slot == SE_SINGLE + rows - 1 ? 1 : 0);
    }
  }
  EXPECT_EQ(play_state.t_line, 10);
  EXPECT_EQ(play_state.t_tetris, 1);
}

}  // namespace
