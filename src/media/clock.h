// The kit's time roles: a millisecond counter, sleeping, and the local date and time.
// The SDL backend reads the real clock; the headless backend keeps a virtual one.
#pragma once

#include <cstdint>  // int32_t

struct LocalDateTime {
  int32_t year, month, day, hour, minute, second;
};

// Milliseconds since some fixed point of this run; never 0 after the first call so that
// "0 = never timed" stays a usable marker for callers.
int32_t clock_ms();
// Sleeps ms milliseconds (nothing for ms <= 0). Headless: advances the virtual clock.
void clock_sleep_ms(int32_t ms);
// The current local date and time (headless: a fixed virtual date advanced by the clock).
LocalDateTime clock_local_time();
