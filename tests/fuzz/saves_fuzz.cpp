// libFuzzer target for the save files: the system save and a course record, raw or as values
// behind a valid check word, then shown and played from the title (saves_harness.h).
#include <cstdint>

#include "fuzz/saves_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  saves_fuzz::run_once(data, size);
  return 0;
}
