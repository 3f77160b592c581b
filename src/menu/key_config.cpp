// The assignment screen: the two-column list and its cursor, waiting for a half-second hold,
// taking the input with the swap inside a group, RESET, and the key and joypad name tables.
#include "menu/key_config.h"

#include <cstdio>  // snprintf

#include "app/app_state.h"
#include "app/input_state.h"
#include "media/input_devices.h"
#include "media/scan_codes.h"
#include "menu/menu_state.h"
#include "save/key_files.h"
#include "sound/sound_requests.h"

namespace {

constexpr const char* PAD_DIRECTION_NAME[4] = {"DOWN", "LEFT", "RIGHT", "UP"};
constexpr int32_t COLUMN_ROWS = 8;                  // positions 0..7 left, 8..15 right
constexpr int32_t SCENE_CONFIG_KEY_ROW = 304;       // configuration page 0, KEY CONFIG row
constexpr int32_t DEVICE_SCENE_STEP = SCENE_KEY_CONFIG_JOYPAD - SCENE_KEY_CONFIG_KEYBOARD;

bool menu_moves(int32_t action) { return is_menu_repeat(action_hold(action)); }

// The screen's device, as its scene code says: 0 keyboard (5..49), 1 joypad (50..99).
int32_t device() { return app_state.scene_code % 100 >= DEVICE_SCENE_STEP ? 1 : 0; }

int32_t list_scene() { return SCENE_KEY_CONFIG_KEYBOARD + DEVICE_SCENE_STEP * device(); }

bool joypad_connected() { return input_joypad_count() > 0; }

// Takes the first input of `holds` (count entries) held exactly 30 frames for `action`.
int32_t assign_input(int32_t action, const int32_t* holds, int32_t count, int32_t* map, void (*write_file)()) {
  if (action < 0 || action >= ACTION_COUNT) return -1;
  int32_t taken = -1;
  for (int32_t code = 0; code < count && taken < 0; ++code) {
    if (holds[code] == ASSIGN_HOLD_FRAMES) taken = code;
  }
  if (taken < 0) return -1;
  // Inside a group no two actions share an input: the one that had it takes the old one.
  for (int32_t j = 0; j < ACTION_COUNT; ++j) {
    if (map[j] == taken && ACTION_GROUP[j] == ACTION_GROUP[action]) {
      map[j] = map[action];
      break;
    }
  }
  map[action] = taken;
  write_file();
  return taken;
}

// Back to the configuration screen, on its KEY CONFIG row, not editing.
void leave() {
  menu_state.menu_page = 0;
  menu_state.menu_row = 4;
  menu_state.config_editing = 0;
  app_state.scene_code = SCENE_CONFIG_KEY_ROW;
}

void list_frame() {
  int32_t& row = menu_state.menu_row;
  if (menu_moves(ACTION_DOWN)) {
    row = (row + 1) % KEY_CONFIG_ROWS;
    request_se(SE_SELECT);
  } else if (menu_moves(ACTION_UP)) {
    row = (row + KEY_CONFIG_ROWS - 1) % KEY_CONFIG_ROWS;
    request_se(SE_SELECT);
  } else if (menu_moves(ACTION_LEFT) || menu_moves(ACTION_RIGHT)) {
    // Both swap columns on the same row; from RESET left lands on the left column's last
    // row and right on EXIT.
    const bool left = menu_moves(ACTION_LEFT);
    if (row == KEY_CONFIG_ROW_RESET) {
      row = left ? COLUMN_ROWS - 1 : KEY_CONFIG_ROW_EXIT;
    } else {
      row = (row + COLUMN_ROWS) % (2 * COLUMN_ROWS);
    }
    request_se(SE_SELECT);
  } else if (action_pressed(ACTION_DECIDE)) {
    request_se(SE_DECIDE);
    if (row == KEY_CONFIG_ROW_EXIT) {
      leave();
    } else if (row == KEY_CONFIG_ROW_RESET) {
      if (device() == 0) {
        reset_key_file();
      } else {
        reset_pad_file();
      }
    } else if (row >= 0 && row < ACTION_COUNT && (device() == 0 || joypad_connected())) {
      app_state.scene_code = list_scene() + 1 + row;
    }
  } else if (action_pressed(ACTION_CANCEL)) {
    request_se(SE_CANCEL);
    leave();
  }
}

// Waiting for the long press. The keyboard wait has no way out but a key: every key, the
// pause key included, may be the one wanted.
void wait_frame() {
  const int32_t action = app_state.scene_code % DEVICE_SCENE_STEP - 1;
  int32_t taken;
  if (device() == 0) {
    taken = assign_key(action);
  } else {
    if (!joypad_connected()) {
      request_se(SE_CANCEL);
      app_state.scene_code = list_scene();
      return;
    }
    taken = assign_pad(action);
  }
  if (taken >= 0) {
    request_se(SE_DECIDE);
    app_state.scene_code = list_scene();
  }
}

}  // namespace

void key_config_frame() {
  if (app_state.scene_code % DEVICE_SCENE_STEP == 0) {
    list_frame();
  } else {
    wait_frame();
  }
}

int32_t assign_key(int32_t action) {
  return assign_input(action, input_state.key_hold, KEY_CODES, input_state.key_map, write_key_file);
}

int32_t assign_pad(int32_t action) {
  return assign_input(action, input_state.pad_hold, PAD_INPUTS, input_state.pad_map, write_pad_file);
}

void fill_input_names() {
  for (int32_t code = 0; code < 256; ++code) {
    std::snprintf(menu_state.key_name[code], INPUT_NAME_BYTES, "%s", scan_code_name(code));
  }
  for (int32_t bit = 0; bit < 32; ++bit) {
    if (bit < 4) {
      std::snprintf(menu_state.pad_name[bit], INPUT_NAME_BYTES, "%s", PAD_DIRECTION_NAME[bit]);
    } else {
      std::snprintf(menu_state.pad_name[bit], INPUT_NAME_BYTES, "BUTTON %d", bit - 3);
    }
  }
}
