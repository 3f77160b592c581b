// A game folder of a test's own, made from the built one by tests/support/game_copy.cmake:
// the data linked in, dat/save and the course folders its own, so records stay out of it.
#pragma once

#include <string>

#include "support/temp_folder.h"

// Makes (or makes anew) such a game folder at copy_dir. Fails the calling test when it cannot.
void make_game_copy(const std::string& copy_dir);

// One in a fresh temporary folder, removed with it.
class GameCopy {
 public:
  GameCopy();
  GameCopy(const GameCopy&) = delete;
  GameCopy& operator=(const GameCopy&) = delete;
  // The copy's game folder, without a trailing slash.
  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  TempFolder folder_;
  std::string path_;
};
