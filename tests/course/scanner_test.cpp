// The data-line scanner: blanks before items only, stop at the first item that does not fit,
// the end mark for blank text, integer limits, reals and word lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "course/scanner.h"

namespace {

struct IntegerCase {
  const char* text;
  const char* format;
  int32_t result;
  std::vector<int32_t> values;
};

TEST(Scanner, ReadsIntegersByTheFormat) {
  const IntegerCase cases[] = {
      {"1,2,3", "%d,%d,%d", 3, {1, 2, 3}},
      {"  1,  2", "%d,%d", 2, {1, 2}},            // blanks before numbers
      {"1 ,2", "%d,%d", 1, {1}},                  // but not before a comma
      {"1,x,3", "%d,%d,%d", 1, {1}},              // stops at the first item that does not fit
      {"1,", "%d,%d", 1, {1}},
      {"", "%d", SCAN_END, {}},
      {" \t ", "%d,%d", SCAN_END, {}},            // nothing at all: the end mark
      {"abc", "%d", 0, {}},                       // something that is no number: zero items
      {",5", "%d,%d", 0, {}},
      {"-12,+7", "%d,%d", 2, {-12, 7}},
      {"- 3", "%d", 0, {}},
      {"99999999999,-99999999999", "%d,%d", 2, {INT32_MAX, INT32_MIN}},
      {"12abc", "%d", 1, {12}},
      {"1 2 3 4", "%d %d %d %d", 4, {1, 2, 3, 4}},
      {"1,2 3,4", "%d,%d %d,%d", 4, {1, 2, 3, 4}},
      {"1,23,4", "%d,%d %d,%d", 2, {1, 23}},      // "," where the format wants a blank run: fine,
                                                  // then "," for the next %d does not fit
  };
  for (const IntegerCase& c : cases) {
    ScanItem items[8] = {};
    EXPECT_EQ(scan_format(c.text, c.format, items), c.result) << c.text;
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(items[i].integer, c.values[i]) << c.text << " item " << i;
  }
}

TEST(Scanner, ReadsRealsAndWords) {
  ScanItem items[4] = {};
  EXPECT_EQ(scan_format("1.5e3,-.25, 7", "%lf,%lf,%lf", items), 3);
  EXPECT_DOUBLE_EQ(items[0].real, 1500.0);
  EXPECT_DOUBLE_EQ(items[1].real, -0.25);
  EXPECT_DOUBLE_EQ(items[2].real, 7.0);
  EXPECT_EQ(scan_format("1e999", "%lf", items), 1);  // stays finite
  EXPECT_TRUE(items[0].real > 1e299);
  EXPECT_EQ(scan_format("nan", "%lf", items), 0);
  EXPECT_EQ(scan_format(".", "%lf", items), 0);

  EXPECT_EQ(scan_format("SCORE >= 10", "%s %s %d", items), 3);
  EXPECT_STREQ(items[0].word, "SCORE");
  EXPECT_STREQ(items[1].word, ">=");
  EXPECT_EQ(items[2].integer, 10);
  EXPECT_EQ(scan_format("ABCDEFGHIJKLMNO x", "%s %s", items), 2);   // 15 bytes: a word
  EXPECT_EQ(scan_format("ABCDEFGHIJKLMNOP x", "%s %s", items), 0);  // 16 bytes end the scan
  EXPECT_EQ(scan_format("A 1&&B", "%s %d && %s", items), 3);       // blanks around && optional
  EXPECT_STREQ(items[2].word, "B");
}

TEST(Scanner, BuildsIntegerListFormats) {
  char format[3 * SCAN_MAX_ITEMS + 1];
  integer_list_format(3, format);
  EXPECT_STREQ(format, "%d,%d,%d");
  integer_list_format(1, format);
  EXPECT_STREQ(format, "%d");
}

}  // namespace
