// The course parser's state machine: line kinds in their order, level ranges and jumps, main
// data lines, rejected-line recording, derived paths, the sums and the return value.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "course/course_data.h"
#include "course/parser.h"
#include "course/parser_state.h"
#include "media/headless.h"
#include "media/images.h"
#include "course_fixture.h"

namespace {

using course_test::CourseFiles;
using course_test::header;
using course_test::level;

// Tests parse_course through the CourseFiles fixture, which writes the given lines to a course
// file, parses it, and leaves the results in the global course, read back through header() and
// level(l). Keywords switch the parser into a state, and each following data line is written to
// every level in the current range until the next keyword. Main data lines instead fill one level
// at a time and add to course_max_score and course_target_total. The tests also cover
// rejected-line counts and recording, the folder and record paths derived from the course path,
// and how each parse starts again from the snapshot while clearing layer records and releasing
// their images.
TEST(Parser, ReproducesTheShortTrace) {
  CourseFiles f;
  int32_t last = f.parse({"#TITLE", "First Road", "#SCOREBASE", "10", "#MAINDATAFIELD",
                          "1,60,30,40,25,0,100,3600,0", "#SHUTTER", "1,2,3,4",
                          "2,60,28,40,25,14,200,4000,600"});
  // Two main data lines fill levels 0 and 1, so the last level written is 1.
  EXPECT_EQ(last, 1);
  EXPECT_STREQ(header().title, "First Road");
  // #SCOREBASE comes before any main data, so its range covers every level up to 99.
  for (int32_t l : {0, 1, 2, 99}) EXPECT_EQ(level(l).score_base, 10) << l;
  EXPECT_EQ(level(0).gravity_numerator, 1);
  // point_max is the seventh field of a main data line, and obstacle_start is the ninth.
  EXPECT_EQ(level(0).point_max, 100);
  EXPECT_EQ(level(1).gravity_numerator, 2);
  EXPECT_EQ(level(1).obstacle_start, 600);
  // The gimmick keyword line switched SHUTTER on in level 1 only; its data line went to level 1.
  EXPECT_EQ(level(0).obstacle_flag[9], 0);
  EXPECT_EQ(level(1).obstacle_flag[9], 1);
  EXPECT_EQ(level(2).obstacle_flag[9], 0);
  EXPECT_EQ(level(1).shutter[3], 4);
  EXPECT_EQ(level(0).shutter[0], 0);
  EXPECT_EQ(level(2).shutter[0], 0);
  // Each main-data level adds score_base × point_max to the maximum score, 10 × 100 + 10 × 200 =
  // 3000, and its eighth field to the target total, 3600 + 4000 = 7600.
  EXPECT_EQ(course.course_max_score, 10 * 100 + 10 * 200);
  EXPECT_EQ(course.course_target_total, 3600 + 4000);
}

TEST(Parser, TextStateStaysUntilTheNextKeyword) {
  CourseFiles f;
  f.parse({"#TITLE", "one", "two"});
  // The parser stays in the title state, so each data line overwrites the title and the last one,
  // "two", is kept.
  EXPECT_STREQ(header().title, "two");
}

struct LineKindCase {
  const char* name;
  std::string bytes;
  const char* title;   // title after the parse
  int32_t rejected;    // rejected lines seen
  int32_t last_level;  // the parse's result
};

TEST(Parser, SortsLinesByKindInOrder) {
  // An LF-only file has no CRLF, so it reads as one line that is not a keyword. That line is
  // rejected once and the title stays empty.
  const LineKindCase cases[] = {
      {"LF-only file is one long line", "#TITLE\nA\n#MAINDATAFIELD\n1,1,1,1,1,1,1,1,1\n", "", 1, -1},
      {"keyword with a trailing blank is unknown", course_test::crlf({"#TITLE ", "A"}), "", 1, -1},
      {"lower-case keyword is unknown", course_test::crlf({"#title", "A"}), "", 1, -1},
      {"comment and empty lines are skipped", course_test::crlf({"#TITLE", "// not a title", "", "A"}), "A", 0, -1},
      {"a single slash starts a data line", course_test::crlf({"#TITLE", "/A"}), "/A", 0, -1},
      {"*ENDIF outside a block does nothing", course_test::crlf({"#TITLE", "*ENDIF junk", "A"}), "A", 0, -1},
      {"unknown keyword ignores its data lines",
       course_test::crlf({"#TITLE", "A", "#NOSUCH", "B", "C"}), "A", 1, -1},
      {"blank data line is rejected", course_test::crlf({"#SCOREBASE", "   "}), "", 1, -1},
      {"text keywords never reject", course_test::crlf({"#TITLE", " \t "}), " \t ", 0, -1},
      {"last line needs no terminator", "#TITLE\r\nA", "A", 0, -1},
  };
  for (const LineKindCase& c : cases) {
    CourseFiles f;
    int32_t last = f.parse_path(f.write("k.kvcs", c.bytes));
    EXPECT_STREQ(header().title, c.title) << c.name;
    // Unknown keywords and blank data lines are counted together as rejected lines.
    EXPECT_EQ(f.count(PARSE_REJECTED_KEYWORD) + f.count(PARSE_REJECTED_BLANK), c.rejected) << c.name;
    EXPECT_EQ(last, c.last_level) << c.name;
  }
}

TEST(Parser, WithoutMainDataTheRangeSetsEveryLevelAndSumsAreZero) {
  CourseFiles f;
  // #LOCKDELAYNOT takes no data line, so "1" still reaches #NOPAUSE. With no main data line, the
  // result is -1.
  EXPECT_EQ(f.parse({"#SCOREBASE", "7", "#LOCKDELAYNOT", "#NOPAUSE", "1"}), -1);
  for (int32_t l = 0; l < LEVEL_COUNT; ++l) {
    ASSERT_EQ(level(l).score_base, 7);
    ASSERT_EQ(level(l).no_pause, 1);
  }
  EXPECT_EQ(course.course_max_score, 0);
  EXPECT_EQ(course.course_target_total, 0);
}

// Line i has point_max i + 1 and target 2, with score_base 1, so n lines give a maximum score of 1
// + … + n. For 99 lines that is 4950, and for 100 it is 5050.
std::string main_lines(int32_t count) {
  std::string text = "#SCOREBASE\r\n1\r\n#MAINDATAFIELD\r\n";
  for (int32_t i = 0; i < count; ++i) text += "1,1,1,1,1,1," + std::to_string(i + 1) + ",2,0\r\n";
  return text;
}

TEST(Parser, OneHundredMainLinesEndTheCourse) {
  struct Case {
    int32_t lines;
    int32_t last;
    int32_t max_score;
  } cases[] = {{1, 0, 1}, {99, 98, 99 * 100 / 2}, {100, 99, 5050}, {101, 99, 5050}};
  for (const Case& c : cases) {
    CourseFiles f;
    EXPECT_EQ(f.parse_path(f.write("m.kvcs", main_lines(c.lines))), c.last) << c.lines;
    EXPECT_EQ(course.course_max_score, c.max_score) << c.lines;
    EXPECT_EQ(course.course_target_total, 2 * std::min(c.lines, 100)) << c.lines;
    EXPECT_EQ(level(99).point_max, c.lines >= 100 ? 100 : 0) << c.lines;
  }
}

TEST(Parser, KeywordsAfterMainDataAttachToTheNextLevelOnly) {
  CourseFiles f;
  f.parse({"#MAINDATAFIELD", "1,1,1,1,1,1,1,1,1", "#SCOREBASE", "5", "#NOPAUSE", "1",
           "1,1,1,1,1,1,1,1,1", "1,1,1,1,1,1,1,1,1"});
  // #SCOREBASE's data line returned to the main state at once, so "#NOPAUSE" took the next one.
  EXPECT_EQ(level(0).score_base, 0);
  // Level 0 was already filled by the first main line, so #SCOREBASE and #NOPAUSE reach only level
  // 1, and level 2 keeps 0.
  EXPECT_EQ(level(1).score_base, 5);
  EXPECT_EQ(level(1).no_pause, 1);
  EXPECT_EQ(level(2).no_pause, 0);
  EXPECT_EQ(level(2).score_base, 0);
}

TEST(Parser, RecordsAtMostFortyRejectedLinesWhenAsked) {
  struct Case {
    const char* name;
    bool show;
    int32_t rejected;
    int32_t recorded;
  } cases[] = {{"off", false, 5, 0}, {"on", true, 5, 5}, {"on, forty", true, 40, 40}, {"on, 41", true, 41, 40}};
  for (const Case& c : cases) {
    CourseFiles f;
    std::string text = c.show ? "#SHOWERRORROW\r\n1\r\n" : "";
    for (int32_t i = 0; i < c.rejected; ++i) text += "#BAD\r\n";
    f.parse_path(f.write("e.kvcs", text));
    int32_t recorded = 0;
    while (recorded < ERROR_ROW_CAPACITY && header().error_rows[recorded] != 0) ++recorded;
    EXPECT_EQ(recorded, c.recorded) << c.name;
    if (c.recorded > 0) {
      EXPECT_EQ(header().error_rows[0], c.show ? 3 : 1) << c.name;  // line numbers count every line
      EXPECT_EQ(header().error_rows[c.recorded - 1], (c.show ? 2 : 0) + c.recorded) << c.name;
    }
  }
}

TEST(Parser, AnUnopenableFileShowsTheMessageAndKeepsTheCourse) {
  CourseFiles f;
  f.parse({"#TITLE", "Kept", "#MAINDATAFIELD", "1,1,1,1,1,1,1,1,1"});
  // The message count is reset so that the single message checked below can only come from this
  // parse.
  headless_reset();
  // An unreadable file returns -1 and leaves the course from the previous parse in place, path
  // included.
  EXPECT_EQ(parse_course(f.folder.file("missing.kvcs").c_str(), -1), -1);
  EXPECT_EQ(headless_message_count(), 1);
  EXPECT_STREQ(headless_last_message_title(), "エラー");
  EXPECT_STREQ(headless_last_message_text(), "コースファイルを読み込めません");
  EXPECT_STREQ(header().title, "Kept");
  EXPECT_EQ(level(0).gravity_numerator, 1);
  EXPECT_STRNE(course.course_path, "");
}

TEST(Parser, DerivesTheCourseFolderAndRecordPath) {
  struct Case {
    const char* path;
    const char* dir;
    const char* record;
  } cases[] = {{"crs/sub/name.kvcs", "crs/sub/", "crs/sub/name.save"},
               {"name.kvcs", "", "name.save"},
               {"dat/archive/speed.kvcs", "dat/archive/", "dat/archive/speed.save"}};
  CourseFiles f;
  // course_dir keeps its trailing slash, and the record path swaps .kvcs for .save. A bare file
  // name gives the root as its folder.
  std::string root = f.folder.path() + "/";
  for (const Case& c : cases) {
    f.write(c.path, course_test::crlf({"#TITLE", "x"}));
    f.parse_path(root + c.path);
    EXPECT_EQ(std::string(course.course_dir), root + c.dir) << c.path;
    EXPECT_EQ(std::string(course.record_path), root + c.record) << c.path;
  }
}

TEST(Parser, StartsFromTheSnapshotAndClearsLayers) {
  CourseFiles f;
  f.parse({"#TITLE", "Default", "#SCOREBASE", "3", "#LAYERINFO_DRAW", "4 1,2,3", "#LAYERPATH", "4 a.png"});
  // After the snapshot, the next parse starts from this course's header and levels, not from an
  // empty one.
  take_course_snapshot();
  // A stray handle is put in slot 4 to show that the next parse sets every layer slot back to -1.
  course.layer_graphics[4] = 77;
  f.parse({"#SUBTITLE", "Own"});
  EXPECT_STREQ(header().title, "Default");
  EXPECT_STREQ(header().subtitle, "Own");
  EXPECT_STREQ(header().layer_path[4], "a.png");  // header fields are inherited
  EXPECT_EQ(level(50).score_base, 3);
  EXPECT_EQ(course.layers[4].draw_pass, 0);        // layer records are not
  EXPECT_EQ(course.layer_graphics[4], -1);  // no image
}

TEST(Parser, ClearingLayersReleasesTheirImagesOnly) {
  CourseFiles f;
  f.parse({"// layers cleared once"});
  // This image is never put in a layer slot, so it must still be valid after the parse, where
  // image_size returns 1.
  int32_t other = image_create(4, 4, 1);  // an image of someone else's, whatever its handle
  int32_t layer = image_create(4, 4, 1);
  course.layer_graphics[7] = layer;
  // Both slots hold the same handle. After the parse, image_size returns -1 for it, so it was
  // released.
  course.layer_graphics[8] = layer;  // shared, as #COPYLAYERINFO makes it
  f.parse({"#TITLE", "again"});
  int32_t width = 0, height = 0;
  EXPECT_EQ(image_size(layer, &width, &height), -1);
  EXPECT_EQ(image_size(other, &width, &height), 1);
  // Every slot, not only 7 and 8, ends at IMAGE_INVALID.
  for (int32_t handle : course.layer_graphics) ASSERT_EQ(handle, IMAGE_INVALID);
  image_release(other);
}

TEST(Parser, AnEmptyCourseIsExactlyTheSnapshot) {
  CourseFiles f;
  f.parse({"// nothing"});
  // A byte-for-byte match shows that a file with only a comment changes no header or level data.
  EXPECT_EQ(std::memcmp(&course.course_header, &course.default_course_header, sizeof(CourseHeader)), 0);
  EXPECT_EQ(std::memcmp(course.level_blocks, course.default_level_blocks, sizeof course.level_blocks), 0);
  for (int32_t source : header().layer_path_source) ASSERT_EQ(source, -1);
  for (const auto& clauses : header().if_condition) {
    for (const ConditionClause& c : clauses) ASSERT_TRUE(c.variable == -1 && c.comparison == -1 && c.value == -1);
  }
  // In the snapshot, level 0's first level-up clause is unset (-1), while later levels start with
  // zeroed clauses.
  EXPECT_EQ(level(0).level_up_clause[0].variable, -1);
  EXPECT_EQ(level(1).level_up_clause[0].variable, 0);
  EXPECT_EQ(level(1).level_up_clause[4].comparison, 0);
}

TEST(Parser, StateKeywordsSteerTheRangeAndJump) {
  struct Case {
    const char* name;
    std::initializer_list<std::string> lines;
    int32_t first_set;  // first level whose no_pause is 1
    int32_t last_set;   // last such level
  } cases[] = {
      {"SETLEVEL 98 SETRANGE 5", {"#SETLEVEL", "98", "#SETRANGE", "5", "#NOPAUSE", "1"}, 98, 99},
      {"SETRANGE 0 writes nothing", {"#SETRANGE", "0", "#NOPAUSE", "1"}, -1, -1},
      {"range wholly above 99", {"#SETLEVEL", "120", "#NOPAUSE", "1"}, -1, -1},
      {"negative start is cut at 0", {"#SETLEVEL", "-3", "#SETRANGE", "5", "#NOPAUSE", "1"}, 0, 1},
      {"jump state steps the range",
       {"#SETRANGE", "1", "#SETJUMPSTATE", "70", "#SETJUMP", "10", "#NOPAUSE", "1", "1", "1"}, 0, 20},
  };
  for (const Case& c : cases) {
    CourseFiles f;
    f.parse(c.lines);
    // Both stay -1 when no level got no_pause, as with SETRANGE 0 or a range that starts above 99.
    // Level 98 with range 5 is cut to 98..99, and -3 with range 5 is cut to 0..1.
    int32_t first = -1, last = -1;
    for (int32_t l = 0; l < LEVEL_COUNT; ++l) {
      if (level(l).no_pause == 1) {
        if (first < 0) first = l;
        last = l;
      }
    }
    EXPECT_EQ(first, c.first_set) << c.name;
    EXPECT_EQ(last, c.last_set) << c.name;
  }
  // The stepping case wrote exactly levels 0, 10 and 20.
  CourseFiles f;
  // Jump state 70 with #SETJUMP 10 moves the one-level range on by 10 after each #NOPAUSE data
  // line, so three lines write levels 0, 10 and 20.
  f.parse({"#SETRANGE", "1", "#SETJUMPSTATE", "70", "#SETJUMP", "10", "#NOPAUSE", "1", "1", "1"});
  for (int32_t l = 0; l <= 20; ++l) EXPECT_EQ(level(l).no_pause, l % 10 == 0 ? 1 : 0) << l;
}

TEST(Parser, TheLevelCounterStopsAtThe32BitLimits) {
  CourseFiles f;
  EXPECT_EQ(f.parse({"#SETLEVEL", "-2147483648"}), INT32_MIN);  // not wrapped round to 2147483647
  // Jumping by 5 from 2147483647 holds the counter at the limit instead of wrapping back into
  // 0..99, so level 99 never gets no_pause.
  EXPECT_EQ(f.parse({"#SETLEVEL", "2147483647", "#SETJUMPSTATE", "70", "#SETJUMP", "5", "#NOPAUSE", "1", "1"}), 99);
  EXPECT_EQ(level(99).no_pause, 0);
}

TEST(Parser, ReturnStateAndStateKeywords) {
  CourseFiles f;
  // With return state 180 (#SCOREBASE), every data line after a state keyword's falls back to it.
  f.parse({"#SETRETURNSTATE", "180", "5", "#SETLEVEL", "3", "#SETRANGE", "1", "8"});
  // "5" fell back to #SCOREBASE with the full range. "8" fell back with the range set to level 3
  // alone, so levels 2 and 4 keep 5.
  EXPECT_EQ(level(2).score_base, 5);
  EXPECT_EQ(level(3).score_base, 8);
  EXPECT_EQ(level(4).score_base, 5);
  CourseFiles g;
  g.parse({"#STATE", "180", "9"});  // #STATE 180 makes the next data line a #SCOREBASE line
  // With no level or range set, the data line reaches every level, including 42.
  EXPECT_EQ(level(42).score_base, 9);
}

TEST(Parser, DataLinesBeforeAnyKeywordAreIgnored) {
  CourseFiles f;
  f.parse({"1,2,3", "#COMENT", "anything", "#NOPAUSE", "1"});
  // A data line before any keyword is neither applied nor counted as blank, and #COMENT's data
  // line does not stop #NOPAUSE from taking effect.
  EXPECT_EQ(f.count(PARSE_REJECTED_BLANK), 0);
  EXPECT_EQ(level(0).no_pause, 1);
}

}  // namespace
