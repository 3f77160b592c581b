// The headless kit backend: no window, a virtual clock that sleeping advances, keyboard and
// joypad state set by the caller, and message boxes recorded instead of shown.
#include <cstdio>   // snprintf
#include <cstring>  // memcpy, memset
#include <ctime>    // timegm, gmtime_r for the virtual calendar

#include "media/clock.h"
#include "media/headless.h"
#include "media/input_devices.h"
#include "media/window.h"

namespace {

// Size of each stored title and text, terminator included; message_box keeps at most 511 bytes of
// each.
constexpr int32_t MESSAGE_TEXT_BYTES = 512;

// All backend state sits in this one object, shared by the test controls and the kit calls below,
// so a control takes effect on the very next kit call.
struct HeadlessState {
  uint8_t keyboard[KEYBOARD_CODES];
  uint32_t joypad;
  int32_t joypad_count;
  int32_t clock_ms;
  LocalDateTime time_at_zero;
  int32_t message_count;
  char message_title[MESSAGE_TEXT_BYTES];
  char message_text[MESSAGE_TEXT_BYTES];
  int32_t quit_requested;
  int32_t present_count;
  int32_t windowed;
  int32_t window_mode;
  int32_t refuse_full_screen;  // 1: a switch to full screen fails, as on a display without it
};
// The virtual clock starts at 1 so that a first reading is never the "not timed" 0.
HeadlessState HEADLESS = {{}, 0, 0, 1, {2026, 1, 1, 12, 0, 0}, 0, {}, {}, 0, 0, 1, WINDOW_MODE_FIX, 0};

}  // namespace

// --- controls -------------------------------------------------------------------------------

void headless_set_keyboard(const uint8_t* state) { std::memcpy(HEADLESS.keyboard, state, KEYBOARD_CODES); }

// Codes outside 0..KEYBOARD_CODES-1 are ignored, and any non-zero down is stored as 1.
void headless_set_key(int32_t code, int32_t down) {
  if (code >= 0 && code < KEYBOARD_CODES) HEADLESS.keyboard[code] = down ? 1 : 0;
}

void headless_set_joypad(uint32_t word) { HEADLESS.joypad = word; }
void headless_set_joypad_count(int32_t count) { HEADLESS.joypad_count = count; }
void headless_refuse_full_screen(int32_t refuse) { HEADLESS.refuse_full_screen = refuse; }
void headless_set_clock_ms(int32_t ms) { HEADLESS.clock_ms = ms; }
void headless_set_local_time(const LocalDateTime& at_zero) { HEADLESS.time_at_zero = at_zero; }
int32_t headless_message_count() { return HEADLESS.message_count; }
const char* headless_last_message_title() { return HEADLESS.message_title; }
const char* headless_last_message_text() { return HEADLESS.message_text; }
void headless_request_quit() { HEADLESS.quit_requested = 1; }
int32_t headless_present_count() { return HEADLESS.present_count; }
int32_t headless_windowed() { return HEADLESS.windowed; }
int32_t headless_window_mode() { return HEADLESS.window_mode; }

// The clock, the local time at zero, and the window's windowed flag and style are left as they
// are.
void headless_reset() {
  std::memset(HEADLESS.keyboard, 0, sizeof HEADLESS.keyboard);
  HEADLESS.joypad = 0;
  HEADLESS.joypad_count = 0;
  HEADLESS.message_count = 0;
  HEADLESS.message_title[0] = '\0';
  HEADLESS.message_text[0] = '\0';
  HEADLESS.quit_requested = 0;
  HEADLESS.present_count = 0;
  HEADLESS.refuse_full_screen = 0;
}

// --- clock ----------------------------------------------------------------------------------

int32_t clock_ms() { return HEADLESS.clock_ms; }

// Zero and negative durations leave the clock as it is; only headless_set_clock_ms can move it
// back.
void clock_sleep_ms(int32_t ms) {
  if (ms > 0) HEADLESS.clock_ms += ms;
}

LocalDateTime clock_local_time() {
  const LocalDateTime& z = HEADLESS.time_at_zero;
  std::tm base = {};
  base.tm_year = z.year - 1900;
  base.tm_mon = z.month - 1;
  base.tm_mday = z.day;
  base.tm_hour = z.hour;
  base.tm_min = z.minute;
  base.tm_sec = z.second;
  // timegm reads the start as UTC, so no time zone or daylight rule shifts it. Whole seconds of
  // the clock are added and the rest is dropped (1999 ms adds 1), then gmtime_r splits the sum
  // again; e.g. 12:00:00 with clock 61000 gives 12:01:01.
  std::time_t t = timegm(&base) + HEADLESS.clock_ms / 1000;
  std::tm now = {};
  gmtime_r(&t, &now);
  return {now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec};
}

// --- input ----------------------------------------------------------------------------------

void input_open_joypads() {}
void input_read_keyboard(uint8_t* state) { std::memcpy(state, HEADLESS.keyboard, KEYBOARD_CODES); }
uint32_t input_read_joypad() { return HEADLESS.joypad; }
int32_t input_joypad_count() { return HEADLESS.joypad_count; }

// --- window ---------------------------------------------------------------------------------

int32_t window_claim_single_instance() { return 1; }
// Ignores the title and always succeeds; the refusal set by headless_refuse_full_screen is not
// checked here, only by window_set_mode.
int32_t window_open(const char*, int32_t windowed, int32_t window_mode) {
  HEADLESS.windowed = windowed;
  HEADLESS.window_mode = window_mode;
  return 1;
}

// The style is stored for any mode but WINDOW_MODE_FULL, even when the result is 0 or -1. E.g.
// with the window windowed and the refusal on, window_set_mode(0, WINDOW_MODE_FIX) keeps style
// FIX, leaves windowed at 1 and returns -1.
int32_t window_set_mode(int32_t windowed, int32_t window_mode) {
  if (window_mode != WINDOW_MODE_FULL) HEADLESS.window_mode = window_mode;
  if (windowed == HEADLESS.windowed) return 0;
  if (!windowed && HEADLESS.refuse_full_screen) {
    HEADLESS.windowed = 1;
    return -1;
  }
  HEADLESS.windowed = windowed;
  return 1;
}

// A requested quit is reported once: the flag is cleared as it is read, so the next call returns
// 0.
int32_t window_pump() {
  int32_t quit = HEADLESS.quit_requested;
  HEADLESS.quit_requested = 0;
  return quit;
}

void window_present() { ++HEADLESS.present_count; }
void window_close() {}

void message_box(const char* title, const char* text) {
  ++HEADLESS.message_count;
  // A null title or text is kept as an empty string; snprintf cuts each to MESSAGE_TEXT_BYTES - 1
  // bytes and always terminates it.
  std::snprintf(HEADLESS.message_title, MESSAGE_TEXT_BYTES, "%s", title ? title : "");
  std::snprintf(HEADLESS.message_text, MESSAGE_TEXT_BYTES, "%s", text ? text : "");
}
