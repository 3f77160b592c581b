// The key and joypad assignment screen (scene codes 500..565) and the display names of
// keys and joypad inputs it shows.
#pragma once

#include <cstdint>  // int32_t

constexpr int32_t SCENE_KEY_CONFIG_KEYBOARD = 500;  // the list; 501..515 wait for action 0..14
constexpr int32_t SCENE_KEY_CONFIG_JOYPAD = 550;    // the list; 551..565 wait for action 0..14
constexpr int32_t KEY_CONFIG_ROW_EXIT = 15;         // "E X I T"
constexpr int32_t KEY_CONFIG_ROW_RESET = 16;        // "R E S E T"
constexpr int32_t KEY_CONFIG_ROWS = 17;
constexpr int32_t ASSIGN_HOLD_FRAMES = 30;          // an input held this long is taken

// Handler of scene codes 5xx.
void key_config_frame();
// The lowest scan code held for exactly 30 frames becomes action a's key: an action of the
// same group that had it takes a's old key, the map is written to key.txt. Returns the code
// taken, or -1 while no key has reached 30 frames.
int32_t assign_key(int32_t action);
// The same for the joypad: input bits 0..31, pad.txt.
int32_t assign_pad(int32_t action);
// Fills menu_state.key_name and menu_state.pad_name once at start-up.
void fill_input_names();
