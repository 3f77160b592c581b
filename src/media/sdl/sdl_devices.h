// What the SDL backend's parts ask of each other: joypad hot-plug on device events and closing
// the joypad at shut-down, the game window, the window icon and whether video can be seen.
#pragma once

#include <SDL.h>

// Opens or closes joypad 1 as controllers and joysticks come and go.
void sdl_joypad_event(const SDL_Event& event);
// Closes joypad 1 if open.
void sdl_joypad_close();

// The game window, or nullptr while it is not open.
SDL_Window* sdl_game_window();
// Gives a window the game's icon from dat/img/icon; without those pictures nothing happens.
void sdl_set_window_icon(SDL_Window* window);
// True when SDL's video runs on a driver that draws nowhere ("offscreen" or "dummy"): what SDL
// settles for when no display answers.
bool sdl_video_draws_nowhere();
