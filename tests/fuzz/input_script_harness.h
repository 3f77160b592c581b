// One fuzz input as an input script (the text the simulator, tests and fixtures drive the
// game with): parsed, then turned into keyboard and joypad state over the frames it covers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "app/input_script.h"
#include "media/input_devices.h"

namespace input_script_fuzz {

// Frames turned into device state: around each entry's first and last frame, and the first
// few hundred.
constexpr int32_t FIRST_FRAMES = 300;

// Returns the parse result (entries, or -1). The error text always ends inside its buffer.
inline int32_t run_once(const uint8_t* data, size_t size, InputScript* script) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // stops at a zero byte, as a C string
  const int32_t entries = parse_input_script(text.c_str(), script);
  if (entries < 0) return entries;
  uint8_t keyboard[KEYBOARD_CODES];
  uint32_t pad = 0;
  for (int32_t frame = 0; frame < FIRST_FRAMES; ++frame) input_script_devices(*script, frame, keyboard, &pad);
  for (int32_t i = 0; i < script->count; ++i) {
    const ScriptEntry& e = script->entry[i];
    for (const int32_t frame : {e.frame - 1, e.frame, e.frame + e.hold - 1, e.frame + e.hold}) {
      input_script_devices(*script, frame, keyboard, &pad);
    }
  }
  (void)input_script_uses_joypad(*script);
  return entries;
}

}  // namespace input_script_fuzz
