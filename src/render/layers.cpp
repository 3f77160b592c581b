// The course layers. Not drawn yet.
#include "render/layers.h"

void draw_layers_at(int32_t) {}
