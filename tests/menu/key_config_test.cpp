// The key and joypad assignment screen driven from the title: the list's cursor, the
// half-second hold, the swap inside a group, RESET, the joypad's absence and unplugging,
// the pause key taken like any other, and the way back to the configuration.
#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "app/input_state.h"
#include "media/headless.h"
#include "menu/key_config.h"
#include "menu/menu_state.h"
#include "support/title_game.h"

namespace {

constexpr int32_t KEY_ESCAPE = 1, KEY_A = 30, KEY_Z = 44, KEY_X = 45, KEY_SPACE = 57;
constexpr const char* DEFAULT_KEYS = "44,45,200,205,208,203,44,46,45,47,42,200,57,1,25";
constexpr const char* DEFAULT_PADS = "7,8,3,2,0,1,7,9,8,6,4,3,5,14,13";

// From the title to the assignment list of the keyboard (device 0) or the joypad (1).
void open_assignment(TitleGame& game, int device) {
  ASSERT_EQ(game.start(), 1);
  std::string script = "0 down\n2 down\n4 down\n6 down\n8 decide\n10 down\n12 down\n14 down\n16 down\n18 decide\n";
  script += device == 1 ? "20 up\n22 decide\n" : "22 decide\n";
  game.play(script, 23);
  ASSERT_EQ(app_state.scene_code, device == 1 ? SCENE_KEY_CONFIG_JOYPAD : SCENE_KEY_CONFIG_KEYBOARD);
}

// Moves the list cursor from row 0 to `row` with presses of down.
void go_to_row(TitleGame& game, int row) {
  std::string script;
  for (int r = 0; r < row; ++r) script += std::to_string(1 + 2 * r) + " down\n";
  game.play(script, 2 * row + 1);
  ASSERT_EQ(menu_state.menu_row, row);
}

TEST(KeyConfiguration, ListCursorMovesThroughBothColumnsAndTheTwoButtons) {
  TitleGame game;
  open_assignment(game, 0);
  struct Move {
    const char* key;
    int from, to;
  };
  const Move moves[] = {{"up", 0, 16},   {"down", 16, 0},  {"right", 3, 11}, {"left", 11, 3},  {"left", 7, 15},
                        {"right", 15, 7}, {"left", 16, 7}, {"right", 16, 15}, {"down", 15, 16}, {"up", 8, 7}};
  for (const Move& m : moves) {
    SCOPED_TRACE(std::string(m.key) + " from " + std::to_string(m.from));
    menu_state.menu_row = m.from;
    const int selects = game.se(SE_SELECT_SLOT);
    game.play(std::string("1 ") + m.key, 2);
    EXPECT_EQ(menu_state.menu_row, m.to);
    EXPECT_EQ(game.se(SE_SELECT_SLOT) - selects, 1);
  }
  EXPECT_EQ(app_state.scene_code, SCENE_KEY_CONFIG_KEYBOARD);
}

TEST(KeyConfiguration, AKeyHeldThirtyFramesIsTakenWithASwapInsideItsGroup) {
  TitleGame game;
  open_assignment(game, 0);
  go_to_row(game, ACTION_ROTATE_LEFT_1);
  game.play("1 decide", 2);
  ASSERT_EQ(app_state.scene_code, SCENE_KEY_CONFIG_KEYBOARD + 1 + ACTION_ROTATE_LEFT_1);
  // 29 frames of X take nothing; the wait goes on.
  game.play("1 key:X 29", 31);
  EXPECT_EQ(input_state.key_map[ACTION_ROTATE_LEFT_1], KEY_Z);
  EXPECT_EQ(app_state.scene_code, SCENE_KEY_CONFIG_KEYBOARD + 1 + ACTION_ROTATE_LEFT_1);
  const int decides = game.se(SE_DECIDE_SLOT);
  game.play("1 key:X 30", 31);  // taken in the 30th frame of the hold
  EXPECT_EQ(app_state.scene_code, SCENE_KEY_CONFIG_KEYBOARD);
  EXPECT_EQ(game.se(SE_DECIDE_SLOT) - decides, 1);
  // Rotate right 1 (same group) had X and takes rotate left 1's Z; cancel (another group)
  // keeps X as well.
  EXPECT_EQ(input_state.key_map[ACTION_ROTATE_LEFT_1], KEY_X);
  EXPECT_EQ(input_state.key_map[ACTION_ROTATE_RIGHT_1], KEY_Z);
  EXPECT_EQ(input_state.key_map[ACTION_CANCEL], KEY_X);
  EXPECT_EQ(input_state.key_map[ACTION_DECIDE], KEY_Z);
  EXPECT_EQ(game.folder().read("key.txt"), "44,45,200,205,208,203,45,46,44,47,42,200,57,1,25");
}

TEST(KeyConfiguration, LowerCodeWinsAndAKeyHeldBeforeTheWaitMustBePressedAgain) {
  TitleGame game;
  open_assignment(game, 0);
  go_to_row(game, ACTION_HOLD);
  // A held for longer than 30 frames when the wait begins is never taken.
  game.play("0 key:A 80\n35 decide", 80);
  EXPECT_EQ(app_state.scene_code, SCENE_KEY_CONFIG_KEYBOARD + 1 + ACTION_HOLD);
  // SPACE (57) and A (30) pressed in the same frame: A, the lower code, is taken.
  game.play("1 key:SPACE+key:A 30", 31);
  EXPECT_EQ(input_state.key_map[ACTION_HOLD], KEY_A);
  EXPECT_EQ(input_state.key_map[ACTION_HARD_DROP], KEY_SPACE);
}

TEST(KeyConfiguration, TheDecideKeyHeldOnIsTakenAndAssigningTheSameKeyRewritesTheFile) {
  TitleGame game;
  open_assignment(game, 0);
  game.folder().write("key.txt", "junk");
  game.play("1 decide 30", 31);  // row 0 (decide): the key that opened the wait, held on
  EXPECT_EQ(app_state.scene_code, SCENE_KEY_CONFIG_KEYBOARD);
  EXPECT_EQ(input_state.key_map[ACTION_DECIDE], KEY_Z);
  EXPECT_EQ(game.folder().read("key.txt"), DEFAULT_KEYS);
}

TEST(KeyConfiguration, ThePauseKeyIsAssignableLikeAnyOther) {
  TitleGame game;
  open_assignment(game, 0);
  go_to_row(game, ACTION_HARD_DROP);
  game.play("1 decide\n3 pause 30", 34);
  // ESCAPE left the screen neither on its press nor after; hard drop has it now, and pause
  // (same group) took SPACE.
  EXPECT_EQ(app_state.scene_code, SCENE_KEY_CONFIG_KEYBOARD);
  EXPECT_EQ(input_state.key_map[ACTION_HARD_DROP], KEY_ESCAPE);
  EXPECT_EQ(input_state.key_map[ACTION_PAUSE], KEY_SPACE);
}

TEST(KeyConfiguration, ResetRewritesOnlyTheScreensOwnFile) {
  TitleGame game;
  open_assignment(game, 0);
  game.folder().write("pad.txt", "1,2,3");
  input_state.key_map[ACTION_HOLD] = 99;
  go_to_row(game, KEY_CONFIG_ROW_RESET);
  game.play("1 decide", 2);
  EXPECT_EQ(app_state.scene_code, SCENE_KEY_CONFIG_KEYBOARD);  // the list stays
  EXPECT_EQ(input_state.key_map[ACTION_HOLD], 42);
  EXPECT_EQ(game.folder().read("key.txt"), DEFAULT_KEYS);
  EXPECT_EQ(game.folder().read("pad.txt"), "1,2,3");
}

TEST(KeyConfiguration, JoypadAssignmentAndItsAbsence) {
  TitleGame game;
  open_assignment(game, 1);
  headless_set_joypad_count(0);
  game.play("1 decide", 2);  // no joypad: an action row does nothing
  EXPECT_EQ(app_state.scene_code, SCENE_KEY_CONFIG_JOYPAD);
  headless_set_joypad_count(1);
  game.play("1 decide\n3 pad:20 30", 34);  // BUTTON 17 for decide
  EXPECT_EQ(input_state.pad_map[ACTION_DECIDE], 20);
  EXPECT_EQ(input_state.pad_map[ACTION_CANCEL], 8);
  EXPECT_EQ(game.folder().read("pad.txt"), "20,8,3,2,0,1,7,9,8,6,4,3,5,14,13");
  // Unplugged while waiting: back to the list with the cancel sound.
  game.play("1 down", 2);
  game.play("1 decide", 2);
  ASSERT_EQ(app_state.scene_code, SCENE_KEY_CONFIG_JOYPAD + 1 + ACTION_CANCEL);
  const int cancels = game.se(SE_CANCEL_SLOT);
  headless_set_joypad_count(0);
  game.play("", 1);
  EXPECT_EQ(app_state.scene_code, SCENE_KEY_CONFIG_JOYPAD);
  EXPECT_EQ(game.se(SE_CANCEL_SLOT) - cancels, 1);
  // RESET on the joypad screen restores pad.txt only.
  game.folder().write("key.txt", "57,1");
  menu_state.menu_row = KEY_CONFIG_ROW_RESET;
  game.play("1 decide", 2);
  EXPECT_EQ(game.folder().read("pad.txt"), DEFAULT_PADS);
  EXPECT_EQ(game.folder().read("key.txt"), "57,1");
}

TEST(KeyConfiguration, LeavingLandsOnTheKeyConfigRow) {
  for (const char* way : {"cancel", "exit"}) {
    SCOPED_TRACE(way);
    TitleGame game;
    open_assignment(game, 1);
    if (std::string(way) == "exit") {
      menu_state.menu_row = KEY_CONFIG_ROW_EXIT;
      game.play("1 decide", 2);
    } else {
      game.play("1 cancel", 2);
    }
    EXPECT_EQ(app_state.scene_code, 304);
    EXPECT_EQ(menu_state.menu_page, 0);
    EXPECT_EQ(menu_state.menu_row, 4);
    EXPECT_EQ(menu_state.config_editing, 0);
  }
}

}  // namespace
