// The data-line scanner: integers, reals, words and the rest of a line, read by a format in
// the way course lines have always been read, without locale or allocation.
#include "course/scanner.h"

#include <cmath>    // isfinite
#include <cstdint>  // INT32_MIN, INT32_MAX
#include <cstdlib>  // strtod
#include <cstring>  // memcpy

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

const char* skip_blanks(const char* p) {
  while (*p != '\0' && scan_blank(*p)) ++p;
  return p;
}

// Reads [sign] digits at p. Returns the byte after the number, or nullptr when no digit follows.
const char* read_integer(const char* p, int32_t* out) {
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  if (!is_digit(*p)) return nullptr;
  int64_t magnitude = 0;
  while (is_digit(*p)) {
    if (magnitude <= INT64_C(1) << 40) magnitude = magnitude * 10 + (*p - '0');
    ++p;
  }
  int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  *out = static_cast<int32_t>(value);
  return p;
}

// Reads [sign] digits [. digits] [e [sign] digits] at p (at least one mantissa digit).
// Returns the byte after the number, or nullptr when no number starts at p.
const char* read_real(const char* p, double* out) {
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  int32_t digits = 0;
  while (is_digit(*p)) ++p, ++digits;
  if (*p == '.') {
    ++p;
    while (is_digit(*p)) ++p, ++digits;
  }
  if (digits == 0) return nullptr;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (is_digit(*q)) {
      while (is_digit(*q)) ++q;
      p = q;
    }
  }
  char buffer[64];
  size_t length = static_cast<size_t>(p - start);
  if (length >= sizeof buffer) length = sizeof buffer - 1;  // digits beyond do not matter
  std::memcpy(buffer, start, length);
  buffer[length] = '\0';
  double value = std::strtod(buffer, nullptr);
  // An exponent out of range gives infinity; keep layer motion finite.
  if (!std::isfinite(value)) value = value > 0 ? 1e300 : -1e300;
  *out = value;
  return p;
}

}  // namespace

bool scan_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int32_t scan_format(const char* text, const char* format, ScanItem* items) {
  const char* p = text;
  int32_t count = 0;
  // Input ran out before an item: the end mark if nothing was converted yet.
  auto ended = [&count]() { return count > 0 ? count : SCAN_END; };
  for (const char* f = format; *f != '\0'; ++f) {
    if (scan_blank(*f)) {
      p = skip_blanks(p);
      continue;
    }
    if (*f != '%') {
      if (*p == '\0') return ended();
      if (*p != *f) return count;
      ++p;
      continue;
    }
    ++f;
    bool real = false;
    if (*f == 'l' && f[1] == 'f') {
      real = true;
      ++f;
    }
    p = skip_blanks(p);
    if (*p == '\0') return ended();
    ScanItem& item = items[count];
    if (real) {
      const char* next = read_real(p, &item.real);
      if (next == nullptr) return count;
      p = next;
    } else if (*f == 'd') {
      const char* next = read_integer(p, &item.integer);
      if (next == nullptr) return count;
      p = next;
    } else if (*f == 's') {
      const char* end = p;
      while (*end != '\0' && !scan_blank(*end)) ++end;
      size_t length = static_cast<size_t>(end - p);
      if (length > static_cast<size_t>(SCAN_WORD_BYTES)) return count;
      std::memcpy(item.word, p, length);
      item.word[length] = '\0';
      p = end;
    } else {
      return count;  // not a directive this scanner knows
    }
    ++count;
  }
  return count;
}

void integer_list_format(int32_t count, char* out) {
  if (count > SCAN_MAX_ITEMS) count = SCAN_MAX_ITEMS;
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) out[n++] = ',';
    out[n++] = '%';
    out[n++] = 'd';
  }
  out[n] = '\0';
}
