# The sound kit's SDL backend writing its real mix to a file through SDL's disk audio driver:
# exact loop joins and the start of an effect. A program of its own, since it links the SDL
# backend where every other test links the headless one.
add_executable(kelvane_sdl_audio_tests
  ${CMAKE_SOURCE_DIR}/tests/sdl_audio/disk_output.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/ogg_writer.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/temp_folder.cpp)
target_include_directories(kelvane_sdl_audio_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(kelvane_sdl_audio_tests PRIVATE kelvane_core kelvane_backend_sdl GTest::gtest GTest::gtest_main)
gtest_discover_tests(kelvane_sdl_audio_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                     WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
