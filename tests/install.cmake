# Installing into a temporary prefix and playing from it as a desktop user would: the desktop
# entry validates, the installed program runs under Xvfb from the player's own folder and
# writes nothing inside the prefix. Runs only where the X tools are installed.
find_program(KELVANE_XVFB Xvfb)
find_program(KELVANE_XWININFO xwininfo)
find_program(KELVANE_IDENTIFY identify)
find_program(KELVANE_XDOTOOL xdotool)
if(KELVANE_XVFB AND KELVANE_XWININFO AND KELVANE_IDENTIFY AND KELVANE_XDOTOOL)
  add_test(NAME install_and_play
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/install-test)
  set_tests_properties(install_and_play PROPERTIES TIMEOUT 180)
endif()
