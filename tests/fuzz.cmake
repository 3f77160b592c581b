# The libFuzzer targets, one for every loader of outside data: tests/fuzz/NAME_fuzz.cpp becomes
# bin/NAME_fuzz, with its seeds in tests/fuzz/corpus/NAME and its dictionary, if any, in
# tests/fuzz/NAME.dict. Clang only and not part of ctest; the normal test run has a short
# smoke run of each instead (tests/fuzz/fuzz_smoke_test.cpp, tests/course/fuzz_smoke_test.cpp).
# Build, then run one target on one core (tests/fuzz/run.sh):
#   scripts/build.sh build-fuzz -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
#       -DKELVANE_SANITIZE=ON -DKELVANE_FUZZ=ON -DKELVANE_BENCH=OFF -DKELVANE_WERROR=OFF
#   tests/fuzz/run.sh build-fuzz png 600
option(KELVANE_FUZZ "Build the libFuzzer targets (clang)" OFF)
if(KELVANE_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Coverage for the code under test; the fuzzer's own main comes with each target.
  target_compile_options(kelvane_core PRIVATE -fsanitize=fuzzer-no-link)
  file(GLOB KELVANE_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  foreach(source ${KELVANE_FUZZ_TARGETS})
    get_filename_component(target ${source} NAME_WE)
    add_executable(${target} ${source})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${target} PRIVATE kelvane_core kelvane_backend_headless)
    target_compile_definitions(${target} PRIVATE KELVANE_GAME_DIR="${KELVANE_GAME_DIR}")
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KELVANE_TOOL_DIR})
    add_dependencies(${target} game_folder)
  endforeach()
endif()
