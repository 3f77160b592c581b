// Parsing input scripts into entries and turning them into keyboard and joypad state per
// frame. Bad lines are reported with their number; nothing is guessed.
#include "app/input_script.h"

#include <cstdio>   // snprintf
#include <cstdlib>  // strtol
#include <cstring>  // strncmp, memset

#include "app/input_state.h"
#include "media/scan_codes.h"

// add_input walks ACTION_COUNT entries of this table and uses each index as the action's bit, so
// the table and the action list must have the same length.
static_assert(sizeof SCRIPT_ACTION_NAMES / sizeof SCRIPT_ACTION_NAMES[0] == ACTION_COUNT, "one name per action");

namespace {

constexpr int32_t TOKEN_BYTES = 256;
constexpr int32_t LINE_BYTES = 1024;

// Each string is cut to 60 bytes, so "line N: reason 'what'" always fits the 160-byte error. It
// returns false so callers can write return fail(...).
bool fail(InputScript* script, int32_t line, const char* reason, const char* what) {
  std::snprintf(script->error, INPUT_SCRIPT_ERROR_BYTES, "line %d: %.60s '%.60s'", line, reason, what);
  return false;
}

// A whole token as a non-negative decimal number, or -1.
int32_t parse_count(const char* token) {
  // The leading-digit test rejects "-3", "+3" and " 3", which strtol would accept. The end test
  // rejects "12x", and the cap keeps the value within int32_t.
  if (token[0] < '0' || token[0] > '9') return -1;
  char* end = nullptr;
  long v = std::strtol(token, &end, 10);
  if (*end != '\0' || v > 1000000000L) return -1;
  return static_cast<int32_t>(v);
}

// Adds one input ("rotl1", "key:SPACE", "pad:7") to the entry.
bool add_input(ScriptEntry* e, const char* input, InputScript* script, int32_t line) {
  for (int32_t a = 0; a < ACTION_COUNT; ++a) {
    if (std::strcmp(input, SCRIPT_ACTION_NAMES[a]) == 0) {
      e->actions |= 1U << a;
      return true;
    }
  }
  if (std::strncmp(input, "key:", 4) == 0) {
    int32_t code = scan_code_by_name(input + 4);
    if (code < 0) return fail(script, line, "no key is named", input + 4);
    // Each key:NAME takes a slot, even one already listed, so a ninth key on a line fails.
    if (e->key_count >= INPUT_SCRIPT_KEYS) return fail(script, line, "too many keys at", input);
    e->keys[e->key_count++] = code;
    return true;
  }
  if (std::strncmp(input, "pad:", 4) == 0) {
    int32_t bit = parse_count(input + 4);
    // parse_count gives -1 for anything that is not a plain number, so "pad:x" fails here too.
    if (bit < 0 || bit > 31) return fail(script, line, "joypad input bits are 0..31, not", input + 4);
    e->pad_bits |= 1U << bit;
    return true;
  }
  return fail(script, line, "unknown input", input);
}

// Splits the next white-space separated token off *p into token. Returns false at the end.
bool next_token(const char** p, char* token) {
  const char* s = *p;
  while (*s == ' ' || *s == '\t') ++s;
  int32_t n = 0;
  while (*s != '\0' && *s != ' ' && *s != '\t') {
    // Bytes past 255 are still consumed but dropped, so a long token is cut short while token
    // always stays terminated within its buffer.
    if (n < TOKEN_BYTES - 1) token[n++] = *s;
    ++s;
  }
  token[n] = '\0';
  *p = s;
  return n > 0;
}

bool parse_line(const char* text, InputScript* script, int32_t line) {
  char frame_token[TOKEN_BYTES], inputs[TOKEN_BYTES], hold_token[TOKEN_BYTES], extra[TOKEN_BYTES];
  const char* p = text;
  if (!next_token(&p, frame_token)) return true;  // blank or comment-only line
  // A frame number alone on a line is an error, not a blank line.
  if (!next_token(&p, inputs)) return fail(script, line, "no input after frame", frame_token);
  ScriptEntry e = {};
  e.frame = parse_count(frame_token);
  if (e.frame < 0) return fail(script, line, "bad frame number", frame_token);
  e.hold = 1;
  if (next_token(&p, hold_token)) {
    e.hold = parse_count(hold_token);
    // An explicit hold of 0 is refused; only a missing hold defaults to 1.
    if (e.hold < 1) return fail(script, line, "bad hold count", hold_token);
  }
  if (next_token(&p, extra)) return fail(script, line, "unexpected", extra);
  // The inputs are joined by '+'.
  char* part = inputs;
  while (true) {
    char* plus = std::strchr(part, '+');
    if (plus != nullptr) *plus = '\0';
    // A leading, trailing or doubled '+' gives an empty part. The message quotes the whole line,
    // cut to 60 bytes.
    if (part[0] == '\0') return fail(script, line, "empty input in", text);
    if (!add_input(&e, part, script, line)) return false;
    if (plus == nullptr) break;
    part = plus + 1;
  }
  // An entry is stored only after all of its inputs are accepted. Entries from earlier lines stay
  // counted when a later line fails.
  if (script->count >= INPUT_SCRIPT_ENTRIES) return fail(script, line, "too many lines at", frame_token);
  script->entry[script->count++] = e;
  return true;
}

}  // namespace

int32_t parse_input_script(const char* text, InputScript* script) {
  script->count = 0;
  script->error[0] = '\0';
  int32_t line = 0;
  const char* p = text;
  while (*p != '\0') {
    // Blank and comment lines are counted too, so error numbers match the line numbers of the
    // file.
    ++line;
    char buf[LINE_BYTES];
    int32_t n = 0;
    while (*p != '\0' && *p != '\n') {
      // A line over 1023 bytes is cut, and the rest is skipped up to its LF.
      if (n < LINE_BYTES - 1) buf[n++] = *p;
      ++p;
    }
    if (*p == '\n') ++p;
    buf[n] = '\0';
    char* cut = std::strchr(buf, '#');
    if (cut != nullptr) *cut = '\0';
    // Everything from the first CR on is dropped, not only a CR just before LF.
    char* cr = std::strchr(buf, '\r');
    if (cr != nullptr) *cr = '\0';
    if (!parse_line(buf, script, line)) return -1;
  }
  return script->count;
}

void input_script_devices(const InputScript& script, int32_t frame, uint8_t* keyboard, uint32_t* pad_word) {
  std::memset(keyboard, 0, KEY_CODES);
  *pad_word = 0;
  for (int32_t i = 0; i < script.count; ++i) {
    const ScriptEntry& e = script.entry[i];
    // An entry is active for e.frame <= frame < e.frame + hold; for example, frame 10 with hold 3
    // covers frames 10, 11 and 12. Overlapping entries OR their inputs together.
    if (frame < e.frame || frame - e.frame >= e.hold) continue;
    for (int32_t a = 0; a < ACTION_COUNT; ++a) {
      int32_t code = input_state.key_map[a];
      if (((e.actions >> a) & 1U) && code >= 0 && code < KEY_CODES) keyboard[code] = 1;
    }
    for (int32_t k = 0; k < e.key_count; ++k) keyboard[e.keys[k]] = 1;
    *pad_word |= e.pad_bits;
  }
}

int32_t input_script_uses_joypad(const InputScript& script) {
  for (int32_t i = 0; i < script.count; ++i) {
    if (script.entry[i].pad_bits != 0) return 1;
  }
  return 0;
}
