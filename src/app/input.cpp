// Hold counts: plain per-frame counters over the kit's keyboard state and joypad word.
// Counters only grow while held; no upper bound is applied.
#include "app/input.h"

#include "media/input_devices.h"

static_assert(KEY_CODES == KEYBOARD_CODES, "hold counts cover the kit's keyboard state");

namespace {

constexpr InputState initial_input() {
  InputState s = {};
  for (int32_t a = 0; a < ACTION_COUNT; ++a) {
    s.key_map[a] = DEFAULT_KEY_MAP[a];
    s.pad_map[a] = DEFAULT_PAD_MAP[a];
  }
  return s;
}

}  // namespace

InputState input_state = initial_input();

void poll_keyboard() {
  uint8_t state[KEYBOARD_CODES];
  input_read_keyboard(state);
  for (int32_t code = 0; code < KEY_CODES; ++code) input_state.key_hold[code] = state[code] ? input_state.key_hold[code] + 1 : 0;
}

void poll_joypad() {
  uint32_t word = input_read_joypad();
  for (int32_t bit = 0; bit < PAD_INPUTS; ++bit) {
    input_state.pad_hold[bit] = ((word >> bit) & 1U) ? input_state.pad_hold[bit] + 1 : 0;
  }
}

void reset_input() { input_state = initial_input(); }
