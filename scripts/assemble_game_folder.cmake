# Copies the committed game data (dat/, crs/) into the game folder beside the executable,
# converting the text data files from their committed form into the form the game reads.
#
# The game reads its text files (courses, shape, rotation and initial-field files) as
# Shift-JIS (code page 932) with CR LF line ends. We keep them in the repository as UTF-8 with
# LF so they stay readable and diffable; this step converts each one: line ends become CR LF
# (a CR LF already there is kept as one CR LF), then the text is converted with iconv. A file
# that holds a character CP932 cannot represent stops the build with the file's name.
# Every other file is copied byte for byte. The folders the game writes into but never
# creates itself (dat/save) are made here too.
#
# Run as: cmake -DSOURCE_DIR=<repo> -DGAME_DIR=<game folder> -P assemble_game_folder.cmake

set(text_data_globs
  dat/archive/*.kvcs
  dat/shape/*.shape
  dat/shape/*.rotation
  dat/shape/*.field
  crs/*.kvcs
  crs/*.field)

find_program(ICONV_PROGRAM iconv)
if(NOT ICONV_PROGRAM)
  message(FATAL_ERROR "iconv is needed to convert the game's text data to CP932")
endif()

file(MAKE_DIRECTORY ${GAME_DIR})
foreach(sub dat crs)
  if(EXISTS ${SOURCE_DIR}/${sub})
    file(COPY ${SOURCE_DIR}/${sub} DESTINATION ${GAME_DIR}
         PATTERN "*.kvcs" EXCLUDE
         PATTERN "*.shape" EXCLUDE
         PATTERN "*.rotation" EXCLUDE
         PATTERN "*.field" EXCLUDE)
  endif()
endforeach()
file(MAKE_DIRECTORY ${GAME_DIR}/dat/save)

set(work_file ${GAME_DIR}/.text_data_conversion.tmp)
foreach(pattern ${text_data_globs})
  get_filename_component(top ${pattern} DIRECTORY)
  get_filename_component(name_pattern ${pattern} NAME)
  # crs/ courses may sit in subfolders at any depth; dat/ files sit directly in their folder.
  if(top STREQUAL "crs")
    file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/crs/${name_pattern})
  else()
    file(GLOB sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${pattern})
  endif()
  foreach(relative ${sources})
    file(READ ${SOURCE_DIR}/${relative} content)
    string(REPLACE "\r\n" "\n" content "${content}")
    string(REPLACE "\n" "\r\n" content "${content}")
    file(WRITE ${work_file} "${content}")
    get_filename_component(target_dir ${GAME_DIR}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${target_dir})
    execute_process(
      COMMAND ${ICONV_PROGRAM} -f UTF-8 -t CP932 ${work_file}
      OUTPUT_FILE ${GAME_DIR}/${relative}
      ERROR_VARIABLE iconv_error
      RESULT_VARIABLE iconv_result)
    if(NOT iconv_result EQUAL 0)
      file(REMOVE ${GAME_DIR}/${relative})
      message(FATAL_ERROR "${relative} cannot be converted to CP932: ${iconv_error}")
    endif()
  endforeach()
endforeach()
file(REMOVE ${work_file})
