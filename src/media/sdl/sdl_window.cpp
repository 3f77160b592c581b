// The SDL backend's window: one 640 x 480 picture in a window or full screen, scaled with
// letterboxing by SDL's logical size, fed from the canvas's back buffer through a streaming
// texture; the second-copy lock and the event pump. The message box has a file of its own.
#include <SDL.h>
#include <fcntl.h>     // open
#include <sys/file.h>  // flock
#include <unistd.h>    // close

#include <cerrno>  // EWOULDBLOCK

#include "media/canvas.h"
#include "media/sdl/sdl_devices.h"
#include "media/window.h"

namespace {

// The lock file a running copy holds; it stays in the game folder between runs.
constexpr const char* INSTANCE_LOCK_PATH = "kelvane.lock";

struct SdlWindow {
  SDL_Window* window;
  SDL_Renderer* renderer;
  SDL_Texture* texture;
  int32_t windowed;
  int instance_lock;  // file descriptor held for the life of the process, -1 if none
};
SdlWindow WIN = {nullptr, nullptr, nullptr, 1, -1};

// Border and resizing of a windowed WINDOW value (FULL keeps the current ones).
void apply_window_style(int32_t window_mode) {
  if (WIN.window == nullptr || window_mode == WINDOW_MODE_FULL) return;
  const bool bordered = window_mode == WINDOW_MODE_FLEX2;
  const bool resizable = window_mode != WINDOW_MODE_FIX;
  SDL_SetWindowBordered(WIN.window, bordered ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowResizable(WIN.window, resizable ? SDL_TRUE : SDL_FALSE);
  if (!resizable) SDL_SetWindowSize(WIN.window, SCREEN_WIDTH, SCREEN_HEIGHT);
}

Uint32 window_flags(int32_t windowed, int32_t window_mode) {
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (!windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (window_mode != WINDOW_MODE_FLEX2) flags |= SDL_WINDOW_BORDERLESS;
  if (window_mode == WINDOW_MODE_FLEX1 || window_mode == WINDOW_MODE_FLEX2) flags |= SDL_WINDOW_RESIZABLE;
  return flags;
}

}  // namespace

int32_t window_claim_single_instance() {
  if (WIN.instance_lock >= 0) return 1;
  int fd = open(INSTANCE_LOCK_PATH, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A folder where no lock file can be made cannot be shared either: let the copy run.
  if (fd < 0) return 1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  WIN.instance_lock = fd;
  return 1;
}

int32_t window_open(const char* title, int32_t windowed, int32_t window_mode) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return -1;
  // Joypads are optional: a machine without the joystick subsystem still plays by keyboard.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);

  const int32_t mode = (window_mode >= WINDOW_MODE_FULL && window_mode <= WINDOW_MODE_FLEX2) ? window_mode : WINDOW_MODE_FIX;
  WIN.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_WIDTH, SCREEN_HEIGHT,
                                window_flags(windowed, mode));
  if (WIN.window == nullptr) {
    window_close();
    return -1;
  }
  sdl_set_window_icon(WIN.window);
  WIN.renderer = SDL_CreateRenderer(WIN.window, -1, 0);
  if (WIN.renderer == nullptr) WIN.renderer = SDL_CreateRenderer(WIN.window, -1, SDL_RENDERER_SOFTWARE);
  if (WIN.renderer != nullptr) {
    WIN.texture = SDL_CreateTexture(WIN.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH,
                                    SCREEN_HEIGHT);
  }
  if (WIN.texture == nullptr) {
    window_close();
    return -1;
  }
  SDL_SetTextureBlendMode(WIN.texture, SDL_BLENDMODE_NONE);  // the canvas's alpha is not shown
  SDL_RenderSetLogicalSize(WIN.renderer, SCREEN_WIDTH, SCREEN_HEIGHT);
  WIN.windowed = windowed ? 1 : 0;
  return 1;
}

int32_t window_set_mode(int32_t windowed, int32_t window_mode) {
  if (WIN.window == nullptr) return -1;
  apply_window_style(window_mode);
  const int32_t target = windowed ? 1 : 0;
  if (target == WIN.windowed) return 0;
  if (SDL_SetWindowFullscreen(WIN.window, target ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    SDL_SetWindowFullscreen(WIN.window, 0);
    WIN.windowed = 1;
    return -1;
  }
  WIN.windowed = target;
  return 1;
}

int32_t window_pump() {
  int32_t quit = 0;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:  // the window's close button, or the process asked to terminate
        quit = 1;
        break;
      case SDL_JOYDEVICEADDED:
      case SDL_JOYDEVICEREMOVED:
        sdl_joypad_event(event);
        break;
      default:
        break;
    }
  }
  return quit;
}

void window_present() {
  if (WIN.texture == nullptr) return;
  SDL_UpdateTexture(WIN.texture, nullptr, canvas_back_buffer(), SCREEN_WIDTH * static_cast<int>(sizeof(uint32_t)));
  SDL_SetRenderDrawColor(WIN.renderer, 0, 0, 0, 255);
  SDL_RenderClear(WIN.renderer);  // the letterbox bars
  SDL_RenderCopy(WIN.renderer, WIN.texture, nullptr, nullptr);
  SDL_RenderPresent(WIN.renderer);
}

void window_close() {
  sdl_joypad_close();
  if (WIN.texture != nullptr) SDL_DestroyTexture(WIN.texture);
  if (WIN.renderer != nullptr) SDL_DestroyRenderer(WIN.renderer);
  if (WIN.window != nullptr) SDL_DestroyWindow(WIN.window);
  WIN.texture = nullptr;
  WIN.renderer = nullptr;
  WIN.window = nullptr;
  SDL_Quit();
}

SDL_Window* sdl_game_window() { return WIN.window; }
