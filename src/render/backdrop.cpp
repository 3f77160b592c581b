// The backdrop composite. Not drawn yet: the frame stays as cleared behind the screens.
#include "render/backdrop.h"

void draw_backdrop(int32_t, int32_t, int32_t) {}
