// The line reader's rules (CR LF only, 255-byte cut, CP932 pairs kept whole, tell/seek),
// atomic replacement and the sorted directory listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "media/files.h"
#include "support/temp_folder.h"

namespace {

// Reads every line until file_eof reports the end. An empty file therefore yields no lines, and a
// file ending in CR LF yields no trailing empty line. Each returned count must equal the
// NUL-terminated length of what landed in buf.
std::vector<std::string> read_all_lines(const std::string& path) {
  std::vector<std::string> lines;
  int32_t h = file_open(path.c_str());
  // EXPECT rather than ASSERT, because gtest's fatal ASSERT macros cannot be used in a function
  // that returns a value.
  EXPECT_NE(h, 0);
  // Room for the longest line the cases below allow, 255 bytes, plus the terminating NUL.
  char buf[LINE_MAX_BYTES + 1];
  while (!file_eof(h)) {
    int32_t n = file_read_line(h, buf);
    // The count excludes the CR LF, so it matches the string length only if the reader strips the
    // terminator and NUL-terminates the line.
    EXPECT_EQ(n, static_cast<int32_t>(std::string(buf).size()));
    lines.emplace_back(buf);
  }
  file_close(h);
  return lines;
}

// One table row: a label for SCOPED_TRACE, the raw file bytes, and the lines expected in order.
struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// Traces: 256 'a' and CR LF give 255 'a' then "a", because the 256th byte opens a new line. 255
// 'a' and CR LF give one line, because a CR LF right after a full line still ends it. A pair
// starting at offset 254 would need byte 256, so it moves whole to the next line.
TEST(LineReader, SplitsLinesByTheGameRules) {
  const std::string sjis_a = "\x82\xa0";  // one double-byte character
  const std::vector<LineCase> cases = {
      {"crlf", "ab\r\ncd\r\n", {"ab", "cd"}},
      {"last line without terminator", "ab\r\ncd", {"ab", "cd"}},
      {"lone lf is an ordinary byte", "ab\ncd\r\n", {"ab\ncd"}},
      {"lone cr is an ordinary byte", "a\rb\r\n", {"a\rb"}},
      {"empty lines count", "\r\n\r\nx", {"", "", "x"}},
      {"empty file has no lines", "", {}},
      {"255 bytes fit", std::string(255, 'a') + "\r\nb", {std::string(255, 'a'), "b"}},
      {"256th byte starts the next line", std::string(256, 'a') + "\r\n", {std::string(255, 'a'), "a"}},
      {"a full line still ends at its crlf", std::string(255, 'a') + "\r\n", {std::string(255, 'a')}},
      {"a lone cr after a full line starts the next", std::string(255, 'a') + "\rb", {std::string(255, 'a'), "\rb"}},
      {"pair at 254..255 moves whole to the next line", std::string(254, 'a') + sjis_a + "b\r\n",
       {std::string(254, 'a'), sjis_a + "b"}},
      {"pair at 253..254 fits", std::string(253, 'a') + sjis_a + "b\r\n",
       {std::string(253, 'a') + sjis_a, "b"}},
      {"trail byte 0x5c is not a separator", "\x95\x5c\r\nx", {"\x95\x5c", "x"}},
  };
  // A fresh TempFolder per case, so no file from an earlier case can be read by a later one.
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    EXPECT_EQ(read_all_lines(dir.write("f.txt", c.bytes)), c.lines);
  }
}

// 60 × 7 = 420 bytes and no CR LF, so the whole file is one logical line cut at 255, leaving 420 −
// 255 = 165 bytes.
TEST(LineReader, LfOnlyFileReadsAsLongLines) {
  TempFolder dir;
  std::string text;
  for (int i = 0; i < 60; ++i) text += "#TITLE\n";  // 420 bytes, no CR LF at all
  std::vector<std::string> lines = read_all_lines(dir.write("lf.kvcs", text));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 255u);
  EXPECT_EQ(lines[1].size(), 165u);
}

