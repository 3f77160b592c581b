// The SDL backend's window icon: the game's mark from dat/img/icon, handed to a window so the
// desktop shows it in the task bar and the window switcher.
#include <SDL.h>

#include <cstdio>  // snprintf

#include "media/images.h"
#include "media/sdl/sdl_devices.h"

namespace {

constexpr const char* ICON_PATH_FORMAT = "dat/img/icon/kelvane_%d.png";
// The sizes the mark is drawn at, in the order they are tried. A window carries one picture,
// which the desktop scales for the task bar and the switcher (16 to 64 pixels there); 64 is
// the largest that suits those places, and a smaller or the 256 one serves when it is missing.
constexpr int32_t ICON_SIZES[] = {64, 48, 32, 256, 16};
constexpr int32_t ICON_PATH_BYTES = 64;

// The icon as SDL wants it: straight (not premultiplied) colours.
SDL_Surface* icon_surface(const Surface& picture) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return nullptr;
  for (int32_t y = 0; y < picture.height; ++y) {
    const uint32_t* from = picture.pixels + static_cast<int64_t>(y) * picture.stride;
    uint32_t* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + static_cast<int64_t>(y) * icon->pitch);
    for (int32_t x = 0; x < picture.width; ++x) {
      const uint32_t p = from[x], a = p >> 24;
      uint32_t out = 0;
      if (a != 0) {
        const uint32_t r = (((p >> 16) & 255) * 255 + a / 2) / a, g = (((p >> 8) & 255) * 255 + a / 2) / a,
                       b = ((p & 255) * 255 + a / 2) / a;
        out = (a << 24) | ((r > 255 ? 255 : r) << 16) | ((g > 255 ? 255 : g) << 8) | (b > 255 ? 255 : b);
      }
      to[x] = out;
    }
  }
  return icon;
}

}  // namespace

void sdl_set_window_icon(SDL_Window* window) {
  if (window == nullptr) return;
  for (const int32_t size : ICON_SIZES) {
    char path[ICON_PATH_BYTES];
    std::snprintf(path, sizeof path, ICON_PATH_FORMAT, size);
    const int32_t picture = image_load(path);
    if (picture == IMAGE_INVALID) continue;
    SDL_Surface* icon = icon_surface(image_surface(picture));
    image_release(picture);
    if (icon == nullptr) continue;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return;
  }
}
