// The configuration screen's handler and its way out. The settings rows are not built yet.
#include "menu/config.h"

#include "menu/menu_state.h"

void config_frame() {}

void config_leave() {
  menu_state.menu_page = 0;
  menu_state.menu_row = 0;
  menu_state.config_editing = 0;
}
