// The configuration, key and joypad configuration, and career screens.
#pragma once

void draw_configuration_screen();
void draw_key_configuration_screen();
void draw_career_screen();
