// The title side driven like a player: the title menu, the OTHER COURSE list, the start-level
// and grade screens, the background view, the summaries and the start of a course.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "course/course_data.h"
#include "media/headless.h"
#include "menu/menu_state.h"
#include "menu/title_state.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "play/scoring.h"
#include "save/course_record.h"
#include "save/system_save.h"
#include "menu/menu_fixtures.h"
#include "support/title_game.h"

namespace {

bool exists(const TitleGame& game, const std::string& name) { return std::filesystem::exists(game.folder().file(name)); }

TEST(Title, CursorWrapsBothWaysAndExitQuits) {
  TitleGame game;
  ASSERT_EQ(game.start(), 1);
  ASSERT_EQ(game.play("", 1), 1);
  EXPECT_EQ(app_state.scene_code, SCENE_TITLE_MENU);
  game.play("0 up", 1);
  EXPECT_EQ(title_state.title_cursor, TITLE_EXIT);  // up from SPEED ROAD
  game.play("0 down", 1);
  EXPECT_EQ(title_state.title_cursor, TITLE_SPEED_ROAD);  // down from EXIT
  EXPECT_EQ(game.se(SE_SELECT_SLOT), 2);
  // EXIT quits in the frame it is chosen; that frame is not drawn.
  EXPECT_EQ(game.play("0 up\n2 decide", 10), 3);
  EXPECT_EQ(app_state.scene_code, SCENE_QUIT);
}

TEST(Title, EntryWritesTheSaveAndReadsTheSummaries) {
  TitleGame game;
  for (int g = 0; g <= 4; ++g) {
    char path[64];
    std::snprintf(path, sizeof path, "dat/save/grade_%02d.save", g);
    game.write_record(path, {{RECORD_CLEAR_COUNT, 1}, {RECORD_BEST_SCORE, 1000 * (g + 1)}});
  }
  game.write_record("dat/save/grade_05.save", {{RECORD_BEST_SCORE, 77}});
  game.write_record("dat/save/speed.save", {{RECORD_MAX_LEVEL, 12}, {RECORD_MAX_POINT, 4}});
  ASSERT_EQ(game.start(), 1);
  std::filesystem::remove(game.folder().file("dat/save/system.save"));
  game.play("", 1);
  EXPECT_TRUE(exists(game, "dat/save/system.save"));  // written on the way into the title
  EXPECT_TRUE(exists(game, "dat/save/chaos.save"));   // a missing summary record is created
  EXPECT_EQ(title_state.speed_max_level, 12);
  EXPECT_EQ(title_state.speed_max_point, 4);
  EXPECT_EQ(title_state.chaos_max_level, 0);
  EXPECT_EQ(title_state.grade_passed, 4);
  EXPECT_EQ(title_state.grade_passed_score, 5000);
  // Grades 0..4 and the first one not cleared, which ends the reading.
  EXPECT_EQ(title_state.grade_total_score, 1000 + 2000 + 3000 + 4000 + 5000 + 77);
  EXPECT_FALSE(exists(game, "dat/save/grade_06.save"));
  EXPECT_EQ(menu_state.preview_level, -1);
}

TEST(Title, GradeScreenOffersGradesUpToTheFirstNotCleared) {
  struct Case {
    int cleared;  // grades 0..cleared-1 cleared
    int top;      // highest grade offered
  };
  for (const Case c : {Case{0, 0}, Case{5, 5}, Case{17, 16}}) {
    SCOPED_TRACE(c.cleared);
    TitleGame game;
    for (int g = 0; g < c.cleared; ++g) {
      char path[64];
      std::snprintf(path, sizeof path, "dat/save/grade_%02d.save", g);
      game.write_record(path, {{RECORD_CLEAR_COUNT, 1}});
    }
    ASSERT_EQ(game.start(), 1);
    game.play("1 down\n3 down\n5 decide", 6);
    ASSERT_EQ(app_state.scene_code, SCENE_START_LEVEL);
    EXPECT_EQ(title_state.grade_index, 0);
    EXPECT_STREQ(title_state.course_path, "dat/archive/grade_00.kvcs");
    const int selects = game.se(SE_SELECT_SLOT);
    game.play("0 up 200", 200);  // held: steps on frames 1, 15, 18 ... of the hold
    EXPECT_EQ(title_state.grade_index, c.top);
    EXPECT_EQ(game.se(SE_SELECT_SLOT) - selects, c.top);
    char expected[64];
    std::snprintf(expected, sizeof expected, "dat/archive/grade_%02d.kvcs", c.top);
    EXPECT_STREQ(title_state.course_path, expected);
    EXPECT_STREQ(course.course_path, expected);  // parsed, and its record loaded
    game.play("0 down 200", 200);
    EXPECT_EQ(title_state.grade_index, 0);
  }
}

TEST(Title, StartLevelLimitComesFromTheRecordAndSelectLimit) {
  struct Case {
    int max_level;  // in the course's record
    int levels;
    int top;        // highest start level offered
  };
  // max_level 7 less #SELECTLIMIT 2; the course's last level; a fresh record.
  for (const Case c : {Case{7, 20, 5}, Case{30, 4, 3}, Case{0, 20, 0}}) {
    SCOPED_TRACE(c.max_level);
    TitleGame game({{"limit.kvcs", limited_course(c.levels, 2)}});
    if (c.max_level > 0) game.write_record("crs/limit.save", {{RECORD_MAX_LEVEL, c.max_level}});
    ASSERT_EQ(game.start(), 1);
    game.play("0 up\n2 up\n4 up\n6 up\n8 decide\n10 decide", 11);  // OTHER COURSE, its only entry
    ASSERT_EQ(app_state.scene_code, SCENE_START_LEVEL);
    EXPECT_EQ(course.last_level, c.levels - 1);
    const int selects = game.se(SE_SELECT_SLOT);
    game.play("0 up 100", 100);
    EXPECT_EQ(play_state.level, c.top);
    EXPECT_EQ(game.se(SE_SELECT_SLOT) - selects, c.top);  // no sound once at the limit
    game.play("0 down 100", 100);
    EXPECT_EQ(play_state.level, 0);
    EXPECT_EQ(game.se(SE_SELECT_SLOT) - selects, 2 * c.top);
  }
}

TEST(Title, RestingSelectionPreviewsItsLevelOnce) {
  TitleGame game;
  game.write_record("dat/save/speed.save", {{RECORD_MAX_LEVEL, 10}});
  ASSERT_EQ(game.start(), 1);
  game.play("0 decide", 1);  // SPEED ROAD
  ASSERT_EQ(app_state.scene_code, SCENE_START_LEVEL);
  game.play("", 29);
  EXPECT_EQ(menu_state.preview_level, -1);
  game.play("", 1);  // the 30th frame after the choice
  EXPECT_EQ(menu_state.preview_level, 0);
  menu_state.preview_level = -7;  // nothing asks again while the selection rests
  game.play("", 40);
  EXPECT_EQ(menu_state.preview_level, -7);
  game.play("0 up", 1);  // moving starts the count again
  game.play("", 29);
  EXPECT_EQ(menu_state.preview_level, -7);
  game.play("", 1);
  EXPECT_EQ(menu_state.preview_level, 1);
  // Backing out shows the title's own backdrop again.
  game.play("0 cancel", 1);
  EXPECT_EQ(menu_state.preview_level, -1);
}

TEST(Title, CancelFromTheStartLevelScreenGoesBackWhereTheCourseCameFrom) {
  struct Case {
    const char* script;  // from the title menu to the start-level screen
    int back_to;
  };
  const Case cases[] = {
      {"0 decide", SCENE_TITLE_MENU},                                    // SPEED ROAD
      {"0 down\n2 decide", SCENE_TITLE_MENU},                            // CHAOS ROAD
      {"0 down\n2 down\n4 decide", SCENE_TITLE_MENU},                    // GRADE TEST
      {"0 down\n2 down\n4 down\n6 decide\n8 decide", SCENE_OTHER_COURSE_LIST},  // OTHER COURSE
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    TitleGame game;
    ASSERT_EQ(game.start(), 1);
    game.play("", 1);
    game.play(c.script, 10);
    ASSERT_EQ(app_state.scene_code, SCENE_START_LEVEL);
    const int cancels = game.se(SE_CANCEL_SLOT);
    game.play("0 cancel", 1);
    EXPECT_EQ(app_state.scene_code, c.back_to);
    EXPECT_EQ(game.se(SE_CANCEL_SLOT) - cancels, 1);
  }
}

TEST(Title, OtherCourseListWrapsAndLoadsEachRecord) {
  TitleGame game({{"a.kvcs", limited_course(3, 0, "A")}, {"b.kvcs", limited_course(3, 0, "B")},
                  {"c.kvcs", limited_course(3, 0, "C")}});
  ASSERT_EQ(game.start(), 1);
  game.play("0 up\n2 up\n4 up\n6 up\n8 decide", 9);
  ASSERT_EQ(app_state.scene_code, SCENE_OTHER_COURSE_LIST);
  EXPECT_EQ(title_state.other_course_index, 0);
  EXPECT_STREQ(title_state.course_path, "crs/a.kvcs");
  EXPECT_TRUE(exists(game, "crs/a.save"));
  EXPECT_FALSE(exists(game, "crs/c.save"));
  game.play("0 up", 1);  // wraps to the last entry
  EXPECT_EQ(title_state.other_course_index, 2);
  EXPECT_STREQ(title_state.course_path, "crs/c.kvcs");
  EXPECT_TRUE(exists(game, "crs/c.save"));
  game.play("0 down", 1);  // and back round to the first
  EXPECT_EQ(title_state.other_course_index, 0);
  game.play("1 down\n3 decide", 4);
  EXPECT_EQ(app_state.scene_code, SCENE_START_LEVEL);
  EXPECT_STREQ(course.course_path, "crs/b.kvcs");
  EXPECT_EQ(play_state.level, 0);
}

TEST(Title, EmptyCatalogueMakesOtherCourseDoNothing) {
  TitleGame game({{"notes/readme.txt", "no courses here\r\n"}});
  ASSERT_EQ(game.start(), 1);
  game.play("0 up\n2 up\n4 up\n6 up\n8 decide", 9);
  EXPECT_EQ(title_state.title_cursor, TITLE_OTHER_COURSE);
  EXPECT_EQ(app_state.scene_code, SCENE_TITLE_MENU);
}

TEST(Title, DamagedRecordShowsItsMessageOnceAndIsKeptAside) {
  TitleGame game;
  game.folder().write("dat/save/chaos.save", std::string(64, '\x5a'));
  ASSERT_EQ(game.start(), 1);
  game.play("", 1);  // the summaries read it
  EXPECT_EQ(headless_message_count(), 1);
  EXPECT_STREQ(headless_last_message_text(), "コースセーブデータに異常があります。");
  EXPECT_EQ(game.folder().read("dat/save/chaos.save.damaged"), std::string(64, '\x5a'));
  game.play("1 down\n3 decide", 4);  // choosing CHAOS ROAD reads the fresh defaults
  EXPECT_EQ(headless_message_count(), 1);
  EXPECT_EQ(app_state.scene_code, SCENE_START_LEVEL);
}

TEST(Title, UnreadableCourseOffersOnlyItsFirstLevel) {
  TitleGame game({{"a.kvcs", limited_course(3, 0, "A")}});
  std::filesystem::create_symlink("nowhere.kvcs", game.folder().file("crs/gone.kvcs"));
  ASSERT_EQ(game.start(), 1);
  game.play("0 up\n2 up\n4 up\n6 up\n8 decide\n10 down\n12 decide", 13);
  ASSERT_EQ(title_state.other_course_index, 1);
  EXPECT_STREQ(headless_last_message_text(), "コースファイルを読み込めません");
  EXPECT_EQ(course.last_level, -1);
  game.play("1 up", 2);
  EXPECT_EQ(play_state.level, 0);
  game.play("1 decide", 2);  // starting it is not refused
  EXPECT_EQ(app_state.scene_code, SCENE_COUNTDOWN);
}

TEST(Title, BackgroundViewOpensTogglesAndReturnsToTheSameScreen) {
  struct Case {
    const char* to_screen;
    int scene;
  };
  for (const Case c : {Case{"", SCENE_TITLE_MENU}, Case{"0 up\n2 up\n4 up\n6 up\n8 decide", SCENE_OTHER_COURSE_LIST},
                       Case{"0 decide", SCENE_START_LEVEL}}) {
    SCOPED_TRACE(c.scene);
    TitleGame game;
    ASSERT_EQ(game.start(), 1);
    game.play("", 1);
    game.play(c.to_screen, 10);
    ASSERT_EQ(app_state.scene_code, c.scene);
    game.play("0 hold", 1);
    EXPECT_EQ(app_state.background_view, 1);
    game.play("1 hold", 2);
    EXPECT_EQ(app_state.background_view, 2);
    game.play("1 hold", 2);
    EXPECT_EQ(app_state.background_view, 1);
    const int cursor = title_state.title_cursor, index = title_state.other_course_index;
    game.play("1 down\n3 decide", 4);  // the menu does not move under the view
    EXPECT_EQ(title_state.title_cursor, cursor);
    EXPECT_EQ(title_state.other_course_index, index);
    EXPECT_EQ(app_state.background_view, 0);
    EXPECT_EQ(app_state.scene_code, c.scene);
    game.play("1 hold\n3 cancel", 4);
    EXPECT_EQ(app_state.background_view, 0);
    EXPECT_EQ(app_state.scene_code, c.scene);
  }
}

TEST(Title, DecideStartsTheCourseAfterItsCountdown) {
  TitleGame game;
  game.write_record("dat/save/chaos.save", {{RECORD_MAX_LEVEL, 9}});
  ASSERT_EQ(game.start(), 1);
  game.play("0 down\n2 decide\n4 up\n20 up\n30 decide", 31);  // CHAOS ROAD from its second level
  ASSERT_EQ(app_state.scene_code, SCENE_COUNTDOWN);
  EXPECT_EQ(app_state.countdown_frames, 180);
  EXPECT_EQ(title_state.chosen_start_level, 2);
  EXPECT_EQ(play_state.level, 2);
  EXPECT_EQ(play_state.start_level_index, 2);
  EXPECT_EQ(play_flow.career_category, TITLE_CHAOS_ROAD);
  EXPECT_EQ(menu_state.preview_level, 2);
  EXPECT_STREQ(course.record_path, "dat/save/chaos.save");
  game.play("", 179);
  EXPECT_EQ(app_state.scene_code, SCENE_COUNTDOWN);
  game.play("", 1);
  EXPECT_EQ(app_state.scene_code / 100, 2);
  game.play("", 200);
  EXPECT_GT(play_state.t_tetrimino, 0);
  EXPECT_GT(career_total(TITLE_CHAOS_ROAD, CAREER_PIECES), 0);
}

}  // namespace
