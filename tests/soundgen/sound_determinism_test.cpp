// The sound generator makes the same bytes every time: two runs of a few jobs of each kind
// (a music track, both effect sets, the voices), each spread over the worker threads, are
// compared file by file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SoundGenerator, TwoRunsWriteIdenticalFiles) {
  TempFolder first, second;
  const std::string command = std::string(KELVANE_TOOL_DIR) + "/assetgen sounds ";
  const std::string jobs = " red_line set00 set01 voices > /dev/null";
  ASSERT_EQ(std::system((command + first.path() + jobs).c_str()), 0);
  ASSERT_EQ(std::system((command + second.path() + jobs).c_str()), 0);
  int32_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(first.path())) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), first.path());
    const fs::path other = fs::path(second.path()) / relative;
    ASSERT_TRUE(fs::exists(other)) << relative;
    EXPECT_TRUE(contents(entry.path()) == contents(other)) << relative << " differs between runs";
    ++files;
  }
  // 46 effects and info.txt per set, 13 voices, one track.
  EXPECT_EQ(files, 2 * 47 + 13 + 1);
}
}  // namespace
