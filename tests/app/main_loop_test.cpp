// One frame of the main loop on the headless kit: the pause action in every scene, the
// countdown's 180 frames, quitting without a present, the window closing, and captures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/game_folder.h"
#include "course/course_data.h"
#include "media/headless.h"
#include "menu/menu_state.h"
#include "play/play_state.h"
#include "save/save_mask.h"
#include "save/system_save.h"

namespace {

constexpr int32_t KEY_ESCAPE = 1;
constexpr int32_t KEY_P = 25;

// Runs one frame with the given keys down.
int32_t frame_with(std::vector<int32_t> keys) {
  uint8_t state[256] = {};
  for (int32_t k : keys) state[k] = 1;
  headless_set_keyboard(state);
  return run_frame();
}

// Every frame is drawn, and drawing reads the settings: start each test from the default
// settings the game would have loaded, whatever test ran before in the same process.
class MainLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    make_save_mask();
    reset_system_save();
  }
};

TEST_F(MainLoop, PauseActionByScene) {
  struct Case {
    int32_t scene, pause, expect_scene, expect_pause, expect_go_on;
  };
  const Case cases[] = {
      {10, 0, 999, 0, 0},   // the title menu quits at once
      // The rest of the title side and the configuration go to the title entry, which lands
      // on the title menu in the same frame.
      {0, 0, 10, 0, 1},     // title entry
      {20, 0, 10, 0, 1},    // course list
      {30, 0, 10, 0, 1},    // start-level screen
      {305, 0, 10, 0, 1},   // configuration
      {361, 0, 10, 0, 1},   // configuration while editing
      {100, 0, 100, 2, 1},  // countdown: the pause menu opens in the same frame
      {250, 0, 250, 2, 1},  // play
      {200, 3, 200, 3, 1},  // pause menu already open: nothing
      {403, 0, 403, 0, 1},  // career ignores it
      {513, 0, 513, 0, 1},  // key configuration ignores it (the key may be being assigned)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    GameFolder game;
    app_state.scene_code = c.scene;
    app_state.pause_state = c.pause;
    app_state.countdown_frames = 50;
    menu_state.menu_page = 1;
    menu_state.menu_row = 5;
    menu_state.config_editing = 1;
    const int32_t presents = headless_present_count();
    EXPECT_EQ(frame_with({KEY_ESCAPE}), c.expect_go_on);
    EXPECT_EQ(app_state.scene_code, c.expect_scene);
    EXPECT_EQ(app_state.pause_state, c.expect_pause);
    EXPECT_EQ(headless_present_count() - presents, c.expect_go_on);  // a quit frame is not shown
    if (c.scene / 100 == 3) {
      EXPECT_EQ(menu_state.menu_page, 0);
      EXPECT_EQ(menu_state.menu_row, 0);
      EXPECT_EQ(menu_state.config_editing, 0);
    }
  }
}

TEST_F(MainLoop, HeldPauseKeyActsOnce) {
  GameFolder game;
  app_state.scene_code = 20;
  frame_with({KEY_ESCAPE});
  app_state.scene_code = 10;  // the title would land here; the key is still held
  EXPECT_EQ(frame_with({KEY_ESCAPE}), 1);
  EXPECT_EQ(app_state.scene_code, 10);
}

TEST_F(MainLoop, NoPauseLevelIgnoresThePauseAction) {
  GameFolder game;
  play_state.level = 3;
  course.level_blocks[3].no_pause = 1;
  app_state.scene_code = 200;
  frame_with({KEY_ESCAPE});
  EXPECT_EQ(app_state.pause_state, 0);
  course.level_blocks[3].no_pause = 0;
  play_state.level = 0;
}

TEST_F(MainLoop, CountdownLastsExactly180Frames) {
  GameFolder game;
  app_state.scene_code = 100;
  app_state.countdown_frames = COUNTDOWN_FRAMES;
  for (int i = 0; i < 179; ++i) frame_with({});
  EXPECT_EQ(app_state.scene_code, 100);
  EXPECT_EQ(app_state.countdown_frames, 1);
  frame_with({});
  EXPECT_EQ(app_state.scene_code, 200);  // switched within the 180th frame
}

TEST_F(MainLoop, CountdownStandsStillWhilePaused) {
  GameFolder game;
  app_state.scene_code = 100;
  app_state.countdown_frames = 2;
  app_state.pause_state = 2;
  for (int i = 0; i < 5; ++i) frame_with({});
  EXPECT_EQ(app_state.countdown_frames, 2);
  EXPECT_EQ(app_state.scene_code, 100);
}

TEST_F(MainLoop, ClosedWindowEndsTheLoopBeforeAnyWork) {
  GameFolder game;
  headless_request_quit();
  EXPECT_EQ(frame_with({}), 0);
  EXPECT_EQ(headless_present_count(), 0);
  EXPECT_EQ(frame_with({}), 1);  // the request was taken
}

TEST_F(MainLoop, ScreenshotKeyCapturesOncePerPress) {
  GameFolder game;
  app_state.screenshot_message_timer = 40;
  frame_with({KEY_P});
  EXPECT_EQ(app_state.screenshot_message_timer, SCREENSHOT_MESSAGE_FRAMES);
  frame_with({KEY_P});  // still held: no second capture
  frame_with({});
  frame_with({KEY_P});
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator("ss")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  // The virtual clock starts at 12:00:00 and these frames stay within its first second.
  EXPECT_EQ(names, (std::vector<std::string>{"2026y01m01d12h00m00s_1.bmp", "2026y01m01d12h00m00s_2.bmp"}));
}

}  // namespace
