// The backdrop behind every screen: the black plane with its cross-fade, the mask the ambient
// effect paints, and the white plane blended through it.
#pragma once

#include <cstdint>  // int32_t

// Draws the backdrop; each flag, when non-zero, leaves out the black plane, the white plane
// or the ambient effect.
void draw_backdrop(int32_t hide_black, int32_t hide_white, int32_t hide_effect);
