// A game folder of a test's own, made from the built one by tests/support/game_copy.cmake:
// the data linked in, dat/save and the course folders its own, so records stay out of it.
#pragma once

#include <string>

#include "support/temp_folder.h"

class GameCopy {
 public:
  // Makes the copy in a fresh temporary folder; fails the calling test when it cannot.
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
