// Course record files: creation with defaults, the check word against damaged and short
// files, masked round trips, and atomic rewrites that leave nothing else behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

TEST_F(CourseRecord, ADamagedByteInAnyWordShowsTheMessageUntilRewritten) {
  for (int32_t word = 0; word < COURSE_RECORD_WORDS; ++word) {
    SCOPED_TRACE(word);
    TempFolder dir;
    const std::string path = dir.file("c.save");
    load_course_record(path.c_str());
    set_course_record_value(RECORD_MAX_LEVEL, 9);
    write_course_record();
    std::string bytes = dir.read("c.save");
    bytes[word * 4 + 1] = static_cast<char>(bytes[word * 4 + 1] ^ 0x10);
    dir.write("c.save", bytes);

    for (int32_t time = 0; time < 2; ++time) {
      headless_reset();
      EXPECT_EQ(load_course_record(path.c_str()), -1);
      EXPECT_EQ(headless_message_count(), 1);
      EXPECT_STREQ(headless_last_message_title(), "エラー");
      EXPECT_STREQ(headless_last_message_text(), "コースセーブデータに異常があります。");
      EXPECT_EQ(dir.read("c.save"), bytes);  // untouched by the load
    }
    // The damaged words are what the game goes on with.
    if (word == RECORD_MAX_LEVEL) {
      EXPECT_EQ(course_record_value(RECORD_MAX_LEVEL), 9 ^ (0x10 << 8));
    }
    write_course_record();
    headless_reset();
    EXPECT_EQ(load_course_record(path.c_str()), 1);
    EXPECT_EQ(headless_message_count(), 0);
  }
}

TEST_F(CourseRecord, AShortFileKeepsTheWordsItDoesNotReach) {
  TempFolder dir;
  const std::string full = dir.file("full.save");
  load_course_record(full.c_str());
  set_course_record_value(RECORD_CLEAR_COUNT, 4);
  write_course_record();
  const std::string bytes = dir.read("full.save");

  struct Case {
    const char* name;
    int32_t length;   // bytes of the valid file kept
    int32_t result;   // with the valid image still in memory
  };
  const Case cases[] = {
      {"all but the check word", 60, 1},
      {"half the words", 32, 1},
      {"empty file", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(load_course_record(full.c_str()), 1);
    const std::string path = dir.write(std::string(c.name) + ".save", bytes.substr(0, c.length));
    EXPECT_EQ(load_course_record(path.c_str()), c.result);
    EXPECT_EQ(course_record_value(RECORD_CLEAR_COUNT), 4);
  }
  // With another record in memory, the same short file fails its check.
  const std::string other = dir.file("other.save");
  load_course_record(other.c_str());
  headless_reset();
  const std::string half = dir.write("half2.save", bytes.substr(0, 32));
  EXPECT_EQ(load_course_record(half.c_str()), -1);
  EXPECT_EQ(headless_message_count(), 1);
}

TEST_F(CourseRecord, RewritesReplaceTheFileAndLeaveNoTemporaries) {
  TempFolder dir;
  const std::string path = dir.file("r.save");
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

TEST_F(CourseRecord, AFolderThatDoesNotExistIsSkippedSilently) {
  TempFolder dir;
  const std::string path = dir.file("missing/x.save");
  headless_reset();
  EXPECT_EQ(load_course_record(path.c_str()), 0);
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
