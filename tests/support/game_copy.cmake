# A game folder of a test's own, made from the built one, so that nothing a test run writes
# (records, settings, key files, screenshots) lands in the tester's game folder: the data is
# linked in, and the folders the game writes into (dat/save, and crs, where a course's record
# is written beside it) are the copy's own, without the records of earlier runs. The program
# is not part of it: a test that starts the game copies it in (the game finds its folder
# through its own path, so a link would run it in the real folder).
#   cmake -DGAME_DIR=<built game folder> -DCOPY_DIR=<folder to make> -P game_copy.cmake
# or include() it and call make_game_copy(<built game folder> <folder to make>).
function(make_game_copy game_dir copy_dir)
  file(REMOVE_RECURSE ${copy_dir})
  file(MAKE_DIRECTORY ${copy_dir}/dat/save)
  file(GLOB data LIST_DIRECTORIES true RELATIVE ${game_dir}/dat ${game_dir}/dat/*)
  foreach(entry ${data})
    if(NOT entry STREQUAL "save")
      file(CREATE_LINK ${game_dir}/dat/${entry} ${copy_dir}/dat/${entry} SYMBOLIC)
    endif()
  endforeach()
  file(GLOB_RECURSE courses LIST_DIRECTORIES false RELATIVE ${game_dir}/crs ${game_dir}/crs/*)
  foreach(entry ${courses})
    if(NOT entry MATCHES "\\.save")
      get_filename_component(folder ${copy_dir}/crs/${entry} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${game_dir}/crs/${entry} ${copy_dir}/crs/${entry} SYMBOLIC)
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED GAME_DIR OR NOT DEFINED COPY_DIR)
    message(FATAL_ERROR "usage: cmake -DGAME_DIR=<game folder> -DCOPY_DIR=<copy> -P game_copy.cmake")
  endif()
  make_game_copy(${GAME_DIR} ${COPY_DIR})
endif()
