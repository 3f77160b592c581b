// libFuzzer target for input scripts: parsed and turned into device state frame by frame
// (input_script_harness.h).
#include <cstdint>
#include <memory>

#include "fuzz/input_script_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto script = std::make_unique<InputScript>();
  input_script_fuzz::run_once(data, size, script.get());
  return 0;
}
