// Input scripts: the text files that drive the game without a player (simulator, tests,
// fixtures). Each line "FRAME ACTION[+ACTION...] [HOLD]" holds the listed inputs from frame
// FRAME (0 = the first frame run) for HOLD frames (default 1); '#' starts a comment.
// ACTION is an action name (the key bound to it), key:NAME (a key by its display name) or
// pad:N (joypad input bit N).
#pragma once

#include <cstdint>  // int32_t, uint8_t, uint32_t

constexpr int32_t INPUT_SCRIPT_ENTRIES = 4096;  // lines with inputs per script
constexpr int32_t INPUT_SCRIPT_KEYS = 8;        // key:NAME inputs per line
constexpr int32_t INPUT_SCRIPT_ERROR_BYTES = 160;

struct ScriptEntry {
  int32_t frame;                     // first frame the inputs are held
  int32_t hold;                      // frames they are held
  uint32_t actions;                  // bit a: the key bound to action a
  uint32_t pad_bits;                 // joypad input bits
  int32_t key_count;
  int32_t keys[INPUT_SCRIPT_KEYS];   // scan codes
};

struct InputScript {
  int32_t count;
  ScriptEntry entry[INPUT_SCRIPT_ENTRIES];
  char error[INPUT_SCRIPT_ERROR_BYTES];  // "line N: reason" after a failed parse
};

// The action names scripts use, in InputAction order.
constexpr const char* SCRIPT_ACTION_NAMES[] = {"decide", "cancel", "up",    "right", "down",
                                               "left",   "rotl1",  "rotl2", "rotr1", "rotr2",
                                               "hold",   "middle", "hard",  "pause", "shot"};

// Parses a whole script (zero-terminated text; lines end at LF, a CR before it is ignored).
// Returns the number of entries, or -1 with script->error set at the first bad line.
int32_t parse_input_script(const char* text, InputScript* script);
// The devices' state at `frame`: keyboard[256] (1 = down) and the joypad word. Actions press
// the key their entry in input_state.key_map holds at this moment (none when out of range).
void input_script_devices(const InputScript& script, int32_t frame, uint8_t* keyboard, uint32_t* pad_word);
// 1 when any entry uses a joypad input.
int32_t input_script_uses_joypad(const InputScript& script);
