# The shipped courses played by the simulator's bot (script-level tests; see
# tests/data/bot_run.cmake): every built-in and example course runs without a failure from
# level 1, and the bot clears the first grade test, the 40-line sprint and the marathon's first
# five levels on three seeds. Registered once the simulator has its bot.
# Each test plays in its own copy of the game folder under test-games/.
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/kelvane-sim/bot.cpp)
  set(bot_run ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:kelvane-sim> -DGAME_DIR=${KELVANE_GAME_DIR})
  set(bot_script -P ${CMAKE_SOURCE_DIR}/tests/data/bot_run.cmake)
  set(bot_work ${CMAKE_BINARY_DIR}/test-games/bot)
  add_test(NAME ShippedCoursesWithBot.FirstGradeTestIsPassed
           COMMAND ${bot_run} -DWORK=${bot_work}-grade -DCOURSE=dat/archive/grade_00.kvcs -DSEEDS=1,2,3
                   -DFRAMES=100000 -DWANT_RESULT=clear ${bot_script})
  add_test(NAME ShippedCoursesWithBot.SprintEndsAsAClear
           COMMAND ${bot_run} -DWORK=${bot_work}-sprint -DCOURSE=crs/time/sprint40.kvcs -DSEEDS=1,2,3
                   -DFRAMES=100000 -DWANT_RESULT=clear ${bot_script})
  add_test(NAME ShippedCoursesWithBot.MarathonsFirstFiveLevelsAreCleared
           COMMAND ${bot_run} -DWORK=${bot_work}-marathon -DCOURSE=crs/marathon.kvcs -DSEEDS=1,2,3
                   -DFRAMES=100000 -DWANT_LEVEL=5 ${bot_script})
  file(GLOB_RECURSE shipped_courses RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/dat/archive/*.kvcs ${CMAKE_SOURCE_DIR}/crs/*.kvcs)
  list(REMOVE_ITEM shipped_courses dat/archive/default.kvcs)
  foreach(course ${shipped_courses})
    string(MAKE_C_IDENTIFIER ${course} work_name)
    add_test(NAME "ShippedCoursesWithBot.Runs:${course}"
             COMMAND ${bot_run} -DWORK=${bot_work}-${work_name} -DCOURSE=${course} -DSEEDS=1 -DFRAMES=40000
                     ${bot_script})
  endforeach()
endif()
