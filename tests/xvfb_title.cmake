# The real game under a virtual X server, played from the title with key presses: SPEED ROAD
# started, paused and resumed, played to the end, back at the title, and the game quit from
# the title menu. Runs only where the X tools are installed.
find_program(KELVANE_XVFB Xvfb)
find_program(KELVANE_XWININFO xwininfo)
find_program(KELVANE_XDOTOOL xdotool)
find_program(KELVANE_IMPORT import)
if(KELVANE_XVFB AND KELVANE_XWININFO AND KELVANE_XDOTOOL AND KELVANE_IMPORT)
  add_test(NAME xvfb_title
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/xvfb_title.sh ${KELVANE_GAME_DIR} ${CMAKE_BINARY_DIR}/xvfb-title)
  set_tests_properties(xvfb_title PROPERTIES TIMEOUT 240)
endif()
