# Copies the committed game data (dat/, crs/) into the game folder beside the executable
# and makes the folders the game writes into but never creates itself (dat/save).
file(MAKE_DIRECTORY ${GAME_DIR})
foreach(sub dat crs)
  if(EXISTS ${SOURCE_DIR}/${sub})
    file(COPY ${SOURCE_DIR}/${sub} DESTINATION ${GAME_DIR})
  endif()
endforeach()
file(MAKE_DIRECTORY ${GAME_DIR}/dat/save)
