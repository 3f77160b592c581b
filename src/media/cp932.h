// Text from game files to the kit's text: game files are CP932 (Shift-JIS) and records keep
// those bytes; strings are converted to UTF-8 right before they are drawn or measured.
#pragma once

#include <cstdint>  // int32_t

// Converts zero-terminated CP932 text to UTF-8 in out (out_size bytes, zero included). A byte
// sequence that is not CP932 becomes '?' and conversion goes on after its first byte; text
// that does not fit is cut before the first character that would not fit whole. Returns the
// number of bytes written (without the zero), or -1 when out_size < 1.
int32_t cp932_to_utf8(const char* in, char* out, int32_t out_size);
