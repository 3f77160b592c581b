// The play state machine frame by frame: the first spawn, line-clear timing, course clear,
// the obstacle warning and start, the level-up wait, end phases with records, and the level
// advance's time target and bonus.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/app_state.h"
#include "course/parser.h"
#include "sound/sound_requests.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "save/course_record.h"
#include "support/play_game.h"
#include "support/play_scenario.h"
#include "support/temp_folder.h"

namespace {

constexpr int32_t SE_WARNING = 21, SE_OBSTACLE = 22, SE_GAMECLEAR = 16, SE_LEVELUP = 17;

// Bottom row full but for the four columns an i in rotation 0 fills at the spawn column, and
// a marker block above it.
void set_single_line_field() {
  set_field({
      "9.........",
      "888....888",
  });
}

TEST(PlayFrame, TheFirstPieceSpawnsAfterAFullAppearanceDelay) {
  TempFolder dir;
  LevelBlock& lb = reset_play_scenario();
  lb.spawn_delay = 25;
  start_game(dir);
  play_one();
  EXPECT_EQ(app_state.scene_code, SCENE_APPEARANCE);  // 200 ran 213 and 214 in its frame
  for (int32_t frame = 1; frame <= 25; ++frame) {
    EXPECT_EQ(app_state.scene_code, SCENE_APPEARANCE) << frame;
    play_one();
  }
  EXPECT_EQ(app_state.scene_code, SCENE_SPAWN);  // ARE + 1 frames of appearance delay
  EXPECT_EQ(play_state.t_tetrimino, 0);
  play_one();
  EXPECT_EQ(app_state.scene_code, SCENE_ACTIVE_PIECE);
  EXPECT_EQ(play_state.t_tetrimino, 1);
  EXPECT_EQ(play_state.t_time, 27);
  EXPECT_EQ(play_state.l_time, 27);
}

TEST(PlayFrame, RowsCollapseAfterTheLineClearDelay) {
  for (int32_t lct : {0, 1, 5}) {
    SCOPED_TRACE(lct);
    TempFolder dir;
    LevelBlock& lb = reset_play_scenario();
    lb.line_clear_delay = lct;
    lb.line_clear_point[1] = 1;
    start_game(dir);
    set_single_line_field();
    play_state.next_queue[0] = TYPE_I;
    ASSERT_GE(play_until(SCENE_ACTIVE_PIECE, 100), 0);
    play_one("hard");  // locks on its spawn frame with one full row
    EXPECT_EQ(play_state.t_line, 1);
    for (int32_t waited = 0; waited < lct; ++waited) {
      EXPECT_EQ(app_state.scene_code, SCENE_LINE_CLEAR);
      EXPECT_EQ(play_state.field_cells[49][10], 9);  // the marker waits above the gap
      play_one();
    }
    EXPECT_EQ(app_state.scene_code, SCENE_POST_LOCK);
    EXPECT_EQ(play_state.field_cells[50][10], 9);  // collapsed into the cleared row
    EXPECT_EQ(play_state.field_cells[49][10], 0);
  }
}

TEST(PlayFrame, EachCascadeStartsFromItsOwnClearNotAnEarlierLowerOne) {
  // A single on the floor collapses normally; a later double higher up cascades from its own
  // lowest row. The covered hole under that double (column 0) must stay open: the blocks
  // above the cleared rows settle on the cleared rows, not into the hole.
  TempFolder dir;
  LevelBlock& lb = reset_play_scenario();
  lb.spawn_delay = 1;
  lb.line_clear_delay = 1;
  lb.cascade[0] = -100;  // singles collapse normally
  lb.cascade[1] = 0;     // doubles cascade from their lowest cleared row
  course.course_header.natural_obstacle[GIMMICK_CASCADE] = 1;
  start_game(dir);
  set_field({
      "8.........",
      "8888..8888",
      "8888..8888",
      "88888.888.",
      ".8888.8888",
      "88888.88.8",
      "88888.8888",
  });
  play_state.next_queue[0] = TYPE_I;
  play_state.next_queue[1] = TYPE_O;

  // The i stands upright in column 5 and fills the floor row: a single.
  ASSERT_GE(play_until(SCENE_ACTIVE_PIECE, 100), 0);
  play_one("rotr1");
  play_one("hard");
  ASSERT_EQ(play_state.t_line, 1);
  ASSERT_GE(play_until(SCENE_ACTIVE_PIECE, 100), 0);
  EXPECT_EQ(field_text().substr(14 * 11),
            "8.........\n"
            "8888..8888\n"
            "8888..8888\n"
            "888886888.\n"
            ".888868888\n"
            "88888688.8\n");

  // The o lands on the i and completes visible rows 15 and 16: a double.
  ASSERT_EQ(play_state.piece_type, TYPE_O);
  play_one("hard");
  ASSERT_EQ(play_state.t_line, 3);
  ASSERT_GE(play_until(SCENE_ACTIVE_PIECE, 100), 0);
  EXPECT_EQ(field_text().substr(16 * 11),
            "8.........\n"
            "888886888.\n"
            ".888868888\n"
            "88888688.8\n");
}

TEST(PlayFrame, CompletingTheLastLevelEndsAtTheNextSpawnWithTheRecords) {
  struct Case {
    int32_t start_level;
    bool fastest_recorded;
    int32_t clears_before, clears_after;  // a count read at its limit stops there
  };
  for (const Case& c : {Case{0, true, 0, 1}, Case{5, false, INT32_MAX, INT32_MAX}}) {
    SCOPED_TRACE(c.start_level);
    TempFolder dir;
    LevelBlock& lb = reset_play_scenario();
    lb.point_max = 1;
    lb.line_clear_point[1] = 1;
    lb.progress_condition[1] = 1;
    for (int32_t level = 1; level <= 5; ++level) course.level_blocks[level] = lb;
    course.last_level = c.start_level;
    course.course_header.rec_fastest_time = 1;
    course.course_header.rec_clear_times = 1;
    play_state.level = c.start_level;
    start_game(dir);
    set_course_record_value(RECORD_CLEAR_COUNT, c.clears_before);
    set_single_line_field();
    play_state.next_queue[0] = TYPE_I;
    ASSERT_GE(play_until(SCENE_ACTIVE_PIECE, 100), 0);
    play_one("hard");
    EXPECT_EQ(play_state.course_complete, 1);
    EXPECT_EQ(play_state.level, c.start_level);
    // The game runs on through the clear and the appearance delay to the next spawn phase.
    int32_t frames = play_until(SCENE_SPAWN, 200);
    ASSERT_GT(frames, 20);
    play_one();
    EXPECT_EQ(app_state.scene_code, SCENE_GAME_CLEAR);
    const int32_t t_time = play_state.t_time;
    play_one();  // the clear's work and the first frame of its pause
    EXPECT_EQ(app_state.scene_code, SCENE_GAME_CLEAR_PAUSE);
    EXPECT_EQ(play_state.t_time, t_time);  // the end phases count no play time
    EXPECT_EQ(sound_requests.se_request[SE_GAMECLEAR], 1);
    EXPECT_EQ(play_state.t_tetrimino, 1);
    ASSERT_EQ(load_course_record(dir.file("course.save").c_str()), 1);  // written at the end
    EXPECT_EQ(course_record_value(RECORD_CLEAR_COUNT), c.clears_after);
    EXPECT_EQ(course_record_value(RECORD_FASTEST_TIME), c.fastest_recorded ? t_time : FASTEST_TIME_DEFAULT);
    EXPECT_EQ(play_state.new_best_time, c.fastest_recorded ? 1 : 0);
    // The result waits 60 frames, then for decide or cancel.
    EXPECT_EQ(play_until(SCENE_GAME_CLEAR_WAIT, 100), 60);
    play_one("down");
    EXPECT_EQ(app_state.scene_code, SCENE_GAME_CLEAR_WAIT);
    play_one("decide");
    EXPECT_EQ(app_state.scene_code, 0);
  }
}

TEST(PlayFrame, TimedGimmicksAreAnnouncedThenStartAtTheFirstPostLockPhase) {
  TempFolder dir;
  LevelBlock& lb = reset_play_scenario();
  lb.obstacle_start = 400;
  lb.obstacle_flag[GIMMICK_SHADOW] = 1;
  lb.shadow = 1000;
  start_game(dir);
  int32_t warned_at = -1, started_at = -1, obstacle_sound_at = -1;
  for (int32_t frame = 0; frame < 3000 && started_at < 0; ++frame) {
    const int32_t l_time = play_state.l_time;
    play_one();
    if (sound_requests.se_request[SE_WARNING] && warned_at < 0) warned_at = l_time;
    if (sound_requests.se_request[SE_OBSTACLE]) obstacle_sound_at = l_time;
    if (play_state.gimmick_active[GIMMICK_SHADOW]) started_at = l_time;
    if (l_time >= 100 && l_time < 400) {
      EXPECT_EQ(play_state.warning_frames, l_time - 99);
    }
  }
  EXPECT_EQ(warned_at, 100);
  // No piece locked by L-TIME 400 (the first one falls for over 1200 frames), so the gimmick
  // waits for the first post-lock phase after it.
  EXPECT_GT(started_at, 1000);
  EXPECT_EQ(obstacle_sound_at, started_at);
  EXPECT_EQ(play_state.warning_frames, 0);
}

TEST(PlayFrame, TheLevelUpWaitHoldsTheAppearanceDelay) {
  struct Case {
    int32_t wait;
    int32_t appearance_frames;
  };
  for (const Case& c : {Case{120, 121}, Case{0, 31}, Case{30, 31}, Case{31, 32}}) {
    SCOPED_TRACE(c.wait);
    TempFolder dir;
    LevelBlock& lb = reset_play_scenario();
    lb.spawn_delay = 30;
    lb.point_max = 1;
    lb.line_clear_point[0] = 1;
    lb.progress_condition[0] = 1;
    lb.level_up_wait_time = c.wait;
    course.level_blocks[1] = lb;
    course.last_level = 1;
    start_game(dir);
    ASSERT_GE(play_until(SCENE_ACTIVE_PIECE, 100), 0);
    play_one("hard");
    EXPECT_EQ(play_state.level, 1);
    EXPECT_EQ(app_state.scene_code, SCENE_POST_LOCK);
    EXPECT_EQ(play_until(SCENE_SPAWN, 500), c.appearance_frames);
  }
}

TEST(PlayFrame, ABlockedSpawnEndsTheGameWithItsRank) {
  struct Case {
    int32_t zero_rank_at_game_over;
    int32_t rank;
  };
  for (const Case& c : {Case{0, 2}, Case{1, 0}}) {
    TempFolder dir;
    reset_play_scenario();
    CourseHeader& h = course.course_header;
    h.rank_form_variable = 6;    // T-TIME
    h.rank_form_comparison = 1;  // threshold <= T-TIME
    h.rank_form[0] = 3;
    h.rank_form[2] = c.zero_rank_at_game_over;
    h.rank_base[1] = 1;
    h.rank_base[2] = 20;
    h.rank_base[3] = 100000;
    start_game(dir);
    set_field({"8888888888"});
    for (int32_t r = VISIBLE_TOP - 2; r <= VISIBLE_BOTTOM; ++r) play_state.field_cells[r][13] = 8;
    ASSERT_GE(play_until(SCENE_SPAWN, 100), 0);
    play_one();
    EXPECT_EQ(app_state.scene_code, SCENE_GAME_OVER);
    play_one();
    EXPECT_EQ(app_state.scene_code, SCENE_GAME_OVER_PAUSE);
    EXPECT_EQ(sound_requests.se_request[15], 1);
    EXPECT_EQ(play_state.rank, c.rank);
    EXPECT_EQ(play_state.end_frames, 1);
  }
}

TEST(PlayFrame, RatesCountTheLastMinute) {
  reset_play_scenario();
  play_state.t_time = 5000;
  // Entries pushed at T-TIME 1390 .. 1410 expire at 4990 .. 5010: eleven are still ahead.
  for (int32_t t = 1390; t <= 1410; ++t) {
    play_state.t_time = t;
    push_rate(play_state.spawn_expiry);
  }
  for (int32_t i = 0; i < 4; ++i) push_rate(play_state.line_expiry);  // at 1410 too
  play_state.t_time = 4999;
  recount_rates();
  EXPECT_EQ(play_state.tetrimino_per_minute, 11);
  EXPECT_EQ(play_state.line_per_minute, 4);
  play_state.t_time = 5010;
  recount_rates();
  EXPECT_EQ(play_state.tetrimino_per_minute, 0);
  EXPECT_EQ(play_state.line_per_minute, 0);
  // A full ring of live entries counts 3600 and stops there.
  play_state.t_time = 0;
  for (int32_t i = 0; i < RATE_RING_SIZE; ++i) push_rate(play_state.spawn_expiry);
  recount_rates();
  EXPECT_EQ(play_state.tetrimino_per_minute, RATE_RING_SIZE);
}

TEST(PlayFrame, LevelAdvanceCreditsTheTargetAndTheTimeBonus) {
  struct Case {
    int32_t l_time;
    int32_t leftover;
    int32_t bonus;
  };
  // TARGET 600, POINTMAX 100, SCOREBASE 2: bonus = 200 x min(10, 600 / L-TIME), truncated.
  for (const Case& c : {Case{300, 300, 400}, Case{600, 0, 200}, Case{900, 0, 133}, Case{30, 570, 2000}}) {
    SCOPED_TRACE(c.l_time);
    TempFolder dir;
    LevelBlock& lb = reset_play_scenario();
    lb.target_time = 600;
    lb.score_base = 2;
    lb.level_up_wait_time = 7;
    course.level_blocks[1] = lb;
    course.level_blocks[1].point_max = 250;
    course.last_level = 1;
    course.course_header.rec_max_level = 1;
    course.course_header.rec_max_point = 1;
    start_game(dir);
    play_state.l_time = c.l_time;
    play_state.point = 130;
    play_state.l_line = 9;
    advance_level(1);
    EXPECT_EQ(play_state.level, 1);
    EXPECT_EQ(play_state.leftover, c.leftover);
    EXPECT_EQ(play_state.score, c.bonus);
    EXPECT_EQ(play_state.level_bonus, c.bonus);
    EXPECT_EQ(play_state.point, 30);
    EXPECT_EQ(play_state.point_display, 250);
    EXPECT_EQ(play_state.level_wait_timer, 7);
    EXPECT_EQ(play_state.l_time, 0);
    EXPECT_EQ(play_state.l_line, 0);
    EXPECT_EQ(play_state.level_fresh, 1);
    EXPECT_EQ(sound_requests.se_request[SE_LEVELUP], 1);
    ASSERT_EQ(load_course_record(dir.file("course.save").c_str()), 1);
    EXPECT_EQ(course_record_value(RECORD_MAX_LEVEL), 1);
    EXPECT_EQ(course_record_value(RECORD_MAX_POINT), 30);
    // No #RECHIGHESTSCORE: the level-up leaves best_score alone.
    EXPECT_EQ(course_record_value(RECORD_BEST_SCORE), 0);
  }
}

TEST(PlayFrame, AdvancingPastTheLastLevelCompletesTheCourseInPlace) {
  TempFolder dir;
  reset_play_scenario();
  course.last_level = 0;
  course.course_header.rec_highest_score = 1;
  start_game(dir);
  play_state.score = 55;
  advance_level(3);
  EXPECT_EQ(play_state.course_complete, 1);
  EXPECT_EQ(play_state.level, 0);
  EXPECT_EQ(course_record_value(RECORD_BEST_SCORE), 55);
  EXPECT_EQ(play_state.new_best_score, 1);
}

TEST(PlayFrame, ConditionalBlocksFireOnceEachTimeTheirConditionBecomesTrue) {
  TempFolder dir;
  reset_play_scenario();
  reset_course_snapshots();  // clauses a block does not give are ignored, as in the game
  const std::string path = dir.write("blocks.kvcs",
                                     "#APPLYIF\r\n0\r\n"
                                     "#IF\r\n0 POINT >= 5\r\n#SCOREBASE\r\n77\r\n*ENDIF\r\n"
                                     "#MAINDATAFIELD\r\n1,60,30,20,900,10,100,0,0\r\n1,60,30,20,900,10,100,0,0\r\n");
  course.last_level = parse_course(path.c_str(), -1);
  ASSERT_EQ(course.last_level, 1);
  start_game(dir);
  play_one();  // into the long appearance delay
  auto score_base = [] { return current_level_block().score_base; };
  EXPECT_EQ(score_base(), 0);
  play_state.point = 5;
  play_one();
  EXPECT_EQ(score_base(), 77);
  course.level_blocks[0].score_base = 1;
  play_one();  // still true: not applied again
  EXPECT_EQ(score_base(), 1);
  play_state.point = 0;
  play_one();
  play_state.point = 6;
  play_one();  // false for a frame, then true again: applied again
  EXPECT_EQ(score_base(), 77);
  // A new level clears the applied flags: a condition that still holds applies once more.
  course.level_blocks[1].score_base = 2;
  advance_level(1);
  play_state.point = 6;
  play_one();
  EXPECT_EQ(play_state.level, 1);
  EXPECT_EQ(score_base(), 77);
}

}  // namespace
