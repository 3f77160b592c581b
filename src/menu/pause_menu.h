// The pause menu (scene codes 100..299 while pause_state is not 0).
#pragma once

// Handler of the countdown and play scenes while paused.
void pause_menu_frame();
