# The course-text fuzz target (libFuzzer, clang only; not part of ctest). Build and run:
#   scripts/build.sh build-fuzz -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
#       -DKELVANE_SANITIZE=ON -DKELVANE_FUZZ=ON -DKELVANE_BENCH=OFF -DKELVANE_WERROR=OFF
#   mkdir -p build-fuzz/corpus && build-fuzz/bin/course_fuzz build-fuzz/corpus tests/fuzz/corpus \
#       -dict=tests/fuzz/kvcs.dict -max_total_time=600
option(KELVANE_FUZZ "Build the libFuzzer targets (clang)" OFF)
if(KELVANE_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Coverage for the code under test; the fuzzer's own main comes with the target.
  target_compile_options(kelvane_core PRIVATE -fsanitize=fuzzer-no-link)
  add_executable(course_fuzz ${CMAKE_SOURCE_DIR}/tests/fuzz/course_fuzz.cpp)
  target_include_directories(course_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(course_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(course_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(course_fuzz PRIVATE kelvane_core kelvane_backend_headless)
  set_target_properties(course_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KELVANE_TOOL_DIR})
endif()
