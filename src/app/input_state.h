// Hold counts of every key and joypad input, the fifteen assignable actions and their two
// maps. A data header: every handler reads input through action_hold and the two tests below.
#pragma once

#include <cstdint>  // int32_t

constexpr int32_t KEY_CODES = 256;   // classic PC scan codes 0..255
constexpr int32_t PAD_INPUTS = 32;   // joypad input bits 0..31

// The assignable actions, in the order of key.txt, pad.txt and the assignment screen.
enum InputAction : int32_t {
  ACTION_DECIDE,
  ACTION_CANCEL,
  ACTION_UP,
  ACTION_RIGHT,
  ACTION_DOWN,
  ACTION_LEFT,
  ACTION_ROTATE_LEFT_1,
  ACTION_ROTATE_LEFT_2,
  ACTION_ROTATE_RIGHT_1,
  ACTION_ROTATE_RIGHT_2,
  ACTION_HOLD,
  ACTION_MIDDLE_DROP,
  ACTION_HARD_DROP,
  ACTION_PAUSE,
  ACTION_SCREENSHOT,
  ACTION_COUNT
};

// Default bindings: Z/X decide and cancel as well as rotate, UP also middle-drops.
constexpr int32_t DEFAULT_KEY_MAP[ACTION_COUNT] = {44, 45, 200, 205, 208, 203, 44, 46, 45, 47, 42, 200, 57, 1, 25};
constexpr int32_t DEFAULT_PAD_MAP[ACTION_COUNT] = {7, 8, 3, 2, 0, 1, 7, 9, 8, 6, 4, 3, 5, 14, 13};
// Assignment groups: two actions of one group never share an input.
constexpr int32_t ACTION_GROUP[ACTION_COUNT] = {1, 1, 2, 2, 2, 2, 3, 4, 3, 4, 5, 5, 5, 5, 6};
// Row labels of the assignment screen (UTF-8).
constexpr const char* ACTION_LABEL[ACTION_COUNT] = {
    "決定", "撤回", "上", "右", "下", "左", "左回転1", "左回転2", "右回転1", "右回転2",
    "ホールド", "ミドルドロップ", "ハードドロップ", "一時停止", "画面撮影"};

struct InputState {
  int32_t key_hold[KEY_CODES];   // frames each key has been down without a break; 0 while up
  int32_t pad_hold[PAD_INPUTS];  // the same for each joypad input bit
  int32_t key_map[ACTION_COUNT];  // scan code bound to each action (file values, unchecked)
  int32_t pad_map[ACTION_COUNT];  // joypad bit bound to each action (file values, unchecked)
};

extern InputState input_state;

// Frames the action has been held: the longer of its key's and its joypad input's counts.
// A map entry outside its range (key.txt and pad.txt are not range-checked) is never held.
inline int32_t action_hold(int32_t action) {
  if (action < 0 || action >= ACTION_COUNT) return 0;
  int32_t key = input_state.key_map[action];
  int32_t pad = input_state.pad_map[action];
  int32_t k = (key >= 0 && key < KEY_CODES) ? input_state.key_hold[key] : 0;
  int32_t p = (pad >= 0 && pad < PAD_INPUTS) ? input_state.pad_hold[pad] : 0;
  return k > p ? k : p;
}

// True only in the frame the action's input went down.
inline bool action_pressed(int32_t action) { return action_hold(action) == 1; }

// Menu cursor repeat: on the first frame of a hold, then every third frame from frame 15.
inline bool is_menu_repeat(int32_t hold) { return hold == 1 || (hold > 14 && hold % 3 == 0); }
