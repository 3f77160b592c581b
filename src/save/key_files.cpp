// Reading, writing and resetting key.txt and pad.txt. Both files share one implementation
// that differs only in the path, the defaults and the map it fills.
#include "save/key_files.h"

#include <cctype>   // isspace, isdigit
#include <cstdio>   // snprintf
#include <cstring>  // memcpy, strstr

#include "app/input_state.h"
#include "media/files.h"

namespace {

constexpr int32_t MAP_LINE_BYTES = 256;   // a written line: fifteen numbers always fit
constexpr int32_t READ_LINE_BYTES = 1023;  // the longest first line that is read

struct MapFile {
  const char* path;
  const int32_t* defaults;
  int32_t* map;
};

MapFile key_file() { return {KEY_FILE_PATH, DEFAULT_KEY_MAP, input_state.key_map}; }
MapFile pad_file() { return {PAD_FILE_PATH, DEFAULT_PAD_MAP, input_state.pad_map}; }

void write_map(const MapFile& f) {
  char line[MAP_LINE_BYTES];
  int32_t length = format_map_line(f.map, ACTION_COUNT, line, MAP_LINE_BYTES);
  file_write_atomic(f.path, line, length);
}

void read_map(const MapFile& f) {
  remove_partial_writes(f.path);  // left by a write that was cut off
  std::memcpy(f.map, f.defaults, sizeof(int32_t) * ACTION_COUNT);
  char line[READ_LINE_BYTES + 1];
  int32_t length = file_read_bytes(f.path, line, READ_LINE_BYTES);
  if (length < 0) {
    // Only a missing file is created; one that exists but cannot be read is left alone.
    if (!path_exists(f.path)) write_map(f);
    return;
  }
  line[length] = '\0';
  // The first line ends at CR LF, as in every text file of the game (a lone LF does not).
  char* end = std::strstr(line, "\r\n");
  if (end != nullptr) *end = '\0';
  parse_map_line(line, f.map, ACTION_COUNT);
}

void reset_map(const MapFile& f) {
  std::memcpy(f.map, f.defaults, sizeof(int32_t) * ACTION_COUNT);
  write_map(f);
}

// One decimal number as the C library's %d conversion takes it; clamps instead of
// overflowing. Returns the position after it, or nullptr when no digit follows.
const char* parse_number(const char* p, int32_t* out) {
  while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!std::isdigit(static_cast<unsigned char>(*p))) return nullptr;
  int64_t value = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    if (value <= INT32_MAX) value = value * 10 + (*p - '0');
    ++p;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  *out = static_cast<int32_t>(value);
  return p;
}

}  // namespace

int32_t parse_map_line(const char* line, int32_t* out, int32_t count) {
  const char* p = line;
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) {
      if (*p != ',') return i;
      ++p;
    }
    int32_t value = 0;
    p = parse_number(p, &value);
    if (p == nullptr) return i;
    out[i] = value;
  }
  return count;
}

int32_t format_map_line(const int32_t* map, int32_t count, char* out, int32_t out_bytes) {
  int32_t length = 0;
  out[0] = '\0';
  for (int32_t i = 0; i < count && length < out_bytes - 1; ++i) {
    int32_t n = std::snprintf(out + length, out_bytes - length, i == 0 ? "%d" : ",%d", map[i]);
    if (n < 0 || n >= out_bytes - length) {
      out[length] = '\0';  // a number that does not fit is left out whole
      break;
    }
    length += n;
  }
  return length;
}

void read_key_file() { read_map(key_file()); }
void read_pad_file() { read_map(pad_file()); }
void write_key_file() { write_map(key_file()); }
void write_pad_file() { write_map(pad_file()); }
void reset_key_file() { reset_map(key_file()); }
void reset_pad_file() { reset_map(pad_file()); }
