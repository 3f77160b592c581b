// CP932 to UTF-8 through iconv, with one converter opened on first use and kept for the run.
#include "media/cp932.h"

#include <iconv.h>

#include <cerrno>   // errno, EILSEQ, EINVAL, E2BIG
#include <cstring>  // strlen

namespace {
struct Cp932Record {
  iconv_t converter;
  int32_t opened;  // 0 not tried, 1 open, -1 unavailable
};
Cp932Record CP932 = {reinterpret_cast<iconv_t>(-1), 0};

bool converter_ready() {
  if (CP932.opened == 0) {
    CP932.converter = iconv_open("UTF-8", "CP932");
    CP932.opened = CP932.converter == reinterpret_cast<iconv_t>(-1) ? -1 : 1;
  }
  return CP932.opened == 1;
}
}  // namespace

int32_t cp932_to_utf8(const char* in, char* out, int32_t out_size) {
  if (!out || out_size < 1) return -1;
  out[0] = '\0';
  if (!in || !converter_ready()) return 0;
  iconv(CP932.converter, nullptr, nullptr, nullptr, nullptr);  // a fresh start
  char* src = const_cast<char*>(in);
  size_t src_left = std::strlen(in);
  char* dst = out;
  size_t dst_left = static_cast<size_t>(out_size - 1);
  while (src_left > 0) {
    if (iconv(CP932.converter, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG || dst_left < 1) break;
    // EILSEQ (not CP932) or EINVAL (a lead byte at the very end): mark it and step over.
    *dst++ = '?';
    --dst_left;
    ++src;
    --src_left;
  }
  *dst = '\0';
  return static_cast<int32_t>(dst - out);
}
