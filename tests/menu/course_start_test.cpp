// Starting a course from the start-level screen: the gimmicks in force from the first frame,
// the course's own shape and rotation sets, and the starting rank of a course whose rank
// follows the score.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/app_state.h"
#include "course/course_data.h"
#include "menu/title_state.h"
#include "play/play_state.h"
#include "save/course_record.h"
#include "support/title_game.h"

namespace {

// A 30-value gimmick line with the gimmicks `on` set.
std::string gimmick_line(std::initializer_list<int> on) {
  std::string line;
  for (int k = 0; k < GIMMICK_COUNT; ++k) {
    bool set = false;
    for (int o : on) set = set || o == k;
    line += std::string(k == 0 ? "" : ",") + (set ? "1" : "0");
  }
  return line + "\r\n";
}

// Two levels. Gimmicks 26..29 have no rules of their own, so switching them on changes
// nothing but their flags: 26 for the whole course, 27 from level 0's first frame, 28 from
// level 0's gimmick start (0: at once), 29 from level 1's gimmick start (600 frames in).
std::string gimmick_course() {
  return "#INDEXTITLE\r\nSTART TEST\r\n"
         "#SHAPEPATH\r\n4 dat/shape/arcade.shape\r\n#ROTATIONPATH\r\n4 dat/shape/arcade.rotation\r\n"
         "#NATURALOBSTACLE\r\n" + gimmick_line({26}) +
         "#SETLEVEL\r\n0\r\n#SETRANGE\r\n1\r\n#FIRSTOBSTACLE\r\n" + gimmick_line({27}) +
         "#OBSTACLEFLAG\r\n" + gimmick_line({28}) +
         "#SETLEVEL\r\n1\r\n#SETRANGE\r\n1\r\n#OBSTACLEFLAG\r\n" + gimmick_line({29}) +
         "#MAINDATAFIELD\r\n1,60,30,12,8,9,10,3600,0\r\n1,60,30,12,8,9,10,3600,600\r\n";
}

// Through OTHER COURSE (the catalogue's only entry) to the countdown, started at `level`.
void start_only_course(TitleGame& game, int level) {
  std::string script = "0 up\n2 up\n4 up\n6 up\n8 decide\n10 decide\n";
  for (int i = 0; i < level; ++i) script += std::to_string(12 + 2 * i) + " up\n";
  script += std::to_string(12 + 2 * level) + " decide";
  game.play(script, 13 + 2 * level);
  ASSERT_EQ(app_state.scene_code, SCENE_COUNTDOWN);
  ASSERT_EQ(play_state.level, level);
}

bool all_zero(const void* data, size_t bytes) {
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}

std::string active_gimmicks() {
  std::string on;
  for (int k = 0; k < GIMMICK_COUNT; ++k) {
    if (play_state.gimmick_active[k] != 0) on += std::to_string(k) + " ";
  }
  return on;
}

TEST(CourseStart, GimmicksInForceFromTheFirstFrameDependOnTheStartingLevel) {
  struct Case {
    int level;
    const char* active;
    int notice_flags;
  };
  // Level 0's timed gimmick starts at once, so its warning and start count as given; level
  // 1's waits for its start.
  for (const Case c : {Case{0, "26 27 28 ", 3}, Case{1, "26 ", 0}}) {
    SCOPED_TRACE(c.level);
    TitleGame game({{"start.kvcs", gimmick_course()}});
    game.write_record("crs/start.save", {{RECORD_MAX_LEVEL, 1}});
    ASSERT_EQ(game.start(), 1);
    start_only_course(game, c.level);
    EXPECT_EQ(active_gimmicks(), c.active);
    EXPECT_EQ(play_state.obstacle_notice_flags, c.notice_flags);
  }
}

TEST(CourseStart, LoadsTheShapeAndRotationSetsTheCourseNames) {
  TitleGame game({{"start.kvcs", gimmick_course()}});
  ASSERT_EQ(game.start(), 1);
  const CourseHeader& h = course.course_header;
  game.play("0 up\n2 up\n4 up\n6 up\n8 decide\n10 decide", 11);
  ASSERT_EQ(app_state.scene_code, SCENE_START_LEVEL);
  ASSERT_STREQ(h.shape_path[4], "dat/shape/arcade.shape");
  // Choosing a course only reads it; its sets are read when it starts.
  ASSERT_TRUE(all_zero(h.shape_cells[4], sizeof h.shape_cells[4]));
  ASSERT_TRUE(all_zero(h.rotation_offsets[4], sizeof h.rotation_offsets[4]));
  game.play("1 decide", 2);
  ASSERT_EQ(app_state.scene_code, SCENE_COUNTDOWN);
  EXPECT_FALSE(all_zero(h.shape_cells[4], sizeof h.shape_cells[4]));
  EXPECT_FALSE(all_zero(h.rotation_offsets[4], sizeof h.rotation_offsets[4]));
  // The default course names the same files for set 1.
  EXPECT_EQ(std::memcmp(h.shape_cells[4], h.shape_cells[1], sizeof h.shape_cells[4]), 0);
  EXPECT_EQ(std::memcmp(h.rotation_offsets[4], h.rotation_offsets[1], sizeof h.rotation_offsets[4]), 0);
  EXPECT_NE(std::memcmp(h.shape_cells[4], h.shape_cells[0], sizeof h.shape_cells[4]), 0);
}

TEST(CourseStart, ARankThatFollowsTheScoreStartsWhereTheRankRuleSays) {
  struct Case {
    const char* form;
    int rank;
  };
  // Thresholds 0, 100, 200: a fresh score of 0 has reached rank 1. A rank that is not live
  // keeps the fresh game's -1 (no rank yet); a rule on a counter the game does not know
  // gives -1, one that counts no ranks 0.
  const Case cases[] = {{"<= SCORE 3,1,0,0", 1}, {">= SCORE 3,1,0,0", 3}, {"<= SCORE 3,0,0,0", -1},
                        {"<= SCORE 0,1,0,0", 0}, {"<= NO-SUCH 3,1,0,0", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const std::string text = std::string("#INDEXTITLE\r\nRANK TEST\r\n#RANKFORM\r\n") + c.form +
                             "\r\n#RANKBASE\r\n1 0\r\n#RANKBASE\r\n2 100\r\n#RANKBASE\r\n3 200\r\n"
                             "#MAINDATAFIELD\r\n1,60,30,12,8,9,10,3600,0\r\n";
    TitleGame game({{"rank.kvcs", text}});
    ASSERT_EQ(game.start(), 1);
    start_only_course(game, 0);
    EXPECT_EQ(play_state.rank, c.rank);
  }
}

}  // namespace
