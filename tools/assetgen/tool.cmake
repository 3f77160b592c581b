# assetgen runs at build time and writes the generated images into the game folder; the game
# and the game folder target depend on it.
set(KELVANE_GENERATED_ASSETS ${KELVANE_GAME_DIR}/dat/img/loading.png)
file(GLOB KELVANE_ASSETGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetgen/*.cpp
     ${CMAKE_SOURCE_DIR}/tools/assetgen/*.h)
add_custom_command(
  OUTPUT ${KELVANE_GENERATED_ASSETS}
  # Leak reports are off for this build step: fontconfig keeps its caches until exit, which a
  # sanitizer build would otherwise report as a leak and fail the build on.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:assetgen> ${KELVANE_GAME_DIR}
  DEPENDS assetgen ${KELVANE_ASSETGEN_SOURCES}
  COMMENT "Generating images into ${KELVANE_GAME_DIR}"
  VERBATIM)
add_custom_target(game_assets ALL DEPENDS ${KELVANE_GENERATED_ASSETS})
add_dependencies(kelvane game_assets)
# The game folder target is defined after the tools; tie it to the assets once it exists, so
# that everything needing the game folder (the tests too) finds the generated images.
cmake_language(DEFER CALL add_dependencies game_folder game_assets)
