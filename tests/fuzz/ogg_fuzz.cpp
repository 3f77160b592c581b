// libFuzzer target for sound files through the kit's Ogg Vorbis loader: probed and decoded
// whole (ogg_harness.h). A decoded sound that breaks the loader's promises stops the run.
#include <unistd.h>  // getpid

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/ogg_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/kelvane-ogg-fuzz-" + std::to_string(getpid()) + ".ogg";
  const std::string fault = ogg_fuzz::run_once(data, size, path.c_str());
  if (!fault.empty()) {
    std::fprintf(stderr, "ogg loader: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
