// The key and joypad assignment screen (scene codes 500..565) and the display names of
// keys and joypad inputs it shows.
#pragma once

// Handler of scene codes 5xx.
void key_config_frame();
// Fills menu_state.key_name and menu_state.pad_name once at start-up.
void fill_input_names();
