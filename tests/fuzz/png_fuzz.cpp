// libFuzzer target for pictures through the kit's loader: loaded whole and in cells, drawn
// every way the game draws, released (png_harness.h).
#include <unistd.h>  // getpid

#include <cstdint>
#include <string>

#include "fuzz/png_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/kelvane-png-fuzz-" + std::to_string(getpid()) + ".png";
  png_fuzz::run_once(data, size, path.c_str());
  return 0;
}
