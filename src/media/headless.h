// Controls of the headless backend, for tests, the simulator and the asset generator: feed
// keyboard and joypad state, steer the virtual clock, read back message boxes and presents.
// Only programs linked with the headless backend may call these.
#pragma once

#include <cstdint>  // int32_t, uint8_t, uint32_t

// The keyboard state the next input_read_keyboard returns (KEYBOARD_CODES bytes).
void headless_set_keyboard(const uint8_t* state);
// Presses (down 1) or releases (down 0) one scan code.
void headless_set_key(int32_t code, int32_t down);
// The joypad word and joypad count the next reads return.
void headless_set_joypad(uint32_t word);
void headless_set_joypad_count(int32_t count);

// Sets the virtual millisecond clock (sleeping advances it; nothing else does).
void headless_set_clock_ms(int32_t ms);
// Sets the virtual local date and time reported at clock ms 0; it advances with the clock.
void headless_set_local_time(const struct LocalDateTime& at_zero);

// Message boxes shown so far, and the last one's title and text (UTF-8).
int32_t headless_message_count();
const char* headless_last_message_title();
const char* headless_last_message_text();
// Asks window_pump to report a closed window on its next call.
void headless_request_quit();
// Number of window_present calls so far.
int32_t headless_present_count();
// 1: from now on a switch to full screen fails and leaves the window windowed (0: it works).
void headless_refuse_full_screen(int32_t refuse);
// The open window's state: 1 windowed / 0 full screen, and the last style applied.
int32_t headless_windowed();
int32_t headless_window_mode();
// Forgets messages, presents, a pending quit, all input and a refused full screen.
void headless_reset();

// What the headless kit keeps of a loaded sound: nothing is decoded or heard, but every call
// the game makes on it is recorded.
struct HeadlessSound {
  char path[256];      // the file it was loaded from
  int32_t how;         // SOUND_DECODED or SOUND_STREAMED
  int32_t volume;      // 0..255
  int32_t loop_start;  // samples, as set
  int32_t playing;     // 1 from a play until a stop (headless time never ends a sound)
  int32_t looping;     // of the last play
  int32_t play_count;  // plays since the load
};
// The record of a live sound handle, or nullptr for an invalid, stale or released one.
const HeadlessSound* headless_sound(int32_t handle);
// Number of live sound handles.
int32_t headless_sound_count();
