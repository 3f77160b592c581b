// What the SDL backend's window side asks of its device side: joypad hot-plug on device
// events, and closing the joypad at shut-down.
#pragma once

#include <SDL.h>

// Opens or closes joypad 1 as controllers and joysticks come and go.
void sdl_joypad_event(const SDL_Event& event);
// Closes joypad 1 if open.
void sdl_joypad_close();
