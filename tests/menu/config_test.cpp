// The configuration screen driven from the title: rows and pages, editing a value in place,
// volumes changed at once, the window mode applied on confirmation (and its failure), the
// system save written when an edited row is left, and the way to the assignment screens.
#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "media/headless.h"
#include "media/window.h"
#include "menu/config.h"
#include "menu/key_config.h"
#include "menu/menu_state.h"
#include "save/save_mask.h"
#include "save/system_save.h"
#include "sound/sound_control.h"
#include "support/title_game.h"

namespace {

constexpr const char* TO_CONFIGURATION = "0 down\n2 down\n4 down\n6 down\n8 decide";

// From the title to the configuration screen, cursor on `row` of page `page`.
void open_configuration(TitleGame& game, int page = 0, int row = 0) {
  ASSERT_EQ(game.start(), 1);
  game.play(TO_CONFIGURATION, 9);
  ASSERT_EQ(app_state.scene_code, SCENE_CONFIG);
  std::string script;
  int f = 1;
  if (page == 1) {
    script += "1 up\n3 up\n5 decide\n7 down\n";  // row 7 switches the page, then back to row 0 via 8
    f = 9;
    script += std::to_string(f) + " down\n";
    f += 2;
  }
  for (int r = 0; r < row; ++r, f += 2) script += std::to_string(f) + " down\n";
  game.play(script, f + 1);
  ASSERT_EQ(menu_state.menu_page, page);
  ASSERT_EQ(menu_state.menu_row, row);
}

// A setting's value as the system save on disk holds it.
int32_t saved_setting(const TitleGame& game, int32_t setting) {
  const std::string bytes = game.folder().read("dat/save/system.save");
  if (bytes.size() != 256U) return -999;
  int32_t words[64];
  save_bytes_to_words(reinterpret_cast<const uint8_t*>(bytes.data()), 64, words);
  return masked_value(words, setting);
}

TEST(Configuration, RowsWrapPagesSwitchAndTheSceneCodeMirrorsTheCursor) {
  TitleGame game;
  open_configuration(game);
  game.play("1 up", 2);
  EXPECT_EQ(menu_state.menu_row, CONFIG_ROW_EXIT);  // up from the first row
  EXPECT_EQ(app_state.scene_code, 308);
  game.play("1 up\n3 decide", 4);  // PAGE: the cursor stays on row 7
  EXPECT_EQ(menu_state.menu_page, 1);
  EXPECT_EQ(app_state.scene_code, 317);
  game.play("1 down\n3 down\n5 down", 6);  // wraps to row 1 of page 1
  EXPECT_EQ(app_state.scene_code, 311);
  game.play("1 decide", 2);
  EXPECT_EQ(menu_state.config_editing, 1);
  EXPECT_EQ(app_state.scene_code, 361);
  game.play("1 left\n3 right", 4);  // left and right do nothing here
  EXPECT_EQ(app_state.scene_code, 361);
  EXPECT_EQ(setting_value(SETTING_BLOCK_STYLE), 0);
  game.play("1 cancel\n3 cancel", 4);  // leave the edit, then the screen
  EXPECT_EQ(app_state.scene_code, SCENE_TITLE_ENTRY);
  game.play("", 1);
  EXPECT_EQ(app_state.scene_code, SCENE_TITLE_MENU);
  EXPECT_EQ(menu_state.menu_page, 0);
  EXPECT_EQ(menu_state.menu_row, 0);
}

TEST(Configuration, ExitRowLeavesForTheTitle) {
  TitleGame game;
  open_configuration(game, 1, 8);
  game.play("1 decide", 3);
  EXPECT_EQ(app_state.scene_code, SCENE_TITLE_MENU);
  EXPECT_EQ(menu_state.menu_page, 0);
  EXPECT_EQ(menu_state.menu_row, 0);
  EXPECT_EQ(menu_state.config_editing, 0);
}

TEST(Configuration, BgmVolumeHeldUpStepsOnRepeatFramesAndStopsAtItsMaximum) {
  TitleGame game;
  open_configuration(game);
  game.play("1 decide", 2);
  ASSERT_EQ(app_state.scene_code, 350);
  const int selects = game.se(SE_SELECT_SLOT);
  int expected = 60;
  for (int hold = 1; hold <= 150; ++hold) {
    game.play("0 up", 1);
    if ((hold == 1 || (hold > 14 && hold % 3 == 0)) && expected < 100) ++expected;
    ASSERT_EQ(setting_value(SETTING_BGM_VOLUME), expected) << "frame " << hold;
  }
  EXPECT_EQ(expected, 100);
  EXPECT_EQ(game.se(SE_SELECT_SLOT) - selects, 40);
  // The value is kept in memory while edited and reaches the disk when the row is left.
  EXPECT_EQ(saved_setting(game, SETTING_BGM_VOLUME), 60);
  game.play("1 cancel", 2);
  EXPECT_EQ(app_state.scene_code, 300);
  EXPECT_EQ(saved_setting(game, SETTING_BGM_VOLUME), 100);
}

TEST(Configuration, ValuesStopAtTheirEndsAndAStrayValueGoesBackToItsDefault) {
  TitleGame game;
  open_configuration(game, 1, 2);  // GHOST, default BOTH (its maximum)
  game.play("1 decide", 2);
  const int selects = game.se(SE_SELECT_SLOT);
  game.play("1 up", 2);
  EXPECT_EQ(setting_value(SETTING_GHOST), 3);
  EXPECT_EQ(game.se(SE_SELECT_SLOT), selects);  // no step, no sound
  game.play("1 down\n3 down\n5 down\n7 down\n9 down", 11);
  EXPECT_EQ(setting_value(SETTING_GHOST), 0);
  EXPECT_EQ(game.se(SE_SELECT_SLOT) - selects, 3);
  game.play("1 cancel\n3 down\n5 down\n7 decide", 8);  // DARKNESS
  ASSERT_EQ(app_state.scene_code, 364);
  set_setting_value(SETTING_DARKNESS, 250);  // a value no build writes
  game.play("", 1);
  EXPECT_EQ(setting_value(SETTING_DARKNESS), 80);
}

// The volume the kit holds for a sound handle (-1 for none).
int32_t kit_volume(int32_t handle) {
  const HeadlessSound* sound = headless_sound(handle);
  return sound != nullptr ? sound->volume : -1;
}

TEST(Configuration, VolumesAreHeardAtOnce) {
  TitleGame game;
  open_configuration(game, 0, 1);  // SE VOL
  const int32_t select = effect_set.se_handle[SE_SELECT_SLOT];
  ASSERT_EQ(kit_volume(select), 80 * 255 / 100);
  game.play("1 decide\n3 down\n5 down", 6);
  EXPECT_EQ(setting_value(SETTING_SE_VOLUME), 78);
  EXPECT_EQ(kit_volume(select), 78 * 255 / 100);  // while the row is still being edited
  game.play("1 cancel\n3 down\n5 decide\n7 up", 8);  // VOICE VOL
  EXPECT_EQ(kit_volume(voice_set.voice_handle[0]), 81 * 255 / 100);
  EXPECT_EQ(kit_volume(select), 78 * 255 / 100);
}

TEST(Configuration, EffectSetChangesOnlyWhenTheEditIsConfirmed) {
  TitleGame game;
  open_configuration(game, 0, 6);  // SE SET
  set_setting_value(SETTING_SE_VOLUME, 50);
  const auto path_of_decide = [] {
    const HeadlessSound* sound = headless_sound(effect_set.se_handle[SE_DECIDE_SLOT]);
    return std::string(sound != nullptr ? sound->path : "");
  };
  ASSERT_EQ(path_of_decide(), "dat/se/set00/decide.ogg");
  game.play("1 decide\n3 up", 4);
  EXPECT_EQ(setting_value(SETTING_SE_SET), 1);
  EXPECT_EQ(path_of_decide(), "dat/se/set00/decide.ogg");
  game.play("1 cancel", 2);
  EXPECT_EQ(path_of_decide(), "dat/se/set01/decide.ogg");
  EXPECT_EQ(kit_volume(effect_set.se_handle[SE_DECIDE_SLOT]), 50 * 255 / 100);  // the current SE VOL
  EXPECT_GT(game.se(SE_CANCEL_SLOT), 0);
}

TEST(Configuration, WindowModeChangesOnlyWhenTheEditIsConfirmed) {
  TitleGame game;
  open_configuration(game, 0, 3);
  struct Step {
    const char* script;  // starting from the row, not editing
    int windowed_while_editing;
    int windowed, window_mode;  // after the confirmation
  };
  const Step steps[] = {
      {"1 decide\n3 down", 1, 0, WINDOW_MODE_FIX},               // FULL: the style stays
      {"1 decide\n3 up\n5 up\n7 up", 0, 1, WINDOW_MODE_FLEX2},   // FLEX2
      {"1 decide\n3 down", 1, 1, WINDOW_MODE_FLEX1},             // FLEX1, no switch
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.script);
    game.play(s.script, 9);
    EXPECT_EQ(headless_windowed(), s.windowed_while_editing);
    game.play("1 cancel", 2);
    EXPECT_EQ(headless_windowed(), s.windowed);
    EXPECT_EQ(app_state.windowed, s.windowed);
    EXPECT_EQ(headless_window_mode(), s.window_mode);
  }
}

