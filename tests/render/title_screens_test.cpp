// The title side on screen: the title menu with its record summary, the OTHER COURSE list at
// a wrap, the start-level and grade screens, the pause menu on each item with its resume
// countdown, and the two result plates with new-record marks; the value plate rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app/app_state.h"
#include "assets/assets.h"
#include "media/canvas.h"
#include "media/fonts.h"
#include "menu/title_state.h"
#include "play/play_state.h"
#include "render/compose_frame.h"
#include "render/render_state.h"
#include "render/title_screens.h"
#include "save/course_record.h"
#include "support/canvas_helpers.h"
#include "support/golden.h"
#include "render/screen_stage.h"

namespace {

// Grades 0..5 passed, SPEED ROAD to level 12 and CHAOS ROAD to level 5.
void write_summary_records(const ScreenStage& stage) {
  stage.write_record("dat/save/speed.save", {{RECORD_MAX_LEVEL, 11}, {RECORD_MAX_POINT, 7}});
  stage.write_record("dat/save/chaos.save", {{RECORD_MAX_LEVEL, 4}, {RECORD_MAX_POINT, 3}});
  for (int32_t g = 0; g <= 6; ++g) {
    char path[64];
    std::snprintf(path, sizeof path, "dat/save/grade_%02d.save", g);
    stage.write_record(path, {{RECORD_CLEAR_COUNT, g < 6 ? 1 : 0}, {RECORD_BEST_SCORE, g < 6 ? 1000 * (g + 1) : 50}});
  }
}

std::vector<uint32_t> screen() {
  const uint32_t* p = canvas_back_buffer();
  return std::vector<uint32_t>(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
}

TEST(TitleScreensGolden, TitleMenuWithItsRecords) {
  ScreenStage stage;
  write_summary_records(stage);
  ASSERT_EQ(stage.start_fresh(), 1);
  stage.play("", 20);
  ASSERT_EQ(app_state.scene_code, SCENE_TITLE_MENU);
  EXPECT_EQ(title_state.grade_passed, 5);
  EXPECT_TRUE(matches_golden("title_menu_speed_road"));
  stage.play("0 down\n2 down\n4 down\n6 down\n8 down", 30);
  ASSERT_EQ(title_state.title_cursor, TITLE_CAREER);
  EXPECT_TRUE(matches_golden("title_menu_career"));
}

TEST(TitleScreensGolden, CourseListAtAWrapAndItsStartLevelScreen) {
  ScreenStage stage({{"alpha.kvcs", stage_course("ALPHA", "the first of three", 8)},
                     {"charlie.kvcs", stage_course("CHARLIE", "the third", 3)},
                     {"b/bravo.kvcs", stage_course("BRAVO", "the second", 5)}});
  stage.write_record("crs/alpha.save", {{RECORD_MAX_LEVEL, 5}, {RECORD_MAX_POINT, 7}, {RECORD_BEST_RANK, 2},
                                        {RECORD_CLEAR_COUNT, 3}});
  ASSERT_EQ(stage.start_fresh(), 1);
  stage.play("0 down\n2 down\n4 down\n6 decide", 30);
  ASSERT_EQ(app_state.scene_code, SCENE_OTHER_COURSE_LIST);
  ASSERT_EQ(title_state.other_course_index, 0);
  EXPECT_TRUE(matches_golden("course_list_wrap"));
  // Level 3 of a course reached to level 6: the value can go both ways. The selection has
  // rested long enough for its own backdrop to show.
  stage.play("0 decide\n2 up\n4 up", 60);
  ASSERT_EQ(app_state.scene_code, SCENE_START_LEVEL);
  ASSERT_EQ(play_state.level, 2);
  EXPECT_TRUE(matches_golden("start_level"));
}

TEST(TitleScreensGolden, GradeScreen) {
  ScreenStage stage;
  write_summary_records(stage);
  ASSERT_EQ(stage.start_fresh(), 1);
  stage.play("0 down\n2 down\n4 decide\n6 up\n8 up\n10 up", 50);
  ASSERT_EQ(app_state.scene_code, SCENE_START_LEVEL);
  ASSERT_EQ(title_state.grade_index, 3);
  EXPECT_TRUE(matches_golden("grade_select"));
}

TEST(TitleScreensGolden, PauseMenuOnEachItem) {
  ScreenStage stage;
  ASSERT_EQ(stage.start_fresh(), 1);
  stage.play("0 decide\n2 decide", 200);  // SPEED ROAD from level 1, through the countdown
  ASSERT_EQ(app_state.scene_code / 100, 2);
  stage.play("0 pause", 10);
  ASSERT_EQ(app_state.pause_state, 2);
  EXPECT_TRUE(matches_golden("pause_resume"));
  stage.play("0 down", 10);
  EXPECT_TRUE(matches_golden("pause_restart"));
  stage.play("0 down", 10);
  EXPECT_TRUE(matches_golden("pause_back_to_menu"));
}

// A one-level course that ends at the first lock (a lock without lines is worth the level's
// only point), or a 20G course whose well fills in a few dozen hard drops.
std::string ending_course(bool clear) {
  std::string text = "#INDEXTITLE\r\nENDINGS\r\n#TITLE\r\nENDINGS\r\n#RECHIGHESTSCORE\r\n1\r\n#RECMAXLEVEL\r\n1\r\n"
                     "#RECMAXPOINT\r\n1\r\n#RECCLEARTIMES\r\n1\r\n#LINECLEARPOINT\r\n1,1,2,3,4\r\n#SCOREBASE\r\n100\r\n"
                     "#MAINDATAFIELD\r\n";
  text += clear ? "1,60,30,12,8,9,1,3600,0\r\n" : "20,1,30,12,8,9,100,3600,0\r\n";
  return text;
}

TEST(TitleScreensGolden, ResultPlatesWithNewRecords) {
  for (const bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "course clear" : "game over");
    ScreenStage stage({{"ending.kvcs", ending_course(clear)}});
    ASSERT_EQ(stage.start_fresh(), 1);
    stage.play("0 down\n2 down\n4 down\n6 decide\n8 decide\n10 decide", 200);  // its list, level 1
    ASSERT_EQ(app_state.scene_code / 100, 2);
    for (int32_t i = 0; i < 1200 && app_state.scene_code / 10 != (clear ? 23 : 22); ++i) {
      stage.play(i % 4 == 0 ? "0 hard" : "", 1);
    }
    ASSERT_EQ(app_state.scene_code / 10, clear ? 23 : 22);
    stage.play("", 10);
    EXPECT_EQ(play_state.new_best_score, 1);
    EXPECT_EQ(play_state.new_best_point, 1);
    EXPECT_TRUE(matches_golden(clear ? "result_course_clear" : "result_game_over"));
  }
}

TEST(TitleScreens, ValuePlateShowsWhichWayTheValueCanMove) {
  struct Case {
    int32_t v, top, plate;
  };
  const Case cases[] = {
      {0, 0, PLATE_VALUE_FIXED},   // a course never played beyond its first level
      {0, -3, PLATE_VALUE_FIXED},  // select limit above the level reached
      {16, 16, PLATE_VALUE_TOP},   // every grade passed, the last one chosen
      {5, 5, PLATE_VALUE_TOP},
      {0, 5, PLATE_VALUE_BOTTOM},
      {3, 5, PLATE_VALUE_BOTH},
      {1, 100, PLATE_VALUE_BOTH},
  };
  for (const Case& c : cases) EXPECT_EQ(value_plate(c.v, c.top), c.plate) << c.v << " of " << c.top;
}

TEST(TitleScreens, ResumeCountdownStepsEverySixtyFrames) {
  reset_canvas_for_test();
  reset_render_state();
  assets.colour_white = make_colour(255, 255, 255);
  render.course_text.course_font_countdown = font_create("ＭＳ ゴシック", 18, 9, FONT_EDGED);
  const auto drawn = [](int32_t state) {
    app_state.pause_state = state;
    canvas_clear();
    draw_pause_menu();
    return screen();
  };
  const std::vector<uint32_t> blank = drawn(1);
  const std::vector<uint32_t> three = drawn(60), three_two = drawn(120), three_two_one = drawn(180);
  EXPECT_NE(three, blank);
  EXPECT_NE(three, three_two);
  EXPECT_NE(three_two, three_two_one);
  EXPECT_EQ(drawn(119), three);
  EXPECT_EQ(drawn(179), three_two);
  EXPECT_EQ(drawn(240), three_two_one);
  EXPECT_EQ(drawn(59), blank);
  EXPECT_TRUE(canvas_at_rest());
  font_release(render.course_text.course_font_countdown);
  reset_render_state();
  app_state = {};
}

}  // namespace
