// The kit's window roles: the single game window (640 x 480 picture, windowed or full screen,
// the WINDOW setting's styles), refusing a second copy, pumping events, presenting the
// canvas, and the modal message box.
#pragma once

#include <cstdint>  // int32_t

constexpr int32_t SCREEN_WIDTH = 640;
constexpr int32_t SCREEN_HEIGHT = 480;

// The WINDOW setting's values. FULL: full screen, the picture letterboxed on the desktop's
// resolution. FIX: borderless window of 640 x 480 the user cannot resize. FLEX1: borderless
// window the user may resize. FLEX2: a window with a title bar the user may resize. The
// picture is always scaled to the window, keeping its 4:3 shape with black bars.
constexpr int32_t WINDOW_MODE_FULL = 0;
constexpr int32_t WINDOW_MODE_FIX = 1;
constexpr int32_t WINDOW_MODE_FLEX1 = 2;
constexpr int32_t WINDOW_MODE_FLEX2 = 3;

// Claims the game folder for this run (a lock file held for the life of the process).
// Returns 1, or -1 when another copy of the game already holds it.
int32_t window_claim_single_instance();
// Opens the window titled title. windowed: 1 windowed, 0 full screen. window_mode is the
// WINDOW setting (0 FULL, 1 FIX, 2 FLEX1, 3 FLEX2). Returns 1, or -1 on failure.
int32_t window_open(const char* title, int32_t windowed, int32_t window_mode);
// Applies the style and resizing of window_mode (FULL leaves them as they are), then switches
// to windowed (1) or full screen (0) if that differs from now. Returns 0 no switch was
// needed, 1 switched, -1 the switch failed and the window is left windowed.
int32_t window_set_mode(int32_t windowed, int32_t window_mode);
// Handles pending window events. Returns 1 when the program must end (window closed), else 0.
int32_t window_pump();
// Shows the canvas's back buffer in the window, scaled with letterboxing. The first picture
// shown also gives the window its icon.
void window_present();
// Closes the window and shuts the kit's devices down.
void window_close();
// Shows a modal message box with one OK button. Texts are UTF-8.
void message_box(const char* title, const char* text);
