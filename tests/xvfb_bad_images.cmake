# The real game under a virtual X server with a damaged, oversized or foreign file as its
# loading picture: it opens its window at once and ends cleanly on SIGTERM.
find_program(KELVANE_XVFB Xvfb)
find_program(KELVANE_XWININFO xwininfo)
if(KELVANE_XVFB AND KELVANE_XWININFO)
  add_test(NAME xvfb_bad_images
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/xvfb_bad_images.sh ${KELVANE_GAME_DIR} ${CMAKE_BINARY_DIR}/xvfb-bad-images
                   ${CMAKE_SOURCE_DIR}/tests/fixtures/images)
  set_tests_properties(xvfb_bad_images PROPERTIES TIMEOUT 120)
endif()
