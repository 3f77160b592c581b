// The asset generator is deterministic: a fresh run writes exactly the files the build's run
// wrote into the game folder, byte for byte, and nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every file under root/dat/img, relative to root.
std::set<std::string> image_files(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root / "dat/img"))
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
  return files;
}

TEST(Assetgen, ASecondRunWritesByteIdenticalImages) {
  TempFolder fresh;
  const std::string command = std::string(KELVANE_TOOL_DIR) + "/assetgen images " + fresh.path() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::set<std::string> built = image_files(KELVANE_GAME_DIR), again = image_files(fresh.path());
  ASSERT_GT(built.size(), 100U);
  EXPECT_EQ(again, built);
  for (const std::string& file : built) {
    EXPECT_EQ(bytes_of(fs::path(fresh.path()) / file) == bytes_of(fs::path(KELVANE_GAME_DIR) / file), true)
        << file << " differs between two runs";
  }
}

TEST(Assetgen, RefusesAnUnknownSubcommand) {
  TempFolder fresh;
  const std::string command =
      std::string(KELVANE_TOOL_DIR) + "/assetgen pictures " + fresh.path() + " > /dev/null 2>&1";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_FALSE(fs::exists(fresh.path() + "/dat"));
}

}  // namespace
