# assetgen draws the game's images and makes its sounds at build time, into the game folder.
#
# Each side is one build step with its own sources and inputs: `assetgen images` reruns only
# when the image code or the manifest changes, `assetgen sounds` only when the sound code or
# its inputs change. The generator's own relinking does not rerun
# them (the command names the program through $<TARGET_FILE>, which orders the build without
# making the step depend on the file).
#
# A build configured with -DKELVANE_ASSETS_FROM=<another build's game folder> copies that
# build's generated files instead of generating them again; the sanitizer build of
# scripts/test.sh reuses the plain build's this way. The copy reruns when the other build's
# step has run again (its stamp, build/assetgen/SIDE.stamp beside that game folder).
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(assetgen PRIVATE PkgConfig::CAIRO)
target_compile_definitions(assetgen PRIVATE KELVANE_MANIFEST_PATH="${CMAKE_SOURCE_DIR}/assets/manifest.txt")
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(ESPEAK_NG REQUIRED IMPORTED_TARGET espeak-ng)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
target_link_libraries(assetgen PRIVATE PkgConfig::FLUIDSYNTH PkgConfig::ESPEAK_NG PkgConfig::OGG)
target_compile_definitions(assetgen PRIVATE KELVANE_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")

set(KELVANE_ASSETS_FROM "" CACHE PATH
    "A game folder whose generated assets this build copies instead of running assetgen")

# kelvane_asset_side(SIDE FOLDERS <folders under the game folder> DEPENDS <sources and inputs>)
function(kelvane_asset_side side)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPENDS" ${ARGN})
  set(stamp ${CMAKE_BINARY_DIR}/assetgen/${side}.stamp)
  if(KELVANE_ASSETS_FROM)
    set(from_stamp ${KELVANE_ASSETS_FROM}/../assetgen/${side}.stamp)
    if(NOT EXISTS ${from_stamp})
      message(FATAL_ERROR "KELVANE_ASSETS_FROM: ${from_stamp} is missing; build that game folder first")
    endif()
    set(copies)
    foreach(folder ${ARG_FOLDERS})
      list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_directory ${KELVANE_ASSETS_FROM}/${folder}
           ${KELVANE_GAME_DIR}/${folder})
    endforeach()
    add_custom_command(
      OUTPUT ${stamp}
      ${copies}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${from_stamp}
      COMMENT "Copying the generated ${side} from ${KELVANE_ASSETS_FROM}"
      VERBATIM)
  else()
    add_custom_command(
      OUTPUT ${stamp}
      # Leak reports are off for this build step: fontconfig keeps its caches until exit,
      # which a sanitizer build would otherwise report as a leak and fail the build on.
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:assetgen> ${side}
              ${KELVANE_GAME_DIR}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${ARG_DEPENDS}
      COMMENT "Generating the ${side} into ${KELVANE_GAME_DIR}"
      VERBATIM)
  endif()
  add_custom_target(game_${side} ALL DEPENDS ${stamp})
  add_dependencies(game_${side} assetgen)
  add_dependencies(kelvane game_${side})
  # The game folder target is defined after the tools; tie it to the assets once it exists,
  # so that everything needing the game folder (the tests too) finds the generated files.
  # (A deferred call reads its variables when it runs, so the target name is fixed now.)
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL add_dependencies game_folder game_${side})")
endfunction()

# The image side: every generator file except the sound side's (sound_*, music_*, voice_*),
# and the manifest. Images are drawn and written with cairo alone, so the kit is no input.
file(GLOB KELVANE_ASSETGEN_IMAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetgen/*.cpp
     ${CMAKE_SOURCE_DIR}/tools/assetgen/*.h)
list(FILTER KELVANE_ASSETGEN_IMAGE_SOURCES EXCLUDE REGEX "/(sound|music|voice)_[^/]*$")
kelvane_asset_side(images FOLDERS dat/img
                   DEPENDS ${KELVANE_ASSETGEN_IMAGE_SOURCES} ${CMAKE_SOURCE_DIR}/assets/manifest.txt)

# The sound side: the sound, music and voice sources, the manifest and the scores.
file(GLOB KELVANE_ASSETGEN_SOUND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetgen/sound_*
     ${CMAKE_SOURCE_DIR}/tools/assetgen/music_* ${CMAKE_SOURCE_DIR}/tools/assetgen/voice_*)
file(GLOB KELVANE_MUSIC_SCORES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/music/*.score)
kelvane_asset_side(sounds FOLDERS dat/se dat/voice dat/bgm
                   DEPENDS ${KELVANE_ASSETGEN_SOUND_SOURCES} ${KELVANE_MUSIC_SCORES}
                           ${CMAKE_SOURCE_DIR}/assets/manifest.txt)

# The sound checks in the tests use the generator's meter, decoder and score reader.
function(kelvane_sound_test_sources)
  if(TARGET kelvane_tests)
    foreach(file sound_pcm sound_loudness sound_ogg music_score music_arrange)
      target_sources(kelvane_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/assetgen/${file}.cpp)
    endforeach()
    target_include_directories(kelvane_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/assetgen)
    target_link_libraries(kelvane_tests PRIVATE PkgConfig::OGG)
  endif()
endfunction()
cmake_language(DEFER CALL kelvane_sound_test_sources)
