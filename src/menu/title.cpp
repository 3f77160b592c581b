// The title side's handlers. The menus are not built yet: these frames change nothing, so
// the game stays on the title entry until the window is closed.
#include "menu/title.h"

void title_frame() {}

void background_view_frame() {}