// "one\r\n" is 5 bytes, so the offset after the first line sits just past its CR LF.
TEST(LineReader, TellAndSeekByByteOffset) {
  TempFolder dir;
  int32_t h = file_open(dir.write("f.txt", "one\r\ntwo\r\nthree").c_str());
  char buf[LINE_MAX_BYTES + 1];
  ASSERT_EQ(file_read_line(h, buf), 3);
  int32_t after_one = file_tell(h);
  EXPECT_EQ(after_one, 5);
  file_read_line(h, buf);
  file_read_line(h, buf);
  EXPECT_STREQ(buf, "three");
  EXPECT_EQ(file_eof(h), 1);
  // Reading past the last line fails with -1 rather than returning an empty line.
  EXPECT_EQ(file_read_line(h, buf), -1);
  // A successful seek returns 0 and clears end-of-file, so the next read gives "two" again.
  EXPECT_EQ(file_seek(h, after_one), 0);
  EXPECT_EQ(file_eof(h), 0);
  file_read_line(h, buf);
  EXPECT_STREQ(buf, "two");
  file_close(h);
}

TEST(LineReader, BadHandlesAndMissingFilesAreHarmless) {
  // buf starts as "junk" so the test can show that a failed read empties it.
  char buf[LINE_MAX_BYTES + 1] = "junk";
  EXPECT_EQ(file_open("/nonexistent/kelvane/file"), 0);
  EXPECT_EQ(file_read_line(0, buf), -1);
  EXPECT_STREQ(buf, "");
  // Bad handles, whether zero, negative, just past FILE_READER_SLOTS or far beyond it, get -1 or
  // end-of-file, and closing them does nothing.
  EXPECT_EQ(file_eof(99), 1);
  EXPECT_EQ(file_tell(-3), -1);
  EXPECT_EQ(file_seek(FILE_READER_SLOTS + 1, 0), -1);
  file_close(0);
  file_close(12345);
  TempFolder dir;
  EXPECT_EQ(file_open(dir.path().c_str()), 0);  // a folder is not a text file
}

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporaries) {
  TempFolder dir;
  // The old content is longer than the new one, so any leftover tail would show in the read-back.
  std::string path = dir.write("save.bin", "old content that is longer");
  ASSERT_EQ(file_write_atomic(path.c_str(), "new", 3), 1);
  EXPECT_EQ(dir.read("save.bin"), "new");
  // The empty visitor only lets list_directory count entries; a count of 1 means nothing but
  // save.bin is left in the folder.
  int32_t count = list_directory(dir.path().c_str(), "*", [](const char*, int32_t, void*) {}, nullptr);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(file_write_atomic(dir.file("missing/save.bin").c_str(), "x", 1), -1);
  char bytes[8] = {'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k'};
  // file_read_bytes returns the 3 bytes the file holds, although 8 were asked for.
  EXPECT_EQ(file_read_bytes(path.c_str(), bytes, 8), 3);
  EXPECT_EQ(std::string(bytes, 8), "newkkkkk");  // bytes past the file's end are untouched
  EXPECT_EQ(file_read_bytes(dir.file("none").c_str(), bytes, 8), -1);
}

