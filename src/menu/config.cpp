// The configuration screen's handler and its way out. The settings rows are not built yet.
#include "menu/config.h"

#include "menu/menu_state.h"

void config_frame() {}

void config_leave() {
  MENU.menu_page = 0;
  MENU.menu_row = 0;
  MENU.config_editing = 0;
}
