// The pause menu (scene codes 100..299 while pause_state is not 0): resume after a
// three-second countdown, start the course again from the chosen level, or back to the title.
#pragma once

#include <cstdint>  // int32_t

// pause_state values from 2 up (1 is the pause action's request, 0 not paused).
constexpr int32_t PAUSE_RESUME = 2;            // cursor on "ゲーム再開"
constexpr int32_t PAUSE_RESTART = 3;           // cursor on "最初からやり直し"
constexpr int32_t PAUSE_BACK_TO_MENU = 4;      // cursor on "メニューに戻る"
constexpr int32_t PAUSE_COUNTDOWN_FIRST = 60;  // the resume countdown counts up from here
constexpr int32_t PAUSE_COUNTDOWN_LAST = 240;  // ... and ends the pause past this

// Handler of the countdown and play scenes while paused. Nothing of the game advances.
void pause_menu_frame();
