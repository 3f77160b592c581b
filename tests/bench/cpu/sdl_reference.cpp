// The reference for the CPU benchmark: a bare SDL2 program that does what any plain SDL game
// does just to show its frames: a 640 x 480 streaming texture updated and presented through
// SDL's default renderer 60 times a second, until the window is closed or SIGTERM arrives.
#include <SDL.h>

#include <cstdint>
#include <vector>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480) : nullptr;
  if (texture == nullptr) return 1;
  // A frame of colour, so that the first picture can be told from the empty screen.
  std::vector<uint32_t> frame(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) frame[y * 640 + x] = 0xFF000000u | (x * 255 / 639) << 16 | (y * 255 / 479) << 8 | 0x60;
  const Uint64 start = SDL_GetTicks64();
  for (Uint64 n = 0;; ++n) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) {
        SDL_Quit();
        return 0;
      }
    }
    SDL_UpdateTexture(texture, nullptr, frame.data(), 640 * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    // Frame n + 1 is due at (n + 1) × 1000 / 60 ms after the start.
    const Uint64 due = start + (n + 1) * 1000 / 60, now = SDL_GetTicks64();
    if (due > now) SDL_Delay(static_cast<Uint32>(due - now));
  }
}
