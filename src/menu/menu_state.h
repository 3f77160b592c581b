// The menu screens' shared state: the cursor page and row the configuration, key
// configuration and career screens share, the editing flag, the previewed level and the
// input display names; and the sound-effect slots the menus ask for.
#pragma once

#include <cstdint>  // int32_t

constexpr int32_t INPUT_NAME_BYTES = 16;  // names of up to 15 characters

// Sound-effect slots of the menus.
constexpr int32_t SE_GAMEOVER = 15;   // looping end sounds, stopped when a menu takes over
constexpr int32_t SE_GAMECLEAR = 16;
constexpr int32_t SE_SELECT = 18;     // a cursor or value moved
constexpr int32_t SE_CANCEL = 19;     // a menu went back
constexpr int32_t SE_DECIDE = 20;     // a decision

struct MenuState {
  int32_t menu_page;       // configuration page 0..1; the device (0 keyboard, 1 joypad) on 5xx
  int32_t menu_row;        // cursor row of the current screen
  int32_t config_editing;  // 1 while a configuration value is being edited
  int32_t preview_level;   // level whose backgrounds the title shows, -1 for the title's own
  char key_name[256][INPUT_NAME_BYTES];  // display name of each scan code ("" for none)
  char pad_name[32][INPUT_NAME_BYTES];   // "DOWN", "LEFT", "RIGHT", "UP", "BUTTON 1".."BUTTON 28"
};
extern MenuState menu_state;
