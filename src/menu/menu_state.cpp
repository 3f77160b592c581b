// The one instance of the menu screens' shared state.
#include "menu/menu_state.h"

MenuState menu_state = {};
