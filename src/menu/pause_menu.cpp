// The pause menu's handler. Not built yet: the frame changes nothing, so a pause stays.
#include "menu/pause_menu.h"

void pause_menu_frame() {}
