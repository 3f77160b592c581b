// The career screen: up and down page through the four course categories (wrapping); decide
// and cancel both return to the title. Nothing here changes a total.
#include "menu/career.h"

#include "app/app_state.h"
#include "app/input_state.h"
#include "menu/menu_state.h"
#include "save/system_save.h"  // CAREER_CATEGORIES
#include "sound/sound_requests.h"

void career_frame() {
  int32_t& row = menu_state.menu_row;
  if (is_menu_repeat(action_hold(ACTION_DOWN))) {
    row = (row + 1) % CAREER_CATEGORIES;
    request_se(SE_SELECT);
    app_state.scene_code = SCENE_CAREER + row;
  } else if (is_menu_repeat(action_hold(ACTION_UP))) {
    row = (row + CAREER_CATEGORIES - 1) % CAREER_CATEGORIES;
    request_se(SE_SELECT);
    app_state.scene_code = SCENE_CAREER + row;
  } else if (action_pressed(ACTION_DECIDE)) {
    request_se(SE_DECIDE);
    app_state.scene_code = SCENE_TITLE_ENTRY;
  } else if (action_pressed(ACTION_CANCEL)) {
    request_se(SE_CANCEL);
    app_state.scene_code = SCENE_TITLE_ENTRY;
  }
}
