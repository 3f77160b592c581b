# Plays one shipped course with the simulator's bot over a few seeds and checks how far it
# got. Run by ctest (see tests/data_bot_runs.cmake):
#   cmake -DSIM=<kelvane-sim> -DGAME_DIR=<game folder> -DWORK=<folder for the run's own copy>
#         -DCOURSE=<path in the game folder> -DSEEDS=1,2,3 -DFRAMES=<budget>
#         [-DWANT_RESULT=clear] [-DWANT_LEVEL=<0-based level>] -P bot_run.cmake
# The runs play in a copy of the game folder made in WORK, so their records stay out of the
# tester's game folder. Every run must end normally with a result line; WANT_RESULT asks for
# that result and WANT_LEVEL for at least that level reached, in every seed.
include(${CMAKE_CURRENT_LIST_DIR}/../support/game_copy.cmake)
make_game_copy(${GAME_DIR} ${WORK})
string(REPLACE "," ";" seed_list "${SEEDS}")
foreach(seed ${seed_list})
  execute_process(
    COMMAND ${SIM} --game-dir ${WORK} --course ${WORK}/${COURSE} --bot --seed ${seed} --frames ${FRAMES}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${COURSE} seed ${seed}: the simulator failed (${status}): ${errors}")
  endif()
  string(STRIP "${output}" output)
  string(REGEX REPLACE ".*\n" "" last "${output}")
  if(NOT last MATCHES "\"result\":\"([a-z]+)\"")
    message(FATAL_ERROR "${COURSE} seed ${seed}: no result in the last line: ${last}")
  endif()
  set(result ${CMAKE_MATCH_1})
  string(REGEX MATCH "\"level\":([0-9]+)" unused "${last}")
  set(level ${CMAKE_MATCH_1})
  string(REGEX MATCH "\"t_line\":([0-9]+)" unused "${last}")
  set(lines ${CMAKE_MATCH_1})
  message(STATUS "${COURSE} seed ${seed}: level ${level}, ${lines} lines, ${result}")
  if(DEFINED WANT_RESULT AND NOT result STREQUAL WANT_RESULT)
    message(FATAL_ERROR "${COURSE} seed ${seed}: ended '${result}', wanted '${WANT_RESULT}'")
  endif()
  if(DEFINED WANT_LEVEL AND level LESS WANT_LEVEL)
    message(FATAL_ERROR "${COURSE} seed ${seed}: reached level ${level}, wanted ${WANT_LEVEL}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
