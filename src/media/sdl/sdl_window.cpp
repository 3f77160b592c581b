// The SDL backend's window: one 640 x 480 picture in a window or full screen, the second-copy
// lock and the event pump (the message box has a file of its own). Each picture reaches the
// screen the cheapest way the window allows: unscaled, copied into the window's own surface
// (X11 shared memory); scaled, letterboxed by a renderer, on the GPU when there is one.
#include <SDL.h>
#include <dirent.h>    // opendir: looking for a GPU's device
#include <fcntl.h>     // open
#include <sys/file.h>  // flock
#include <unistd.h>    // close, access, faccessat

#include <cerrno>   // EWOULDBLOCK
#include <cstdio>   // fprintf
#include <cstdlib>  // getenv, setenv, unsetenv
#include <cstring>  // memcpy, strcmp, strstr, strncmp

#include "media/canvas.h"
#include "media/sdl/sdl_devices.h"
#include "media/window.h"

namespace {

// The lock file a running copy holds; it stays in the game folder between runs.
constexpr const char* INSTANCE_LOCK_PATH = "kelvane.lock";

// Whether OpenGL runs on a GPU here: unknown until a scaled picture first needs a renderer.
enum class Gpu : int32_t { UNKNOWN, PRESENT, ABSENT };

struct SdlWindow {
  SDL_Window* window;
  SDL_Renderer* renderer;  // exists only while the picture is scaled
  SDL_Texture* texture;    // the picture inside the renderer
  int32_t windowed;
  int32_t surface_usable;  // 0 once the window gave no surface (then the renderer shows all)
  Gpu gpu;
  int instance_lock;       // file descriptor held for the life of the process, -1 if none
  int32_t icon_set;        // the icon is read once the first picture is out
};
SdlWindow WIN = {nullptr, nullptr, nullptr, 1, 1, Gpu::UNKNOWN, -1, 0};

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

// Whether the machine shows a GPU the game may use: a render node of the kernel's graphics
// drivers, or the proprietary NVIDIA device. Without one OpenGL could only run on a software
// rasteriser, and loading it just to find that out would cost tens of megabytes.
bool gpu_device_present() {
  DIR* folder = opendir("/dev/dri");
  bool found = false;
  if (folder != nullptr) {
    while (const dirent* entry = readdir(folder)) {
      if (std::strncmp(entry->d_name, "renderD", 7) != 0) continue;
      if (faccessat(dirfd(folder), entry->d_name, R_OK | W_OK, 0) == 0) found = true;
    }
    closedir(folder);
  }
  return found || access("/dev/nvidiactl", R_OK | W_OK) == 0;
}

// Whether OpenGL here draws on a GPU rather than on a software rasteriser (Mesa's llvmpipe,
// softpipe or swrast: what a virtual X server or a machine without a usable driver gets),
// asked of a small hidden window so that the game's window stays as it is.
bool opengl_on_gpu() {
  if (!gpu_device_present()) return false;
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (probe == nullptr) return false;
  bool gpu = false;
  SDL_GLContext context = SDL_GL_CreateContext(probe);
  if (context != nullptr) {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = get_string ? reinterpret_cast<const char*>(get_string(GL_RENDERER_NAME)) : nullptr;
    constexpr const char* SOFTWARE_RASTERISERS[] = {"llvmpipe", "softpipe", "swrast", "Software"};
    gpu = name != nullptr;
    for (const char* software : SOFTWARE_RASTERISERS) {
      if (name != nullptr && std::strstr(name, software) != nullptr) gpu = false;
    }
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return gpu;
}

void drop_renderer() {
  if (WIN.texture != nullptr) SDL_DestroyTexture(WIN.texture);
  if (WIN.renderer != nullptr) SDL_DestroyRenderer(WIN.renderer);
  WIN.texture = nullptr;
  WIN.renderer = nullptr;
}

// The renderer of a scaled picture: accelerated on a GPU; without one SDL's software
// renderer, which scales straight into the window's surface at a fraction of the cost of
// OpenGL on a software rasteriser. Returns 1, or -1.
int32_t make_renderer() {
  if (WIN.gpu == Gpu::UNKNOWN) WIN.gpu = opengl_on_gpu() ? Gpu::PRESENT : Gpu::ABSENT;
  if (WIN.gpu == Gpu::PRESENT) WIN.renderer = SDL_CreateRenderer(WIN.window, -1, SDL_RENDERER_ACCELERATED);
  if (WIN.renderer == nullptr) WIN.renderer = SDL_CreateRenderer(WIN.window, -1, SDL_RENDERER_SOFTWARE);
  if (WIN.renderer != nullptr) {
    WIN.texture = SDL_CreateTexture(WIN.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH,
                                    SCREEN_HEIGHT);
  }
  if (WIN.texture == nullptr) {
    drop_renderer();
    return -1;
  }
  SDL_SetTextureBlendMode(WIN.texture, SDL_BLENDMODE_NONE);  // the canvas's alpha is not shown
  SDL_RenderSetLogicalSize(WIN.renderer, SCREEN_WIDTH, SCREEN_HEIGHT);  // letterboxed, 4:3 kept
  return 1;
}

// Copies the back buffer into the window's surface and shows it. Returns false when the
// window has no surface of the picture's size.
bool present_on_surface() {
  SDL_Surface* surface = SDL_GetWindowSurface(WIN.window);
  if (surface == nullptr || surface->w != SCREEN_WIDTH || surface->h != SCREEN_HEIGHT) return false;
  const uint32_t* from = canvas_back_buffer();
  constexpr int32_t ROW_BYTES = SCREEN_WIDTH * static_cast<int32_t>(sizeof(uint32_t));
  SDL_LockSurface(surface);
  if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
    // The usual 24-bit X11 visual: the canvas's own layout, its alpha byte unused.
    for (int32_t y = 0; y < SCREEN_HEIGHT; ++y) {
      std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                  from + static_cast<ptrdiff_t>(y) * SCREEN_WIDTH, ROW_BYTES);
    }
  } else {
    // Read as RGB888 so that a surface with an alpha channel receives opaque pixels.
    SDL_ConvertPixels(SCREEN_WIDTH, SCREEN_HEIGHT, SDL_PIXELFORMAT_RGB888, from, ROW_BYTES, surface->format->format,
                      surface->pixels, surface->pitch);
  }
  SDL_UnlockSurface(surface);
  return SDL_UpdateWindowSurface(WIN.window) == 0;
}

