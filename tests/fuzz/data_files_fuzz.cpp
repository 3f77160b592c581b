// libFuzzer target for a course's data files: each input is the shape file, the rotation file
// and the initial well of a course that is then started and played (data_files_harness.h).
#include <unistd.h>  // getpid

#include <cstdint>
#include <string>

#include "fuzz/data_files_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/kelvane-data-fuzz-" + std::to_string(getpid()) + ".txt";
  data_files_fuzz::run_once(data, size, path.c_str());
  return 0;
}
