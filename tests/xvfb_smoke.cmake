# The real game under a virtual X server: one 640 x 480 window titled Kelvane, the screenshot
# key, the second copy refused, a clean exit with the save written, key.txt recreated and a
# damaged save refused. Runs only where the X tools are installed.
find_program(KELVANE_XVFB Xvfb)
find_program(KELVANE_XWININFO xwininfo)
find_program(KELVANE_XDOTOOL xdotool)
find_program(KELVANE_IMPORT import)
if(KELVANE_XVFB AND KELVANE_XWININFO AND KELVANE_XDOTOOL AND KELVANE_IMPORT)
  add_test(NAME xvfb_smoke
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/xvfb_smoke.sh ${KELVANE_GAME_DIR} ${CMAKE_BINARY_DIR}/xvfb-smoke)
  set_tests_properties(xvfb_smoke PROPERTIES TIMEOUT 180)
endif()