// Three rounds of the same failures print one line per path, and the empty name prints none. A
// success on a path re-arms its report, so the next failure there is printed again.
TEST(Files, AFailedWriteIsReportedOnceWithItsPathAndReason) {
  TempFolder dir;
  const std::string missing = dir.file("gone/system.save");
  const std::string folder = dir.file("system.save");
  // A non-empty folder sits at the file's path, so the write fails with "Is a directory".
  std::filesystem::create_directories(folder + "/x");  // a folder where the file should be
  testing::internal::CaptureStderr();
  for (int32_t attempt = 0; attempt < 3; ++attempt) {
    EXPECT_EQ(file_write_atomic(missing.c_str(), "s", 1), -1);
    EXPECT_EQ(file_write_atomic(folder.c_str(), "s", 1), -1);
    EXPECT_EQ(file_write_atomic("", "s", 1), -1);  // no name: nothing to write or to report
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kelvane: cannot save " + missing + ": No such file or directory\n"
            "kelvane: cannot save " + folder + ": Is a directory\n");
  // Only the system.save folder remains: "gone" does not exist and no partial file was left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporaries
  // Once the file can be written again, a later failure is news again.
  std::filesystem::create_directory(dir.file("gone"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(file_write_atomic(missing.c_str(), "s", 1), 1);
  std::filesystem::remove_all(dir.file("gone"));
  EXPECT_EQ(file_write_atomic(missing.c_str(), "s", 1), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "kelvane: cannot save " + missing + ": No such file or directory\n");
}

// Only regular files named <name>.<six letters or digits>.partial, in the same folder as <name>,
// are removed; each kept case breaks exactly one of these conditions.
TEST(Files, OnlyTheLeftoversOfInterruptedWritesAreRemoved) {
  TempFolder dir;
  struct Case {
    const char* name;
    bool removed;
  };
  const Case cases[] = {
      {"system.save.a1B2c3.partial", true},
      {"system.save.ZZZZZZ.partial", true},
      {"system.save", false},
      {"system.save.backup", false},          // six letters, but no mark of ours
      {"system.save.a1B2c.partial", false},   // five
      {"system.save.a1B2c3d.partial", false}, // seven
      {"system.save.a1-2c3.partial", false},  // not made by the name maker
      {"system.save.a1B2c3.partial.txt", false},
      {"other.save.a1B2c3.partial", false},   // another file's
      {"xsystem.save.a1B2c3.partial", false},
  };
  for (const Case& c : cases) dir.write(c.name, "x");
  dir.write("system.save.q9Q9q9.partial/inside", "a folder is never removed");
  remove_partial_writes(dir.file("system.save").c_str());
  for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(dir.file(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::exists(dir.file("system.save.q9Q9q9.partial/inside")));
  // A file named without a folder is looked for in the working folder; a missing folder is fine.
  remove_partial_writes("no-such-folder/system.save");
  // A null name must return without harm.
  remove_partial_writes(nullptr);
}

// make_folder gives 1 when it creates the folder, 0 when it already exists, and -1 when a file is
// in the way.
TEST(Files, FoldersAndSortedListing) {
  TempFolder dir;
  dir.write("b.kvcs", "");
  dir.write("a.kvcs", "");
  dir.write("c.txt", "");
  dir.write("sub.kvcs/x", "");  // a folder named like a course
  EXPECT_EQ(make_folder(dir.file("new").c_str()), 1);
  EXPECT_EQ(make_folder(dir.file("new").c_str()), 0);
  EXPECT_EQ(make_folder(dir.file("a.kvcs").c_str()), -1);
  EXPECT_EQ(path_is_folder(dir.file("new").c_str()), 1);
  EXPECT_EQ(path_is_folder(dir.file("a.kvcs").c_str()), 0);
  EXPECT_EQ(path_exists(dir.file("a.kvcs").c_str()), 1);
  EXPECT_EQ(path_exists(dir.file("zz").c_str()), 0);

  std::vector<std::pair<std::string, int32_t>> seen;
  // The visitor captures nothing and reaches the vector through ctx.
  auto visit = [](const char* name, int32_t is_folder, void* ctx) {
    static_cast<std::vector<std::pair<std::string, int32_t>>*>(ctx)->emplace_back(name, is_folder);
  };
  EXPECT_EQ(list_directory(dir.path().c_str(), "*.kvcs", visit, &seen), 3);
  // a.kvcs comes before b.kvcs although it was written second, which shows the sort. c.txt fails
  // the pattern, and sub.kvcs is listed with its folder flag 1.
  std::vector<std::pair<std::string, int32_t>> expected = {{"a.kvcs", 0}, {"b.kvcs", 0}, {"sub.kvcs", 1}};
  EXPECT_EQ(seen, expected);
  // A missing folder gives -1.
  EXPECT_EQ(list_directory(dir.file("none").c_str(), "*", visit, &seen), -1);
}

}  // namespace
