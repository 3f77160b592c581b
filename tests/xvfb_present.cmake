# The SDL backend's present path checked on a virtual X display: its own test program, since
# the main suite runs on the headless backend. Runs only where Xvfb and Xlib exist.
find_program(KELVANE_XVFB Xvfb)
find_package(X11)
if(KELVANE_XVFB AND X11_FOUND)
  file(GLOB KELVANE_XVFB_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/xvfb/*_test.cpp)
  add_executable(kelvane_xvfb_tests ${KELVANE_XVFB_TEST_SOURCES})
  target_link_libraries(kelvane_xvfb_tests PRIVATE kelvane_core kelvane_backend_sdl X11::X11 GTest::gtest GTest::gtest_main)
  add_test(NAME xvfb_present
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/xvfb_session.sh "-screen 0 1280x800x24"
                   $<TARGET_FILE:kelvane_xvfb_tests>)
  set_tests_properties(xvfb_present PROPERTIES TIMEOUT 120)
endif()
