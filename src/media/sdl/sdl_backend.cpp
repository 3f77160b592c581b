// The SDL kit backend: the real window, clock, keyboard and joypads. (Being built.)
#include <SDL.h>

#include "media/clock.h"
#include "media/input_devices.h"
#include "media/window.h"

// SDL's milliseconds since start, shifted up by one.
int32_t clock_ms() { return static_cast<int32_t>(SDL_GetTicks()) + 1; }
void clock_sleep_ms(int32_t ms) {
  // Zero or negative waits return at once, without calling SDL_Delay.
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}
LocalDateTime clock_local_time() { return {2026, 1, 1, 0, 0, 0}; }
void input_read_keyboard(uint8_t* state) {
  // Every key reads as released; state must hold KEYBOARD_CODES bytes.
  for (int32_t i = 0; i < KEYBOARD_CODES; ++i) state[i] = 0;
}
// No buttons or directions are ever reported.
uint32_t input_read_joypad() { return 0; }
int32_t input_joypad_count() { return 0; }
// Always lets this instance go on.
int32_t window_claim_single_instance() { return 1; }
int32_t window_open(const char*, int32_t, int32_t) { return -1; }
void window_set_mode(int32_t, int32_t) {}
int32_t window_pump() { return 1; }
void window_present() {}
void window_close() {}
void message_box(const char*, const char*) {}
