// Start-up in its fixed order (save mask, system save, window, loading picture, key files,
// every resource) and shut-down; run_game ties them to the main loop.
#pragma once

#include <cstdint>  // int32_t

constexpr const char* GAME_TITLE = "Kelvane";
constexpr int32_t LOADING_PICTURE_MIN_MS = 1000;  // the loading picture stays at least this long

// Runs the start-up steps. Returns 1 ready for the loop, -1 when the game must end at once
// (a system save that failed its check, a second copy running, no window).
int32_t game_start_up();
// Shows the loading picture at once (presented before the rest loads).
void show_loading_picture();
// Writes the system save and closes the window.
void game_shut_down();
// The whole run: start-up, frames until the loop ends, shut-down. Returns the exit code
// (0 after a normal end, -1 when start-up failed).
int32_t run_game();
