// The configuration screen: choosing a row, editing its value (volumes heard at once; the
// effect set and the window mode applied when the edit is confirmed; the system save written
// when a row is left), opening the key assignment screen, and the window mode switch.
#include "menu/config.h"

#include "app/app_state.h"
#include "app/input_state.h"
#include "media/window.h"
#include "menu/key_config.h"
#include "menu/menu_state.h"
#include "sound/sound_control.h"
#include "sound/sound_requests.h"

namespace {

bool menu_moves(int32_t action) { return is_menu_repeat(action_hold(action)); }

// The scene code mirrors the cursor and the editing flag.
void mirror_scene() {
  const MenuState& m = menu_state;
  app_state.scene_code = SCENE_CONFIG + CONFIG_EDITING_OFFSET * m.config_editing + 10 * m.menu_page + m.menu_row;
}

bool is_volume(int32_t setting) {
  return setting == SETTING_BGM_VOLUME || setting == SETTING_SE_VOLUME || setting == SETTING_VOICE_VOLUME;
}

void choose_row() {
  MenuState& m = menu_state;
  if (menu_moves(ACTION_DOWN)) {
    m.menu_row = (m.menu_row + 1) % CONFIG_ROWS;
    request_se(SE_SELECT);
    mirror_scene();
  } else if (menu_moves(ACTION_UP)) {
    m.menu_row = (m.menu_row + CONFIG_ROWS - 1) % CONFIG_ROWS;
    request_se(SE_SELECT);
    mirror_scene();
  } else if (action_pressed(ACTION_DECIDE)) {
    request_se(SE_DECIDE);
    if (m.menu_row == CONFIG_ROW_EXIT) {
      config_leave();
      app_state.scene_code = SCENE_TITLE_ENTRY;  // the title entry writes the system save
      return;
    }
    if (m.menu_row == CONFIG_ROW_PAGE) {
      m.menu_page = (m.menu_page + 1) % CONFIG_PAGES;
    } else {
      m.config_editing = 1;
    }
    mirror_scene();
  } else if (action_pressed(ACTION_CANCEL)) {
    request_se(SE_CANCEL);
    m.menu_page = 0;
    m.menu_row = 0;
    app_state.scene_code = SCENE_TITLE_ENTRY;
  }
}

// Confirming an edit (cancel): the effect set and the window mode take effect only now.
void confirm_edit(int32_t setting) {
  if (setting == SETTING_SE_SET) {
    load_sound_set(setting_value(SETTING_SE_SET));
    apply_volumes();
  } else if (setting == SETTING_WINDOW_MODE) {
    // Our text colours are fixed 32-bit values that no window mode changes, so a switch
    // needs nothing recomputed.
    apply_window_mode(setting_value(SETTING_WINDOW_MODE));
  }
  request_se(SE_CANCEL);
  menu_state.config_editing = 0;
  write_system_save();
  mirror_scene();
}

void edit_value() {
  MenuState& m = menu_state;
  const int32_t row = m.menu_row >= 0 && m.menu_row < CONFIG_SETTING_ROWS ? m.menu_row : 0;
  const int32_t setting = CONFIG_ROW_SETTING[m.menu_page == 1 ? 1 : 0][row];
  // A value no build would store is put back to its default before it is edited.
  if (setting_value(setting) < 0 || setting_value(setting) > setting_max[setting]) {
    set_setting_value(setting, setting_default[setting]);
  }
  const int32_t value = setting_value(setting);
  const bool up = menu_moves(ACTION_UP) && value < setting_max[setting];
  const bool down = !up && menu_moves(ACTION_DOWN) && value > 0;
  if (up || down) {
    set_setting_value(setting, value + (up ? 1 : -1));
    if (is_volume(setting)) apply_volumes();  // heard at once
    request_se(SE_SELECT);
  } else if (action_pressed(ACTION_CANCEL)) {
    confirm_edit(setting);
  } else if (setting == SETTING_KEY_CONFIG_DEVICE && action_pressed(ACTION_DECIDE)) {
    // The assignment screen clears the editing flag when it returns to this row.
    request_se(SE_DECIDE);
    m.menu_row = 0;
    m.menu_page = setting_value(SETTING_KEY_CONFIG_DEVICE) == 0 ? 0 : 1;
    app_state.scene_code = m.menu_page == 0 ? SCENE_KEY_CONFIG_KEYBOARD : SCENE_KEY_CONFIG_JOYPAD;
  }
}

}  // namespace

void config_frame() {
  if (menu_state.config_editing != 0) {
    edit_value();
  } else {
    choose_row();
  }
}

void config_leave() {
  menu_state.menu_page = 0;
  menu_state.menu_row = 0;
  menu_state.config_editing = 0;
}

int32_t apply_window_mode(int32_t mode) {
  const int32_t target = mode == WINDOW_MODE_FULL ? 0 : 1;
  const int32_t result = window_set_mode(target, mode);
  // A failed switch leaves the game in a window, whatever it was before.
  app_state.windowed = result < 0 ? 1 : target;
  return result;
}
