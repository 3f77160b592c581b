// The SDL backend's message box: a small window of its own showing the kit's picture of the
// box (our own text rendering, so the Japanese text shows on any desktop), closed by Return,
// Escape or a click on OK; SDL's box when that window cannot be made; the error output when
// there is no display at all.
#include <SDL.h>

#include <cstdio>   // fprintf for a message box nobody can see

#include "media/fonts.h"
#include "media/images.h"
#include "media/message_box_picture.h"
#include "media/sdl/sdl_devices.h"
#include "media/window.h"

namespace {

// Events for the rest of the game that arrive while the box waits, handed back afterwards:
// a quit request (the window closed, or the process asked to end) and joypads coming and
// going. Anything else was meant for the box or is of no further use.
constexpr int32_t KEPT_EVENTS_MAX = 16;
// How long the box sleeps between looks at its events, in milliseconds.
constexpr int32_t EVENT_WAIT_MS = 15;

struct OwnBox {
  SDL_Window* window;
  MessageBoxLayout layout;
  const char* text;
  int32_t font;
  int32_t pressed;      // 1 while the mouse button is held down on OK
  SDL_Scancode key;     // the closing key held down in the box, SDL_SCANCODE_UNKNOWN if none
  SDL_Event kept[KEPT_EVENTS_MAX];
  int32_t kept_count;
};

bool closing_key(SDL_Scancode key) {
  return key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER || key == SDL_SCANCODE_ESCAPE;
}

// Keeps what the game must still hear of an event that came while the box waited.
void keep_for_the_game(OwnBox& box, const SDL_Event& event) {
  if (box.kept_count >= KEPT_EVENTS_MAX) return;
  switch (event.type) {
    case SDL_QUIT:
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      box.kept[box.kept_count++] = event;
      break;
    case SDL_WINDOWEVENT:
      // The game window's close button: with the box still open SDL does not turn it into a
      // quit request, so the game gets that request afterwards.
      if (event.window.event == SDL_WINDOWEVENT_CLOSE && event.window.windowID != SDL_GetWindowID(box.window)) {
        box.kept[box.kept_count] = {};
        box.kept[box.kept_count++].type = SDL_QUIT;
      }
      break;
    default:
      break;
  }
}

// Shows the box's picture in its window. Returns false when the window cannot take it.
bool present_box(const OwnBox& box) {
  SDL_Surface* window_surface = SDL_GetWindowSurface(box.window);
  if (window_surface == nullptr) return false;
  const int32_t picture = draw_message_box(box.text, box.font, box.layout, box.pressed);
  const Surface pixels = image_surface(picture);
  bool shown = false;
  if (pixels.pixels != nullptr) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels.pixels, pixels.width, pixels.height, 32,
                                                             pixels.stride * 4, SDL_PIXELFORMAT_ARGB8888);
    if (source != nullptr) {
      shown = SDL_BlitSurface(source, nullptr, window_surface, nullptr) == 0 && SDL_UpdateWindowSurface(box.window) == 0;
      SDL_FreeSurface(source);
    }
  }
  image_release(picture);
  return shown;
}

// Handles one event. Returns true when it closes the box.
bool box_event(OwnBox& box, const SDL_Event& event) {
  const Uint32 id = SDL_GetWindowID(box.window);
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != id) return false;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return true;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) present_box(box);
      return false;
    case SDL_KEYDOWN:
      // Any window's keys count: the box is modal. It closes when the key comes up again, so
      // that the key is not still held down when the game reads the keyboard.
      if (closing_key(event.key.keysym.scancode)) box.key = event.key.keysym.scancode;
      return false;
    case SDL_KEYUP:
      return box.key != SDL_SCANCODE_UNKNOWN && event.key.keysym.scancode == box.key;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.windowID != id || event.button.button != SDL_BUTTON_LEFT) return false;
      box.pressed = message_box_on_button(box.layout, event.button.x, event.button.y);
      if (box.pressed) present_box(box);
      return false;
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT || !box.pressed) return false;
      box.pressed = 0;
      const bool on_button = event.button.windowID == id && message_box_on_button(box.layout, event.button.x, event.button.y);
      if (!on_button) present_box(box);  // let go beside the button: nothing happens
      return on_button;
    }
    default:
      return false;
  }
}

// Shows the box in a window of its own until it is closed. Returns false, having shown
// nothing, when the window or its picture cannot be made.
bool show_own_box(const char* title, const char* text) {
  OwnBox box = {};
  box.text = text;
  box.key = SDL_SCANCODE_UNKNOWN;
  box.font = message_box_font();
  if (box.font == FONT_INVALID) return false;
  box.layout = message_box_layout(text, box.font);
  SDL_Window* game = sdl_game_window();
  box.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, box.layout.width,
                                box.layout.height, SDL_WINDOW_HIDDEN);
  if (box.window == nullptr) {
    font_release(box.font);
    return false;
  }
  sdl_set_window_icon(box.window);
  if (game != nullptr) {
    // Over the game window, in its middle, and kept in front of it by the desktop.
    int gx = 0, gy = 0, gw = 0, gh = 0;
    SDL_GetWindowPosition(game, &gx, &gy);
    SDL_GetWindowSize(game, &gw, &gh);
    SDL_SetWindowPosition(box.window, gx + (gw - box.layout.width) / 2, gy + (gh - box.layout.height) / 2);
    SDL_SetWindowModalFor(box.window, game);
  }
  SDL_ShowWindow(box.window);
  SDL_RaiseWindow(box.window);
  bool shown = present_box(box);
  bool closed = !shown;
  while (!closed) {
    // Polled with short sleeps: SDL's blocking wait keeps the window it waited on for waking
    // it later, which would name the box after it is gone.
    SDL_Event event;
    if (!SDL_PollEvent(&event)) {
      SDL_Delay(EVENT_WAIT_MS);
      continue;
    }
    if (game != nullptr) keep_for_the_game(box, event);
    closed = box_event(box, event);
  }
  SDL_DestroyWindow(box.window);
  font_release(box.font);
  for (int32_t i = 0; i < box.kept_count; ++i) SDL_PushEvent(&box.kept[i]);
  return shown;
}

}  // namespace

void message_box(const char* title, const char* text) {
  // Before the game window opens (a damaged system save) video is started here for the box
  // alone and stopped again afterwards.
  const bool video_was_up = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  const bool video_up = video_was_up || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  bool shown = false;
  // A driver that draws nowhere would leave the box waiting for a key nobody can press.
  if (video_up && !sdl_video_draws_nowhere()) {
    shown = show_own_box(title, text) ||
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text, sdl_game_window()) == 0;
  }
  if (!shown) std::fprintf(stderr, "%s: %s\n", title, text);
  if (video_up && !video_was_up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
