// Frame composition. No screen is drawn yet: the frame stays as cleared (black).
#include "render/compose_frame.h"

void compose_frame() {}
