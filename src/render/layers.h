// The course's own layers: drawn at the ten slots of the play screen's layer order, each
// with its clip, blend, mirror, pivot and spin, and moved by its five motion channels.
#pragma once

#include <cstdint>  // int32_t

// Draws every layer the current level shows whose draw pass is slot.
void draw_layers_at(int32_t slot);
