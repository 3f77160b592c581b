// libFuzzer target for course text: every input goes through the whole-file and conditional
// parses, the conditional-block update and the shape, rotation and initial-field loaders.
#include <unistd.h>  // getpid

#include <cstdint>
#include <cstdio>
#include <string>

#include "course/course_fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/kelvane-course-fuzz-" + std::to_string(getpid()) + ".kvcs";
  course_fuzz::run_once(data, size, path.c_str());
  return 0;
}
