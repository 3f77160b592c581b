// The JSON line writer: numbers as plain decimals, strings escaped, arrays inline. Output
// that would not fit the line buffer is cut off (summaries are far smaller).
#include "json_line.h"

#include <cstdarg>
#include <cstdio>

namespace {

// vsnprintf returns the length the text would need, so a cut-off write clamps length to
// JSON_LINE_BYTES - 1. For example, with length 65530 and a ten-character write, only five
// characters fit and length becomes 65535, which stops every later append.
void append(JsonLine* j, const char* format, ...) {
  if (j->length >= JSON_LINE_BYTES - 1) return;
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(j->text + j->length, JSON_LINE_BYTES - j->length, format, args);
  va_end(args);
  if (n > 0) j->length = n < JSON_LINE_BYTES - j->length ? j->length + n : JSON_LINE_BYTES - 1;
}

void key(JsonLine* j, const char* name) {
  // The comma goes before every field but the first, which is why fields is counted.
  append(j, j->fields > 0 ? ",\"%s\":" : "\"%s\":", name);
  ++j->fields;
}

void append_ints(JsonLine* j, const int32_t* values, int32_t count) {
  append(j, "[");
  for (int32_t i = 0; i < count; ++i) append(j, i > 0 ? ",%d" : "%d", values[i]);
  append(j, "]");
}

}  // namespace

// Must be called before any field, because it resets length and fields.
void json_begin(JsonLine* j) {
  j->length = 0;
  j->fields = 0;
  j->text[0] = '\0';
  append(j, "{");
}

void json_int(JsonLine* j, const char* name, int64_t value) {
  key(j, name);
  append(j, "%lld", static_cast<long long>(value));
}

void json_double(JsonLine* j, const char* name, double value) {
  key(j, name);
  append(j, "%.6g", value);
}

void json_string(JsonLine* j, const char* name, const char* value) {
  key(j, name);
  append(j, "\"");
  for (const char* p = value; *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      append(j, "\\%c", c);
    } else if (c < 0x20) {
      append(j, "\\u%04x", c);
    } else {
      append(j, "%c", c);
    }
  }
  append(j, "\"");
}

void json_int_array(JsonLine* j, const char* name, const int32_t* values, int32_t count) {
  key(j, name);
  append_ints(j, values, count);
}

void json_int_grid(JsonLine* j, const char* name, const int32_t* values, int32_t rows, int32_t columns) {
  key(j, name);
  append(j, "[");
  for (int32_t r = 0; r < rows; ++r) {
    if (r > 0) append(j, ",");
    // Row r starts at values + r * columns.
    append_ints(j, values + r * columns, columns);
  }
  append(j, "]");
}

void json_print(JsonLine* j) { std::printf("%s}\n", j->text); }