TEST(Configuration, FailedFullScreenSwitchLeavesAWindow) {
  TitleGame game;
  open_configuration(game, 0, 3);
  headless_refuse_full_screen(1);
  game.play("1 decide\n3 down\n5 cancel", 6);
  EXPECT_EQ(setting_value(SETTING_WINDOW_MODE), WINDOW_MODE_FULL);  // kept, tried again next time
  EXPECT_EQ(headless_windowed(), 1);
  EXPECT_EQ(app_state.windowed, 1);
  EXPECT_EQ(apply_window_mode(WINDOW_MODE_FULL), -1);
  headless_refuse_full_screen(0);
  game.play("1 decide\n3 cancel", 4);
  EXPECT_EQ(app_state.windowed, 0);
}

TEST(Configuration, KeyConfigRowOpensTheChosenAssignmentScreen) {
  TitleGame game;
  open_configuration(game, 0, 4);
  game.play("1 decide\n3 cancel", 4);  // cancel only leaves the edit
  EXPECT_EQ(app_state.scene_code, 304);
  game.play("1 decide\n3 decide", 4);
  EXPECT_EQ(app_state.scene_code, SCENE_KEY_CONFIG_KEYBOARD);
  EXPECT_EQ(menu_state.menu_page, 0);
  EXPECT_EQ(menu_state.menu_row, 0);
  game.play("1 cancel", 2);  // back on the KEY CONFIG row, not editing
  EXPECT_EQ(app_state.scene_code, 304);
  EXPECT_EQ(menu_state.config_editing, 0);
  game.play("1 decide\n3 up\n5 decide", 6);
  EXPECT_EQ(setting_value(SETTING_KEY_CONFIG_DEVICE), 1);
  EXPECT_EQ(app_state.scene_code, SCENE_KEY_CONFIG_JOYPAD);
  EXPECT_EQ(menu_state.menu_page, 1);
  EXPECT_EQ(menu_state.config_editing, 1);  // until the assignment screen returns
}

}  // namespace
