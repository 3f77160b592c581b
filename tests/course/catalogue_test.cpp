// The course catalogue: discovery order (files, then subfolders depth first), folders named
// like courses, the entry and text limits, and copying entries out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "course/catalogue.h"
#include "course/course_data.h"
#include "support/temp_folder.h"

namespace {

std::vector<std::string> entries() {
  std::vector<std::string> out;
  char path[PATH_BYTES];
  for (int32_t i = 0; i < course.catalogue.entry_count; ++i) {
    course_entry_path(i, path);
    out.emplace_back(path);
  }
  return out;
}

void empty_catalogue() { std::memset(&course.catalogue, 0, sizeof course.catalogue); }

TEST(Catalogue, ListsFilesBeforeSubfoldersDepthFirst) {
  TempFolder t;
  for (const char* name : {"crs/b.kvcs", "crs/a.kvcs", "crs/notes.txt", "crs/sub/c.kvcs", "crs/sub/deep/d.kvcs",
                           "crs/sub/e.kvcs", "crs/zed/f.kvcs", "crs/odd.kvcs/g.kvcs"}) {
    t.write(name, "#TITLE\r\nx\r\n");
  }
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(t.path().c_str()), 0);
  empty_catalogue();
  scan_courses();
  std::vector<std::string> found = entries();
  ASSERT_EQ(chdir(here), 0);
  // A folder named like a course is no course, but its own courses are found.
  const std::vector<std::string> expected = {"crs/a.kvcs",          "crs/b.kvcs",          "crs/odd.kvcs/g.kvcs",
                                             "crs/sub/c.kvcs",      "crs/sub/e.kvcs",      "crs/sub/deep/d.kvcs",
                                             "crs/zed/f.kvcs"};
  EXPECT_EQ(found, expected);
  // Entries are packed as "\n" + path; the last ends at the zero and still comes out whole.
  EXPECT_EQ(course.catalogue.text[0], '\n');
  EXPECT_EQ(std::string(course.catalogue.text).size(), static_cast<size_t>(course.catalogue.scan_position));
  char out[PATH_BYTES] = "junk";
  course_entry_path(7, out);
  EXPECT_STREQ(out, "");
  course_entry_path(-1, out);
  EXPECT_STREQ(out, "");
}

TEST(Catalogue, TheExtensionMatchesInAnyCaseAndDotNamesStayHidden) {
  TempFolder t;
  for (const char* name : {"crs/lower.kvcs", "crs/UPPER.KVCS", "crs/Mixed.Kvcs", "crs/sub/DEEP.kVcS",
                           "crs/.hidden.kvcs", "crs/.dotfolder/inside.kvcs", "crs/short.kvc", "crs/long.kvcsx",
                           "crs/kvcs"}) {
    t.write(name, "#TITLE\r\nx\r\n");
  }
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(t.path().c_str()), 0);
  empty_catalogue();
  scan_courses();
  std::vector<std::string> found = entries();
  ASSERT_EQ(chdir(here), 0);
  // Names keep their own case; byte order puts capitals first.
  const std::vector<std::string> expected = {"crs/Mixed.Kvcs", "crs/UPPER.KVCS", "crs/lower.kvcs",
                                             "crs/sub/DEEP.kVcS"};
  EXPECT_EQ(found, expected);
}

TEST(Catalogue, AMissingFolderAddsNothing) {
  empty_catalogue();
  add_course_files("/nonexistent-folder-of-courses");
  add_course_folders("/nonexistent-folder-of-courses");
  EXPECT_EQ(course.catalogue.entry_count, 0);
}

TEST(Catalogue, KeepsToTheEntryAndTextLimits) {
  struct Case {
    const char* name;
    int32_t files;
    int32_t name_bytes;  // length of each file's name
    int32_t listed;
  } cases[] = {{"1023 entries at most", 1030, 10, 1023}, {"32767 bytes of text at most", 200, 200, -1}};
  for (const Case& c : cases) {
    TempFolder t;
    for (int32_t i = 0; i < c.files; ++i) {
      std::string number = std::to_string(10000 + i);
      std::string name = number + std::string(c.name_bytes - number.size() - 5, 'n') + ".kvcs";
      t.write("c/" + name, "");
    }
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(t.path().c_str()), 0);
    empty_catalogue();
    add_course_files("c");
    std::vector<std::string> found = entries();
    ASSERT_EQ(chdir(here), 0);
    size_t text_bytes = std::strlen(course.catalogue.text);
    EXPECT_LE(text_bytes + 1, 32767u) << c.name;
    if (c.listed >= 0) {
      EXPECT_EQ(course.catalogue.entry_count, c.listed) << c.name;
    } else {
      // Each entry takes 1 + folder + 1 + name bytes; as many as fit, and no more.
      size_t entry = 1 + 1 + 1 + c.name_bytes;
      EXPECT_EQ(course.catalogue.entry_count, static_cast<int32_t>(32766 / entry)) << c.name;
    }
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.back().substr(0, 2), "c/") << c.name;
    EXPECT_EQ(found.back().size(), 2u + c.name_bytes) << c.name;
  }
}

}  // namespace
