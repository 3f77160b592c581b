// The system save: defaults on a first start, round trips through the file, the check word
// catching a changed byte anywhere, identical files for identical values, and the mask.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_folder.h"
#include "media/headless.h"
#include "media/random.h"
#include "save/save_mask.h"
#include "save/system_save.h"

namespace {

// Collects every setting in index order; the expected lists below hold fourteen of them.
std::vector<int32_t> settings() {
  std::vector<int32_t> v;
  for (int32_t s = 0; s < SETTING_COUNT; ++s) v.push_back(setting_value(s));
  return v;
}

// Category-major order: the total (c, k) sits at c * 6 + k, so the 24 entries are four categories
// of six totals each.
std::vector<int32_t> totals() {
  std::vector<int32_t> v;
  for (int32_t c = 0; c < CAREER_CATEGORIES; ++c)
    for (int32_t k = 0; k < CAREER_TOTALS; ++k) v.push_back(career_total(c, k));
  return v;
}

// A non-zero pattern over the whole memory image, so a load that passes must have taken its words
// from the file. A short file's missing tail then reads as this pattern rather than the good
// words.
void forget_memory() {
  for (int32_t& w : system_save_file.system_save) w = 0x5A5A5A5A;
}

TEST(SystemSave, FirstStartWritesTheDefaults) {
  GameFolder game;
  EXPECT_EQ(load_system_save(), 0);
  // 256 bytes are the 64 four-byte words that the loops below walk.
  EXPECT_EQ(game.folder().read("dat/save/system.save").size(), 256U);
  EXPECT_EQ(settings(), (std::vector<int32_t>{60, 80, 80, 1, 0, 0, 80, 1, 1, 1, 2, 0, 3, 0}));
  EXPECT_EQ(totals(), std::vector<int32_t>(24, 0));
  forget_memory();
  // The first load created the file and returned 0; a load that reads the file and passes the
  // check returns 1, and a damaged file returns -1.
  EXPECT_EQ(load_system_save(), 1);
  EXPECT_EQ(settings(), (std::vector<int32_t>{60, 80, 80, 1, 0, 0, 80, 1, 1, 1, 2, 0, 3, 0}));
  EXPECT_EQ(headless_message_count(), 0);
}

TEST(SystemSave, ValuesAndTotalsSurviveAWriteAndLoad) {
  GameFolder game;
  load_system_save();
  set_setting_value(SETTING_BGM_VOLUME, 15);
  set_setting_value(SETTING_KEY_CONFIG_DEVICE, 1);
  set_setting_value(SETTING_DARKNESS, 999);  // stored as it is; the configuration screen mends it
  add_career_total(0, 0, 120);
  add_career_total(3, 5, 7);
  add_career_total(3, 5, 2);
  add_career_total(2, 1, -1);
  write_system_save();
  forget_memory();
  ASSERT_EQ(load_system_save(), 1);
  EXPECT_EQ(settings(), (std::vector<int32_t>{15, 80, 80, 1, 0, 0, 999, 1, 1, 1, 2, 0, 3, 1}));
  std::vector<int32_t> expected(24, 0);
  expected[0] = 120;
  // Both additions to (3, 5) accumulate: 7 + 2 gives 9.
  expected[6 * 3 + 5] = 9;
  expected[6 * 2 + 1] = -1;
  EXPECT_EQ(totals(), expected);
}

// 2147483646 goes through the file, and then three additions of 1 follow: the first reaches
// INT_MAX and the next two stay there. The same holds downward: -2147483647 and then -5 stop at
// INT_MIN.
TEST(SystemSave, TotalsReadFromTheFileStopAtTheLimit) {
  GameFolder game;
  load_system_save();
  add_career_total(1, 2, 2147483646);
  write_system_save();
  forget_memory();
  ASSERT_EQ(load_system_save(), 1);
  for (int32_t more = 0; more < 3; ++more) add_career_total(1, 2, 1);
  EXPECT_EQ(career_total(1, 2), 2147483647);  // never wrapping round to a negative total
  add_career_total(1, 3, -2147483647);
  add_career_total(1, 3, -5);
  EXPECT_EQ(career_total(1, 3), -2147483647 - 1);
}

// Setting -1, setting SETTING_COUNT, category 4, total 6 and category -1 are all out of range, so
// none of them may change a word, and reads outside the tables give 0.
TEST(SystemSave, IndicesOutsideTheTablesAreIgnored) {
  GameFolder game;
  load_system_save();
  const std::vector<int32_t> before(system_save_file.system_save, system_save_file.system_save + 64);
  set_setting_value(-1, 5);
  set_setting_value(SETTING_COUNT, 5);
  add_career_total(4, 0, 1);
  add_career_total(0, 6, 1);
  add_career_total(-1, 0, 1);
  EXPECT_EQ(std::vector<int32_t>(system_save_file.system_save, system_save_file.system_save + 64), before);
  EXPECT_EQ(setting_value(14), 0);
  EXPECT_EQ(career_total(0, -1), 0);
}

TEST(SystemSave, AChangedByteInAnyWordFailsTheCheckAndLeavesTheFile) {
  GameFolder game;
  load_system_save();
  const std::string good = game.folder().read("dat/save/system.save");
  for (int32_t word = 0; word < 64; ++word) {
    SCOPED_TRACE(word);
    std::string bad = good;
    // 4 * word + word % 4 flips one bit in a different byte of each successive word, so every byte
    // position within a word is tried.
    bad[4 * word + word % 4] ^= 0x01;
    const std::string path = game.folder().write("dat/save/system.save", bad);
    const int32_t messages = headless_message_count();
    EXPECT_EQ(load_system_save(), -1);
    EXPECT_EQ(headless_message_count(), messages + 1);
    EXPECT_STREQ(headless_last_message_title(), "エラー");
    EXPECT_STREQ(headless_last_message_text(), "システムセーブデータに異常があります。");
    // A failed load leaves the player's file as it was found.
    EXPECT_EQ(game.folder().read("dat/save/system.save"), bad);
  }
}

// Only the first 200 bytes (50 words) come from the file; the words after them keep whatever
// memory holds. Here that is still the good image, so the check word agrees.
TEST(SystemSave, ShortFileIsJudgedByTheCheckWord) {
  GameFolder game;
  load_system_save();
  const std::string good = game.folder().read("dat/save/system.save");
  // The first 200 bytes of a good file, over the same words in memory: still passes.
  game.folder().write("dat/save/system.save", good.substr(0, 200));
  EXPECT_EQ(load_system_save(), 1);
  // Over different memory the check word no longer matches.
  forget_memory();
  EXPECT_EQ(load_system_save(), -1);
}

// Writing 1, then 2, then 1 again gives the first file back byte for byte, so a write depends only
// on the values.
TEST(SystemSave, SameValuesGiveByteIdenticalFiles) {
  GameFolder game;
  load_system_save();
  set_setting_value(SETTING_GHOST, 1);
  write_system_save();
  const std::string first = game.folder().read("dat/save/system.save");
  set_setting_value(SETTING_GHOST, 2);
  write_system_save();
  set_setting_value(SETTING_GHOST, 1);
  write_system_save();
  EXPECT_EQ(game.folder().read("dat/save/system.save"), first);
  // Stored words are masked: the defaults do not appear as plain numbers.
  const std::vector<int32_t> image(system_save_file.system_save, system_save_file.system_save + 64);
  int32_t plain = 0;
  // Counts the first SETTING_COUNT stored words that equal their setting in plain form; zero means
  // the mask changed every one.
  for (int32_t s = 0; s < SETTING_COUNT; ++s) plain += image[s] == setting_value(s);
  EXPECT_EQ(plain, 0);
}

TEST(SystemSave, ASaveThatCannotBeWrittenIsReportedOnceAndPlayGoesOn) {
  struct Case {
    const char* name;
    bool folder_in_place;  // else dat/save is missing
    const char* reason;
  };
  // The reasons are the standard strerror texts for a missing path and for a directory where a
  // file is expected.
  const Case cases[] = {{"no save folder", false, "No such file or directory"},
                        {"a folder named system.save", true, "Is a directory"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFolder game;
    write_system_save();  // a write that works: whatever failed before with this path is settled
    std::filesystem::remove_all("dat/save");
    if (c.folder_in_place) std::filesystem::create_directories("dat/save/system.save");
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_system_save(), 0);
    set_setting_value(SETTING_BGM_VOLUME, 10);
    write_system_save();  // every later write fails the same way, without another report
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("kelvane: cannot save dat/save/system.save: ") + c.reason + "\n");
    EXPECT_EQ(std::filesystem::exists("dat/save"), c.folder_in_place);  // the game makes no folders
    EXPECT_EQ(setting_value(SETTING_SE_VOLUME), 80);  // the defaults are in force anyway
    EXPECT_EQ(setting_value(SETTING_BGM_VOLUME), 10);
  }
}

