// The example courses as OTHER COURSE lists them: the catalogue built from the real crs folder
// of the game folder, files of a folder before its subfolders, folders in name order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/catalogue.h"
#include "course/course_data.h"
#include "data/game_data.h"

namespace {

TEST(ExampleCourseCatalogue, ListsTheExampleCoursesInFolderOrder) {
  game_data::InGameFolder here;
  course.catalogue = {};
  scan_courses();
  std::vector<std::string> listed;
  for (int32_t i = 0; i < course.catalogue.entry_count; ++i) {
    char path[PATH_BYTES];
    course_entry_path(i, path);
    listed.emplace_back(path);
  }
  const std::vector<std::string> expected = {
      "crs/marathon.kvcs",                // the top folder's own files first
      "crs/showcase/crossroads.kvcs",     // then each subfolder's files,
      "crs/showcase/layers.kvcs",
      "crs/showcase/puzzle/dig.kvcs",     // its own subfolders before the next folder
      "crs/time/sprint40.kvcs",
      "crs/time/ultra2min.kvcs",
  };
  EXPECT_EQ(listed, expected);
  // Every committed example course is listed (none hides in a folder the scan misses).
  std::vector<std::string> committed;
  for (const std::string& f : game_data::committed_text_files()) {
    if (f.rfind("crs/", 0) == 0 && f.size() > 5 && f.compare(f.size() - 5, 5, ".kvcs") == 0) committed.push_back(f);
  }
  EXPECT_EQ(committed.size(), listed.size());
}

}  // namespace
