// The career screen driven from the title: the four categories wrapping both ways, the keys
// that do nothing there, the way back, and a grade test's pieces counted in its own category.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "menu/career.h"
#include "menu/menu_state.h"
#include "menu/title_state.h"
#include "play/play_state.h"
#include "play/scoring.h"
#include "save/system_save.h"
#include "support/title_game.h"

namespace {

constexpr const char* TO_CAREER = "0 up\n2 up\n4 decide";

TEST(Career, CategoriesWrapBothWaysAndOtherKeysDoNothing) {
  TitleGame game;
  ASSERT_EQ(game.start(), 1);
  game.play(TO_CAREER, 5);
  ASSERT_EQ(app_state.scene_code, SCENE_CAREER);
  game.play("1 up", 2);  // from SPEED ROAD to OTHER COURSE
  EXPECT_EQ(app_state.scene_code, SCENE_CAREER + 3);
  game.play("1 down", 2);  // and back round
  EXPECT_EQ(app_state.scene_code, SCENE_CAREER);
  game.play("1 down\n3 left\n5 right\n7 pause", 8);
  EXPECT_EQ(app_state.scene_code, SCENE_CAREER + 1);
  EXPECT_EQ(menu_state.menu_row, 1);
}

TEST(Career, DecideAndCancelBothReturnToTheTitle) {
  for (const char* key : {"decide", "cancel"}) {
    SCOPED_TRACE(key);
    TitleGame game;
    ASSERT_EQ(game.start(), 1);
    game.play(TO_CAREER, 5);
    std::filesystem::remove(game.folder().file("dat/save/system.save"));
    game.play(std::string("1 ") + key, 3);
    EXPECT_EQ(app_state.scene_code, SCENE_TITLE_MENU);
    EXPECT_TRUE(std::filesystem::exists(game.folder().file("dat/save/system.save")));  // the entry wrote it
  }
}

TEST(Career, AGradeTestCountsOnlyInItsOwnCategory) {
  TitleGame game;
  ASSERT_EQ(game.start(), 1);
  game.play("0 down\n2 down\n4 decide\n6 decide", 7);  // GRADE TEST, grade 0
  ASSERT_EQ(app_state.scene_code, 100);
  game.play("200 hard\n240 hard\n280 hard", 300);
  game.play("0 pause\n2 up\n4 decide", 6);  // back to the title
  ASSERT_EQ(app_state.scene_code, SCENE_TITLE_MENU);
  EXPECT_GT(play_state.t_tetrimino, 1);
  EXPECT_EQ(career_total(TITLE_GRADE_TEST, CAREER_PIECES), play_state.t_tetrimino);
  for (int c : {TITLE_SPEED_ROAD, TITLE_CHAOS_ROAD, TITLE_OTHER_COURSE}) {
    EXPECT_EQ(career_total(c, CAREER_PIECES), 0) << c;
  }
}

}  // namespace
