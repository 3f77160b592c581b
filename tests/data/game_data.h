// Helpers for the tests of the game's own data: where the committed text data lives and how
// the assembled game folder's copy of a file reads through the game's line reader.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "course/course_data.h"
#include "course/data_files.h"
#include "media/files.h"
#include "support/game_copy.h"

namespace game_data {

// Committed text data files (UTF-8 with LF), as paths relative to the repository, sorted:
// the built-in courses, the shape, rotation and initial-field files, and every file of the
// example course folder that the build converts.
inline std::vector<std::string> committed_text_files() {
  namespace fs = std::filesystem;
  const fs::path root = KELVANE_SOURCE_DIR;
  const std::vector<std::string> extensions = {".kvcs", ".shape", ".rotation", ".field"};
  std::vector<std::string> files;
  for (const char* top : {"dat", "crs"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = entry.path().extension().string();
      for (const std::string& wanted : extensions) {
        if (ext == wanted) files.push_back(fs::relative(entry.path(), root).generic_string());
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The lines of a game-folder file as the game reads them (CP932 bytes, CR LF removed).
inline std::vector<std::string> game_folder_lines(const std::string& relative) {
  std::vector<std::string> lines;
  const std::string path = std::string(KELVANE_GAME_DIR) + "/" + relative;
  const int32_t handle = file_open(path.c_str());
  if (handle == 0) return lines;
  char buffer[LINE_MAX_BYTES + 1];
  while (file_read_line(handle, buffer) >= 0) lines.emplace_back(buffer);
  file_close(handle);
  return lines;
}

// A shape set as the game's loader reads it: states[type][rotation] as 4 x 4 cell values,
// rows from the top; 112 lines of four numbers. Fails the calling test on a malformed line.
using ShapeGrid = std::array<std::array<int, 4>, 4>;
inline std::vector<std::vector<ShapeGrid>> read_shape_grids(const std::string& relative) {
  const std::vector<std::string> lines = game_folder_lines(relative);
  EXPECT_EQ(lines.size(), 112u) << relative;
  std::vector<std::vector<ShapeGrid>> states(7, std::vector<ShapeGrid>(4));
  for (size_t i = 0; i < lines.size() && i < 112; ++i) {
    std::array<int, 4>& row = states[i / 16][(i / 4) % 4][i % 4];
    EXPECT_EQ(std::sscanf(lines[i].c_str(), "%d %d %d %d", &row[0], &row[1], &row[2], &row[3]), 4)
        << relative << " line " << i;
  }
  return states;
}

// Kick tests of a rotation file: kicks[line] as (x, y) pairs, at most sixteen per line.
inline std::vector<std::vector<std::pair<int, int>>> read_rotation_tests(const std::string& relative) {
  const std::vector<std::string> lines = game_folder_lines(relative);
  EXPECT_EQ(lines.size(), 56u) << relative;
  std::vector<std::vector<std::pair<int, int>>> kicks;
  for (const std::string& line : lines) {
    std::vector<std::pair<int, int>> tests;
    const char* p = line.c_str();
    int x = 0, y = 0, used = 0;
    while (tests.size() < 16 && std::sscanf(p, " %d,%d%n", &x, &y, &used) == 2) {
      tests.emplace_back(x, y);
      p += used;
    }
    EXPECT_EQ(std::string(p).find_first_not_of(' '), std::string::npos) << relative << ": unread text in: " << line;
    kicks.push_back(tests);
  }
  return kicks;
}

// Both shipped shape and rotation sets read into the course by the game's own loaders, as a
// game start does for the default course's paths: 0 modern, 1 arcade. Call it from the game
// folder.
inline void install_shipped_sets() {
  EXPECT_EQ(load_shape_file("dat/shape/modern.shape", 0), 0);
  EXPECT_EQ(load_rotation_file("dat/shape/modern.rotation", 0), 0);
  EXPECT_EQ(load_shape_file("dat/shape/arcade.shape", 1), 0);
  EXPECT_EQ(load_rotation_file("dat/shape/arcade.rotation", 1), 0);
}

// Runs a test body in a copy of the game folder as the working folder, as the game runs, so
// the records and settings the body writes never reach the real one; the old working folder
// comes back afterwards.
class InGameFolder {
 public:
  InGameFolder() {
    char* cwd = getcwd(nullptr, 0);
    saved_ = cwd != nullptr ? cwd : ".";
    free(cwd);
    EXPECT_EQ(chdir(copy_.path().c_str()), 0);
  }
  ~InGameFolder() { EXPECT_EQ(chdir(saved_.c_str()), 0); }
  InGameFolder(const InGameFolder&) = delete;
  InGameFolder& operator=(const InGameFolder&) = delete;

 private:
  GameCopy copy_;
  std::string saved_;
};

}  // namespace game_data
