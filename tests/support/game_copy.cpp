// A game folder of a test's own, made from the built one by the same script the script-level
// tests use, so there is one definition of what such a copy holds.
#include "support/game_copy.h"

#include <gtest/gtest.h>

#include <cstdlib>  // system

void make_game_copy(const std::string& copy_dir) {
  const std::string command = std::string("'") + KELVANE_CMAKE_COMMAND + "' -DGAME_DIR='" + KELVANE_GAME_DIR +
                              "' -DCOPY_DIR='" + copy_dir + "' -P '" + KELVANE_SOURCE_DIR +
                              "/tests/support/game_copy.cmake'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

GameCopy::GameCopy() : path_(folder_.path() + "/game") { make_game_copy(path_); }
