// A one-line JSON object writer for the simulator's output: fields are appended in order
// and the object is printed as one line.
#pragma once

#include <cstdint>

constexpr int32_t JSON_LINE_BYTES = 1 << 16;

struct JsonLine {
  char text[JSON_LINE_BYTES];  // the object so far, without its closing brace
  int32_t length;              // bytes used; text stays zero-terminated
  int32_t fields;              // fields written so far
};

void json_begin(JsonLine* j);
void json_int(JsonLine* j, const char* name, int64_t value);
void json_double(JsonLine* j, const char* name, double value);
void json_string(JsonLine* j, const char* name, const char* value);
void json_int_array(JsonLine* j, const char* name, const int32_t* values, int32_t count);
// A rows x columns array of arrays, row-major.
void json_int_grid(JsonLine* j, const char* name, const int32_t* values, int32_t rows, int32_t columns);
// Closes the object and prints it with a line end.
void json_print(JsonLine* j);