// A temporary left by an interrupted write is removed when the game loads, and the real file is
// left unchanged.
TEST(SystemSave, AWriteCutOffInAnEarlierRunLeavesNothingAtTheNextStart) {
  GameFolder game;
  load_system_save();
  const std::string good = game.folder().read("dat/save/system.save");
  game.folder().write("dat/save/system.save.Q1w2E3.partial", good.substr(0, 100));
  forget_memory();
  EXPECT_EQ(load_system_save(), 1);
  EXPECT_FALSE(std::filesystem::exists("dat/save/system.save.Q1w2E3.partial"));
  EXPECT_EQ(game.folder().read("dat/save/system.save"), good);
}

// Reseeding and advancing the shared generator between the two calls leaves the table unchanged.
// It must also hold no zero word, since a zero would store a value in plain form.
TEST(SaveMask, TableDependsOnlyOnTheSeeds) {
  make_save_mask();
  const std::vector<int32_t> first(save_mask, save_mask + SAVE_MASK_WORDS);
  random_seed(12345U);
  for (int i = 0; i < 1000; ++i) random_next();
  make_save_mask();
  EXPECT_EQ(std::vector<int32_t>(save_mask, save_mask + SAVE_MASK_WORDS), first);
  int32_t negative = 0, zero = 0;
  for (int32_t w : first) {
    negative += w < 0;
    zero += w == 0;
  }
  EXPECT_EQ(zero, 0);
  EXPECT_GT(negative, 8);  // signs are random, not all one way
  EXPECT_LT(negative, 56);
}

}  // namespace
