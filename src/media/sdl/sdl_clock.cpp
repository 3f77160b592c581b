// The SDL backend's clock: SDL's millisecond ticks (shifted by one so a reading is never 0),
// SDL's sleep, and the local date and time from the C library.
#include <SDL.h>

#include <ctime>  // time, localtime_r

#include "media/clock.h"

int32_t clock_ms() { return static_cast<int32_t>(SDL_GetTicks() + 1U); }

void clock_sleep_ms(int32_t ms) {
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

LocalDateTime clock_local_time() {
  std::time_t now = std::time(nullptr);
  std::tm t = {};
  localtime_r(&now, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}
