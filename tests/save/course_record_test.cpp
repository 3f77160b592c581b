// Course record files: creation with defaults, damaged and short files kept aside for the
// defaults, masked round trips, and atomic rewrites that leave nothing else behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "media/headless.h"
#include "save/course_record.h"
#include "save/save_mask.h"
#include "support/temp_folder.h"

namespace {

class CourseRecord : public ::testing::Test {
 protected:
  void SetUp() override { make_save_mask(); }
};

int32_t files_in(const std::string& folder) {
  int32_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    (void)e;
    ++n;
  }
  return n;
}

TEST_F(CourseRecord, MissingFileIsCreatedWithDefaultsAndReadsBack) {
  TempFolder dir;
  const std::string path = dir.file("speed.save");
  headless_reset();
  EXPECT_EQ(load_course_record(path.c_str()), 0);
  ASSERT_EQ(dir.read("speed.save").size(), static_cast<size_t>(COURSE_RECORD_BYTES));
  EXPECT_EQ(headless_message_count(), 0);
  for (int32_t i = 0; i < COURSE_RECORD_CHECK_WORD; ++i) {
    EXPECT_EQ(course_record_value(i), i == RECORD_FASTEST_TIME ? FASTEST_TIME_DEFAULT : 0) << i;
  }
  // Disturb memory, then the file brings the defaults back.
  set_course_record_value(RECORD_BEST_SCORE, 777);
  EXPECT_EQ(load_course_record(path.c_str()), 1);
  EXPECT_EQ(course_record_value(RECORD_BEST_SCORE), 0);
  EXPECT_EQ(course_record_value(RECORD_FASTEST_TIME), FASTEST_TIME_DEFAULT);
  EXPECT_STREQ(course_record_file.course_record_path, path.c_str());
}

TEST_F(CourseRecord, ValuesRoundTripThroughTheMask) {
  TempFolder dir;
  const std::string a = dir.file("a.save"), b = dir.file("b.save");
  const int32_t values[6] = {123456789, 4321, 17, -5, 12, 3};
  for (const std::string& path : {a, b}) {
    load_course_record(path.c_str());
    for (int32_t i = 0; i < 6; ++i) set_course_record_value(i, values[i]);
    write_course_record();
  }
  EXPECT_EQ(dir.read("a.save"), dir.read("b.save"));
  reset_course_record();
  ASSERT_EQ(load_course_record(a.c_str()), 1);
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(course_record_value(i), values[i]) << i;
  // The stored words are the values masked, not the values themselves.
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(course_record_file.course_record[i] == values[i], save_mask[i] == 0) << i;
}

TEST_F(CourseRecord, ADamagedFileIsKeptAsideAndPlayGoesOnFromTheDefaults) {
  // A valid record of another course is in memory each time: none of its words, and none of
  // the damaged file's, may survive into the new record.
  TempFolder dir;
  const std::string other = dir.file("other.save");
  load_course_record(other.c_str());
  set_course_record_value(RECORD_BEST_SCORE, 5000);
  set_course_record_value(RECORD_CLEAR_COUNT, 4);
  write_course_record();
  const std::string valid = dir.read("other.save");

  struct Case {
    std::string name;
    std::string bytes;
  };
  std::vector<Case> cases;
  for (int32_t word = 0; word < COURSE_RECORD_WORDS; ++word) {
    std::string bytes = valid;
    bytes[word * 4 + 1] = static_cast<char>(bytes[word * 4 + 1] ^ 0x10);
    cases.push_back({"a changed byte in word " + std::to_string(word), bytes});
  }
  cases.push_back({"all but the check word", valid.substr(0, 60)});
  cases.push_back({"half the words", valid.substr(0, 32)});
  cases.push_back({"an empty file", ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(load_course_record(other.c_str()), 1);
    const std::string path = dir.write("c.save", c.bytes);
    headless_reset();
    EXPECT_EQ(load_course_record(path.c_str()), -1);
    EXPECT_EQ(headless_message_count(), 1);
    EXPECT_STREQ(headless_last_message_title(), "エラー");
    EXPECT_STREQ(headless_last_message_text(), "コースセーブデータに異常があります。");
    EXPECT_EQ(dir.read("c.save.damaged"), c.bytes);  // the player's file, byte for byte
    for (int32_t i = 0; i < COURSE_RECORD_CHECK_WORD; ++i) {
      EXPECT_EQ(course_record_value(i), i == RECORD_FASTEST_TIME ? FASTEST_TIME_DEFAULT : 0) << i;
    }
    // The defaults took the file's place: the next selection reads them without a message.
    headless_reset();
    EXPECT_EQ(load_course_record(path.c_str()), 1);
    EXPECT_EQ(headless_message_count(), 0);
    EXPECT_EQ(course_record_value(RECORD_BEST_SCORE), 0);
  }
}

TEST_F(CourseRecord, RewritesReplaceTheFileAndLeaveNoTemporaries) {
  TempFolder dir;
  const std::string path = dir.file("r.save");
  dir.write("r.save.k3Xq9Z.partial", "cut off");  // a write interrupted in an earlier run
  load_course_record(path.c_str());
  for (int32_t i = 0; i < 5; ++i) {
    set_course_record_value(RECORD_BEST_SCORE, i * 1000);
    write_course_record();
  }
  EXPECT_EQ(files_in(dir.path()), 1);
  reset_course_record();
  ASSERT_EQ(load_course_record(path.c_str()), 1);
  EXPECT_EQ(course_record_value(RECORD_BEST_SCORE), 4000);
}

TEST_F(CourseRecord, AFolderThatDoesNotExistIsSkippedAndReportedOnce) {
  TempFolder dir;
  const std::string path = dir.file("missing/x.save");
  headless_reset();
  testing::internal::CaptureStderr();
  EXPECT_EQ(load_course_record(path.c_str()), 0);
  set_course_record_value(RECORD_BEST_SCORE, 10);
  write_course_record();
  const std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_EQ(reported, "kelvane: cannot save " + path + ": No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(headless_message_count(), 0);
  EXPECT_EQ(course_record_value(RECORD_FASTEST_TIME), FASTEST_TIME_DEFAULT);
}

TEST_F(CourseRecord, ReservedAndOutOfRangeWordsAreGuarded) {
  reset_course_record();
  set_course_record_value(COURSE_RECORD_CHECK_WORD, 5);  // the check word is not a value
  set_course_record_value(-1, 5);
  set_course_record_value(99, 5);
  EXPECT_EQ(course_record_file.course_record[COURSE_RECORD_CHECK_WORD],
            save_check_word(course_record_file.course_record, COURSE_RECORD_WORDS));
  EXPECT_EQ(course_record_value(-1), 0);
  EXPECT_EQ(course_record_value(16), 0);
}

}  // namespace
