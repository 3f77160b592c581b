// The settings screens. Not drawn yet.
#include "render/settings_screens.h"

void draw_configuration_screen() {}
void draw_key_configuration_screen() {}
void draw_career_screen() {}
