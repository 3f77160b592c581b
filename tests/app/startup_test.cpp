// Start-up on the headless kit: the loading picture shown at least a second, key files and
// save made on a first start, the WINDOW setting choosing full screen, a damaged save ending
// before any window, and the save written at shut-down.
#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "app/game_folder.h"
#include "app/startup.h"
#include "course/catalogue.h"
#include "course/course_data.h"
#include "media/clock.h"
#include "media/headless.h"
#include "save/system_save.h"

namespace {

TEST(Startup, FirstStartShowsTheLoadingPictureForASecond) {
  GameFolder game;
  app_state.scene_code = 555;
  const int32_t t0 = clock_ms();
  ASSERT_EQ(game_start_up(), 1);
  EXPECT_EQ(headless_present_count(), 1);  // the loading picture, at once
  EXPECT_GE(clock_ms() - t0, LOADING_PICTURE_MIN_MS);
  EXPECT_EQ(app_state.scene_code, 0);
  EXPECT_EQ(app_state.windowed, 1);
  EXPECT_EQ(headless_windowed(), 1);
  EXPECT_EQ(game.folder().read("dat/save/system.save").size(), 256U);
  EXPECT_EQ(game.folder().read("key.txt"), "44,45,200,205,208,203,44,46,45,47,42,200,57,1,25");
  EXPECT_EQ(game.folder().read("pad.txt"), "7,8,3,2,0,1,7,9,8,6,4,3,5,14,13");
}

TEST(Startup, ScansTheCourseFolderOnceForOtherCourses) {
  GameFolder game;
  game.folder().write("crs/sub/b.kvcs", "");
  game.folder().write("crs/a.kvcs", "");
  for (int run = 0; run < 2; ++run) {  // a second start-up in one process lists them once
    ASSERT_EQ(game_start_up(), 1);
    ASSERT_EQ(course.catalogue.entry_count, 2);
    char path[256];
    course_entry_path(0, path);
    EXPECT_STREQ(path, "crs/a.kvcs");
    course_entry_path(1, path);
    EXPECT_STREQ(path, "crs/sub/b.kvcs");
  }
}

TEST(Startup, FullScreenSettingStartsFullScreen) {
  GameFolder game;
  load_system_save();
  set_setting_value(SETTING_WINDOW_MODE, 0);
  write_system_save();
  ASSERT_EQ(game_start_up(), 1);
  EXPECT_EQ(app_state.windowed, 0);
  EXPECT_EQ(headless_windowed(), 0);
}

TEST(Startup, DamagedSaveEndsBeforeTheWindowAndLeavesTheFile) {
  GameFolder game;
  const std::string junk(256, '\x07');
  game.folder().write("dat/save/system.save", junk);
  EXPECT_EQ(run_game(), -1);
  EXPECT_STREQ(headless_last_message_text(), "システムセーブデータに異常があります。");
  EXPECT_EQ(headless_present_count(), 0);
  EXPECT_EQ(game.folder().read("dat/save/system.save"), junk);
  EXPECT_EQ(game.folder().read("key.txt"), "");  // nothing after the save was read
}

TEST(Startup, ClosingTheWindowWritesTheSaveAndEndsWithZero) {
  GameFolder game;
  ASSERT_EQ(game_start_up(), 1);
  add_career_total(1, 1, 40);
  const std::string before = game.folder().read("dat/save/system.save");
  game_shut_down();
  EXPECT_NE(game.folder().read("dat/save/system.save"), before);
  headless_request_quit();
  EXPECT_EQ(run_game(), 0);
  EXPECT_EQ(career_total(1, 1), 40);  // read back from the file the first run wrote
}

}  // namespace
