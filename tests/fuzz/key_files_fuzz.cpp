// libFuzzer target for key.txt and pad.txt, read as at start-up and then used by the key
// configuration and in play (key_files_harness.h).
#include <cstdint>

#include "fuzz/key_files_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  key_files_fuzz::run_once(data, size);
  return 0;
}
