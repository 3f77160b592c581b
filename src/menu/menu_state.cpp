// The one instance of the menu screens' shared state.
#include "menu/menu_state.h"

MenuState menu_state = {.menu_page = 0, .menu_row = 0, .config_editing = 0, .preview_level = -1, .key_name = {}, .pad_name = {}};