void present_scaled() {
  if (WIN.renderer == nullptr && make_renderer() < 0) return;
  SDL_UpdateTexture(WIN.texture, nullptr, canvas_back_buffer(), SCREEN_WIDTH * static_cast<int>(sizeof(uint32_t)));
  SDL_SetRenderDrawColor(WIN.renderer, 0, 0, 0, 255);
  SDL_RenderClear(WIN.renderer);  // the letterbox bars
  SDL_RenderCopy(WIN.renderer, WIN.texture, nullptr, nullptr);
  SDL_RenderPresent(WIN.renderer);
}

// Starts SDL's video. The game reads keys, never typed text, yet opening X11's input method
// parses the locale's whole compose table (thousands of lines, about an eighth of the time
// before the first picture). While SDL starts, the table is an empty file; a player's own
// XCOMPOSEFILE is left as it is. Returns SDL_Init's result.
int init_video() {
  const bool empty_compose = std::getenv("XCOMPOSEFILE") == nullptr;
  if (empty_compose) setenv("XCOMPOSEFILE", "/dev/null", 0);
  const int result = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (empty_compose) unsetenv("XCOMPOSEFILE");
  return result;
}

// A driver that draws nowhere would run the game unseen, holding the second-copy lock, until
// killed; it is kept only when the player named it (SDL_VIDEODRIVER).
bool video_unseen_unasked() {
  if (!sdl_video_draws_nowhere()) return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const char* driver = SDL_GetCurrentVideoDriver();
  return asked == nullptr || driver == nullptr || std::strstr(asked, driver) == nullptr;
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
  // The window's surface is the display's own shared memory, never a texture in disguise.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Without a session bus, the D-Bus library would try to launch one for the game (the
  // window side asks for it for screen savers and input methods): a new process per start,
  // for nothing the game uses. Say there is none instead.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  if (init_video() != 0) {
    std::fprintf(stderr, "kelvane: cannot open the window: %s\n", SDL_GetError());
    return -1;
  }
  if (video_unseen_unasked()) {
    std::fprintf(stderr, "kelvane: cannot open the window: no display answered (DISPLAY is %s)\n",
                 std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "not set");
    window_close();
    return -1;
  }

  const int32_t mode = (window_mode >= WINDOW_MODE_FULL && window_mode <= WINDOW_MODE_FLEX2) ? window_mode : WINDOW_MODE_FIX;
  WIN.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_WIDTH, SCREEN_HEIGHT,
                                window_flags(windowed, mode));
  if (WIN.window == nullptr) {
    std::fprintf(stderr, "kelvane: cannot open the window: %s\n", SDL_GetError());
    window_close();
    return -1;
  }
  WIN.windowed = windowed ? 1 : 0;
  WIN.icon_set = 0;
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
  if (WIN.window == nullptr) return;
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(WIN.window, &width, &height);
  bool shown = false;
  if (width == SCREEN_WIDTH && height == SCREEN_HEIGHT && WIN.surface_usable) {
    drop_renderer();  // back from a scaled picture
    shown = present_on_surface();
    if (!shown) WIN.surface_usable = 0;  // a display without window surfaces: the renderer shows every picture
  }
  if (!shown) present_scaled();
  // The task bar's picture waits for the first one on screen.
  if (!WIN.icon_set) sdl_set_window_icon(WIN.window);
  WIN.icon_set = 1;
}

void window_close() {
  sdl_joypad_close();
  drop_renderer();
  if (WIN.window != nullptr) SDL_DestroyWindow(WIN.window);
  WIN.window = nullptr;
  SDL_Quit();
}

SDL_Window* sdl_game_window() { return WIN.window; }

bool sdl_video_draws_nowhere() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}
