# The CPU benchmark's two helpers beside its script (tests/bench/cpu/cpu_bench.sh): the bare
# SDL2 reference program and the first-picture probe.
find_package(X11)
if(X11_FOUND)
  add_executable(sdl_reference ${CMAKE_SOURCE_DIR}/tests/bench/cpu/sdl_reference.cpp)
  target_link_libraries(sdl_reference PRIVATE PkgConfig::SDL2)
  add_executable(first_picture ${CMAKE_SOURCE_DIR}/tests/bench/cpu/first_picture.cpp)
  target_link_libraries(first_picture PRIVATE X11::X11)
  set_target_properties(sdl_reference first_picture PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KELVANE_TOOL_DIR})
endif()
