# The game's own message box in the real game under a virtual X server: its picture on screen,
# closed by Return, Escape, a click or SIGTERM, the damaged file untouched; a damaged course
# record's box over the game window. Runs only where the X tools are installed.
find_program(KELVANE_XVFB Xvfb)
find_program(KELVANE_XWININFO xwininfo)
find_program(KELVANE_XDOTOOL xdotool)
find_program(KELVANE_XPROP xprop)
find_program(KELVANE_IMPORT import)
find_program(KELVANE_COMPARE compare)
if(KELVANE_XVFB AND KELVANE_XWININFO AND KELVANE_XDOTOOL AND KELVANE_XPROP AND KELVANE_IMPORT AND KELVANE_COMPARE)
  add_test(NAME xvfb_message_box
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/xvfb_message_box.sh ${KELVANE_GAME_DIR}
                   ${CMAKE_BINARY_DIR}/xvfb-message-box ${CMAKE_SOURCE_DIR}/tests/golden/message_box.png)
  set_tests_properties(xvfb_message_box PROPERTIES TIMEOUT 300)
endif()
