// The keyword handlers: index clamps, level ranges, the derived delay rule, copies, score-base
// arithmetic, clause lines, layer values in degrees, paths and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "course/course_data.h"
#include "course/keywords.h"
#include "course_fixture.h"

namespace {

using course_test::CourseFiles;
using course_test::header;
using course_test::level;

// Every non-empty name must look up to its own code. Empty slots are skipped, so a code may have
// no name, but a name used twice fails at one of its codes.
TEST(KeywordTable, EveryNameMapsBackToItsCode) {
  int32_t named = 0;
  for (int32_t code = 0; code < KEYWORD_COUNT; ++code) {
    if (keyword_names[code][0] == '\0') continue;
    ++named;
    EXPECT_EQ(keyword_code(keyword_names[code]), code) << keyword_names[code];
  }
  EXPECT_EQ(keyword_code(""), -1);
  EXPECT_EQ(keyword_code("#NOSUCH"), -1);
  // Codes the language fixes: parser state, the first and last gimmick, the last keyword.
  const std::pair<const char*, int32_t> fixed[] = {
      {"#COMENT", 0},       {"#MAINDATAFIELD", 1}, {"#CLEARFIELD", 30}, {"#DROPEFFECT", 55},
      {"#OBSTACLEFLAG", 65}, {"#SAVEFILEPATH", 26}, {"#SHAPEPATH", 140},  {"#LAYERINFO_LIMIT", 175},
      {"#APPLYIF", 185},    {"#IF", 196},          {"#STATE", 199},      {"#SNOWCOLOR", 122}};
  for (const auto& [name, code] : fixed) EXPECT_EQ(keyword_code(name), code) << name;
  // Requiring more than 140 named codes stops the loop from passing on a nearly empty table.
  EXPECT_GT(named, 140);
}

// For "n text", 9 clamps to 5 and -3 to 0. A line with no leading number goes whole to index 0.
// Spaces after the number are dropped, while trailing ones are kept. Each case builds its own
// CourseFiles, so earlier texts are cleared.
TEST(Keywords, TextIndexIsClamped) {
  struct Case {
    const char* line;
    int32_t index;
    const char* text;
  } cases[] = {{"9 nine", 5, "nine"}, {"-3 minus", 0, "minus"}, {"no number", 0, "no number"}, {"2   two ", 2, "two "}};
  for (const Case& c : cases) {
    CourseFiles f;
    f.parse({"#TEXT", c.line});
    EXPECT_STREQ(header().text[c.index], c.text) << c.line;
  }
  CourseFiles f;
  f.parse({"#TEXT", "4"});  // an index with nothing after it: rejected, nothing written
  EXPECT_EQ(f.count(PARSE_REJECTED_BLANK), 1);
  EXPECT_STREQ(header().text[4], "");
}

// The index title is cut to 31 bytes. The rank name, made of two-byte pairs, is cut to 30, because
// taking 31 would keep only the first byte of the sixteenth pair.
TEST(Keywords, TextsAreCutWithoutSplittingACharacter) {
  CourseFiles f;
  std::string long_title(40, 'a');
  std::string kana;  // 20 double-byte characters, 40 bytes
  for (int i = 0; i < 20; ++i) kana += "\x82\xa0";
  f.parse({"#INDEXTITLE", long_title, "#RANKNAME", "7 " + kana});
  EXPECT_EQ(std::string(header().index_title), std::string(31, 'a'));
  EXPECT_EQ(std::string(header().rank_name[7]), kana.substr(0, 30));
}

// When the sixth number is 0 or negative, the delay is derived from a, the fifth number, and r,
// the second number divided by the first. For r of 1 or less: 8 when a ≥ 16, a / 2 for 12..15,
// otherwise a capped at 6, and at least 1. For r 60: 12 when a ≥ 24, a / 2 for 16..23, otherwise
// 8. A numerator of 0 and -2147483648 / -1 both fall under the r 60 rules.
TEST(Keywords, MainDataDerivesTheAutoShiftDelay) {
  struct Case {
    const char* line;
    int32_t das;
  } cases[] = {
      {"1,1,30,40,16,0,1,1,0", 8},    // r 1, a 16 or more
      {"1,1,30,40,13,0,1,1,0", 6},    // r 1, a 12..15: a / 2
      {"1,1,30,40,5,0,1,1,0", 5},     // r 1, a below 12: a, at most 6
      {"1,1,30,40,9,0,1,1,0", 6},
      {"1,1,30,40,0,0,1,1,0", 1},     // below 1 becomes 1
      {"1,60,30,40,30,0,1,1,0", 12},  // r 60, a 24 or more
      {"1,60,30,40,17,-4,1,1,0", 8},  // r 60, a 16..23: a / 2
      {"1,60,30,40,3,0,1,1,0", 8},    // r 60, a below 16
      {"3,2,30,40,20,0,1,1,0", 8},    // r 0 counts as 1 or less
      {"0,60,30,40,30,0,1,1,0", 12},  // numerator 0: the slowest gravity
      {"1,60,30,40,30,14,1,1,0", 14}, // given: kept
      {"1,60,30,40,30,0", 12},        // six numbers and a DAS of 0 still derive it
      {"-1,-2147483648,30,40,30,0,1,1,0", 12},  // no overflow in the division
  };
  // Each case parses into a fresh store, so level 0 holds only that line's values.
  for (const Case& c : cases) {
    CourseFiles f;
    f.parse({"#MAINDATAFIELD", c.line});
    EXPECT_EQ(level(0).auto_shift_delay, c.das) << c.line;
  }
}

// "src targets" copies level src's whole block, apply_if flags included, since each check needs
// both score_base 33 and apply_if[12]. Only level 3 has them beforehand, because #SETRANGE 1
// limits the earlier keywords to it.
TEST(Keywords, CopyLevelData) {
  struct Case {
    const char* line;
    std::vector<int32_t> copied;  // levels that now hold level 3's score base 33
  } cases[] = {{"3 5,6,7", {3, 5, 6, 7}},
               {"3 3,150,-1,8", {3, 8}},  // source as target harmless; out-of-range skipped
               {"120 5,6", {3}},          // source outside 0..99: nothing
               {"3", {3}}};
  for (const Case& c : cases) {
    CourseFiles f;
    f.parse({"#SETLEVEL", "3", "#SETRANGE", "1", "#SCOREBASE", "33", "#APPLYIF", "12", "#COPYLEVELDATA", c.line});
    for (int32_t l = 0; l < LEVEL_COUNT; ++l) {
      bool expected = std::find(c.copied.begin(), c.copied.end(), l) != c.copied.end();
      ASSERT_EQ(level(l).score_base == 33 && level(l).apply_if[12] == 1, expected) << c.line << " level " << l;
    }
  }
}

// #COPYLAYERINFO copies the layer record to each listed target. #COPYLAYERPATH only records the
// source index in layer_path_source. A layer never named as a target keeps -1, and the line "x"
// changes nothing.
TEST(Keywords, CopyLayerInfoAndPath) {
  CourseFiles f;
  f.parse({"#LAYERINFO_DRAW", "4 1,2,3,4,5,6,7,0,1,1", "#COPYLAYERINFO", "4 4,9,200", "#COPYLAYERPATH", "4 9,11",
           "#COPYLAYERPATH", "x"});
  EXPECT_EQ(course.layers[9].blend_param, 3);
  EXPECT_EQ(course.layers[9].follow_shake, 1);
  EXPECT_EQ(course.layers[4].draw_pass, 1);  // the source itself is untouched
  EXPECT_EQ(header().layer_path_source[9], 4);
  EXPECT_EQ(header().layer_path_source[11], 4);
  EXPECT_EQ(header().layer_path_source[4], -1);
  CourseFiles g;
  g.parse({"#COPYLAYERPATH", "250 1", "#COPYLAYERINFO", "-1 2"});  // the first number is stored as written
  EXPECT_EQ(header().layer_path_source[1], 250);
  // A source of -1 copies nothing, so layer 2 stays zero.
  EXPECT_EQ(course.layers[2].draw_pass, 0);
}

// #CALCSCOREBASE_1 "op,kind,k" works out x from k and the level number L, then applies op to the
// base. #CALCSCOREBASE_0 "op,x" takes x directly. The ops are 0 set, 1 add, 2 subtract, 3
// multiply, 4 divide and 5 remainder. For "3,3,2" at level 6, x = 2 × 6 = 12, and 10 × 12 = 120.
TEST(Keywords, ScoreBaseArithmetic) {
  struct Case {
    const char* keyword;
    const char* line;
    int32_t l5, l6, l7;  // score_base of levels 5..7, starting from 10
  } cases[] = {
      {"#CALCSCOREBASE_1", "0,2,3", 2, 3, 4},      // set to L - 3
      {"#CALCSCOREBASE_1", "1,1,3", 18, 19, 20},   // add k + L
      {"#CALCSCOREBASE_1", "3,3,2", 100, 120, 140},  // multiply by k x L
      {"#CALCSCOREBASE_1", "0,4,2", 2, 3, 3},      // L / k
      {"#CALCSCOREBASE_1", "0,5,4", 1, 2, 3},      // L % k
      {"#CALCSCOREBASE_1", "0,4,0", 0, 0, 0},      // L / 0 gives 0
      {"#CALCSCOREBASE_1", "4,4,0", 10, 10, 10},   // and dividing by it leaves the base
      {"#CALCSCOREBASE_1", "0,9,3", 0, 0, 0},      // unknown kind: x = 0
      {"#CALCSCOREBASE_1", "0", 0, 0, 0},          // missing numbers read as 0
      {"#CALCSCOREBASE_0", "2,4", 6, 6, 6},
      {"#CALCSCOREBASE_0", "4,3", 3, 3, 3},
      {"#CALCSCOREBASE_0", "5,-3", 1, 1, 1},
      {"#CALCSCOREBASE_0", "4,0", 10, 10, 10},     // division by zero leaves the base
      {"#CALCSCOREBASE_0", "5,0", 10, 10, 10},
      {"#CALCSCOREBASE_0", "7,5", 10, 10, 10},     // unknown operation
  };
  for (const Case& c : cases) {
    CourseFiles f;
    // #SCOREBASE comes before #SETLEVEL, so levels 4 and 8 hold 10 too, which shows the
    // calculation stops at levels 5..7.
    f.parse({"#SCOREBASE", "10", "#SETLEVEL", "5", "#SETRANGE", "3", c.keyword, c.line});
    EXPECT_EQ(level(4).score_base, 10) << c.keyword << " " << c.line;
    EXPECT_EQ(level(5).score_base, c.l5) << c.keyword << " " << c.line;
    EXPECT_EQ(level(6).score_base, c.l6) << c.keyword << " " << c.line;
    EXPECT_EQ(level(7).score_base, c.l7) << c.keyword << " " << c.line;
    EXPECT_EQ(level(8).score_base, 10) << c.keyword << " " << c.line;
  }
}

// The second #IF 7 has one clause, so it overwrites slot 0 only (T-LINE is 13, != is 5) and keeps
// slot 1 from the first. Block 120 clamps to 99. There the unknown name NOPE gives variable -1 but
// < still stores 0, and L-TIME fills slot 1.
TEST(Keywords, IfStoresClausesAndSkipsItsBody) {
  CourseFiles f;
  f.parse({"#IF", "7 SCORE >= 100 && LEVEL == 2", "#TITLE", "inside", "*ENDIF", "#IF",
           "7 T-LINE != 5", "*ENDIF", "#IF", "8", "*ENDIF", "#IF", "120 NOPE < 3 && L-TIME > 60", "*ENDIF"});
  const auto& c7 = header().if_condition[7];
  EXPECT_EQ(c7[0].variable, 13);  // the second #IF 7 replaced clause 0 ...
  EXPECT_EQ(c7[0].comparison, 5);
  EXPECT_EQ(c7[0].value, 5);
  EXPECT_EQ(c7[1].variable, 0);   // ... and kept clause 1 of the first
  EXPECT_EQ(c7[1].comparison, 4);
  EXPECT_EQ(c7[1].value, 2);
  EXPECT_EQ(c7[2].variable, -1);
  EXPECT_STREQ(header().title, "");  // the body is skipped in a whole-file parse
  EXPECT_GT(header().if_section_offset[7], 0);
  // A block without clauses keeps -1 clauses and is rejected, but its body is still marked.
  EXPECT_EQ(header().if_condition[8][0].variable, -1);
  // Offsets are recorded per block in file order, so block 8's comes after block 7's.
  EXPECT_GT(header().if_section_offset[8], header().if_section_offset[7]);
  EXPECT_EQ(f.count(PARSE_REJECTED_BLANK), 1);
  // Block numbers are clamped; unknown names give -1 codes.
  EXPECT_EQ(header().if_condition[99][0].variable, -1);
  EXPECT_EQ(header().if_condition[99][0].comparison, 0);
  EXPECT_EQ(header().if_condition[99][1].variable, 5);
}

// Only levels 2 and 3, the range set just before, receive the numbers and both clauses. Clause 2
// keeps 0 rather than -1.
TEST(Keywords, LevelUpClausesGoToEveryLevelOfTheRange) {
  CourseFiles f;
  f.parse({"#SETLEVEL", "2", "#SETRANGE", "2", "#LEVELUP", "1,1 L-LINE >= 10 && T-TIME > 600"});
  for (int32_t l : {2, 3}) {
    EXPECT_EQ(level(l).level_up[0], 1);
    EXPECT_EQ(level(l).level_up_clause[0].variable, 12);
    EXPECT_EQ(level(l).level_up_clause[1].value, 600);
    EXPECT_EQ(level(l).level_up_clause[2].variable, 0);  // untouched: levels 1..99 start at 0
    EXPECT_EQ(level(l).obstacle_flag[1], 1);
  }
  EXPECT_EQ(level(4).level_up[0], 0);
  EXPECT_EQ(level(4).obstacle_flag[1], 0);
}

// In "cmp VAR numbers", <= is comparison 1, SCORE is variable 8, and the numbers fill rank_form
// from index 0. The second parse reuses the store: the reversed "=<" and lowercase "score" give -1
// codes, yet 5 is still stored.
TEST(Keywords, RankForm) {
  CourseFiles f;
  f.parse({"#RANKFORM", "<= SCORE 3,1,0,1"});
  EXPECT_EQ(header().rank_form_comparison, 1);
  EXPECT_EQ(header().rank_form_variable, 8);
  EXPECT_EQ(header().rank_form[0], 3);
  EXPECT_EQ(header().rank_form[3], 1);
  f.parse({"#RANKFORM", "=< score 5"});
  EXPECT_EQ(header().rank_form_comparison, -1);
  EXPECT_EQ(header().rank_form_variable, -1);
  EXPECT_EQ(header().rank_form[0], 5);
}

// Only motion 0's numbers, the spin angle and the spin speed are taken as degrees and stored in
// radians (180 → pi, 90 → pi/2, 45 → pi/4, -90 → -pi/2). The other axes keep their numbers as
// written, as motion 3's 640 shows. Motion 0's initial_velocity gets the same pi/2 as its
// velocity.
TEST(Keywords, LayerAnglesAreStoredInRadians) {
  CourseFiles f;
  f.parse({"#LAYERINFO_ROTA", "3 1,1,2.5,90,-180,16,8", "#LAYERINFO_ACT", "3 4,180,1,2,3,90,5,6,7,8,45,9",
           "#LAYERINFO_LIMIT", "3 0,640,0,480,-1,1,-90,90,0.5,2,1,2,3,4,5", "#LAYERINFO_XY", "3 12.5,-4"});
  const LayerRecord& l = course.layers[3];
  const double pi = std::acos(-1.0);
  EXPECT_EQ(l.rota_enabled, 1);
  EXPECT_DOUBLE_EQ(l.spin_angle, pi / 2);
  EXPECT_DOUBLE_EQ(l.spin_speed, -pi);
  EXPECT_DOUBLE_EQ(l.motion[2].value, 2.5);
  EXPECT_DOUBLE_EQ(l.pivot_y, 8);
  EXPECT_EQ(l.act_enabled, 1);
  EXPECT_DOUBLE_EQ(l.motion[1].value, 4);
  EXPECT_DOUBLE_EQ(l.motion[0].value, pi);
  EXPECT_DOUBLE_EQ(l.motion[3].velocity, 1);
  EXPECT_DOUBLE_EQ(l.motion[4].velocity, 2);
  EXPECT_DOUBLE_EQ(l.motion[1].velocity, 3);
  EXPECT_DOUBLE_EQ(l.motion[0].velocity, pi / 2);
  EXPECT_DOUBLE_EQ(l.motion[0].initial_velocity, pi / 2);
  EXPECT_DOUBLE_EQ(l.motion[2].velocity, 5);
  EXPECT_DOUBLE_EQ(l.motion[3].acceleration, 6);
  EXPECT_DOUBLE_EQ(l.motion[0].acceleration, pi / 4);
  EXPECT_DOUBLE_EQ(l.motion[2].acceleration, 9);
  EXPECT_DOUBLE_EQ(l.motion[3].maximum, 640);
  EXPECT_DOUBLE_EQ(l.motion[4].maximum, 480);
  EXPECT_DOUBLE_EQ(l.motion[0].minimum, -pi / 2);
  EXPECT_DOUBLE_EQ(l.motion[2].maximum, 2);
  EXPECT_EQ(l.motion[3].mode, 1);
  EXPECT_EQ(l.motion[2].mode, 5);
  EXPECT_DOUBLE_EQ(l.motion[3].value, 12.5);
  EXPECT_DOUBLE_EQ(l.motion[4].value, -4);
}

// Paths written before #CURRENTDIRFLAG 1 are stored as given; later ones are joined to the course
// folder and "/". The 200-byte folder name pushes the 60-byte rotation name over the limit. That
// path is stored empty and PARSE_PATH_TOO_LONG is reported once.
TEST(Keywords, PathsJoinTheCourseFolder) {
  CourseFiles f;
  std::string dir_name(200, 'd');
  f.write(dir_name + "/c.kvcs", course_test::crlf({"#SHAPEPATH", "1 near.txt", "#CURRENTDIRFLAG", "1", "#SHAPEPATH",
                                                    "2 shape.txt", "#ROTATIONPATH", "3 " + std::string(60, 'r'),
                                                    "#INITIALFIELDPATH", "f.txt", "#SAVEFILEPATH", "rec.save"}));
  f.parse_path(f.folder.file(dir_name + "/c.kvcs"));
  std::string dir = f.folder.path() + "/" + dir_name + "/";
  EXPECT_STREQ(header().shape_path[1], "near.txt");
  EXPECT_EQ(std::string(header().shape_path[2]), dir + "shape.txt");
  EXPECT_STREQ(header().rotation_path[3], "");  // would pass 255 bytes: stored empty
  EXPECT_EQ(f.count(PARSE_PATH_TOO_LONG), 1);
  EXPECT_EQ(std::string(level(0).initial_field_path), dir + "f.txt");
  EXPECT_EQ(std::string(course.record_path), dir + "rec.save");
}

// The save path is taken only if it is relative and has no whole ".." component. A leading "/" or
// a ".." segment is refused with one event, while "..x" and "a..b" pass.
TEST(Keywords, SaveFilePathStaysInsideTheGameFolder) {
  struct Case {
    const char* line;
    bool taken;
  } cases[] = {{"dat/save/speed.save", true}, {"../outside.save", false}, {"/etc/passwd", false},
               {"dat/../../x.save", false},   {"dat/..x/y.save", true},  {"a..b.save", true}};
  for (const Case& c : cases) {
    CourseFiles f;
    f.parse({"#SAVEFILEPATH", c.line});
    EXPECT_EQ(std::string(course.record_path) == c.line, c.taken) << c.line;
    EXPECT_EQ(f.count(PARSE_SAVE_PATH_REFUSED), c.taken ? 0 : 1) << c.line;
  }
}

// Index 12 clamps to 9 and -1 to 0. The blackout numbers alternate the second index: 1, 2, 3, 4
// fill [0][0], [1][0], [0][1], [1][1]. With no #SETLEVEL, the list keywords reach levels 0 and 99
// alike.
TEST(Keywords, IndexedTablesAndLists) {
  CourseFiles f;
  f.parse({"#SHAPEBLACKOUT", "12 1,2,3,4", "#BGMINFO", "3 44100,200", "#EXCHANGETETRIMINO", "-1 1,2,3,4,5,6",
           "#DRAWLAYER", "1,5,300,-2", "#DRAWLAYER_RANGE", "10,12", "#DRAWLAYER_RANGE", "20,15", "#APPLYIF", "0,99",
           "#EMERGEROW", "1,2,3,4,5,6,7", "#ADDBACKNUM", "1,2", "#ADDBACKNUM", "1"});
  EXPECT_EQ(header().shape_blackout[9][0][0], 1);
  EXPECT_EQ(header().shape_blackout[9][1][0], 2);
  EXPECT_EQ(header().shape_blackout[9][0][1], 3);
  EXPECT_EQ(header().shape_blackout[9][1][1], 4);
  EXPECT_EQ(header().bgm_loop_start[3], 44100);
  EXPECT_EQ(header().bgm_slot_volume[3], 200);
  EXPECT_EQ(header().exchange_tetrimino[0][5], 6);
  for (int32_t l : {0, 99}) {
    const LevelBlock& b = level(l);
    int32_t drawn = 0;
    for (int32_t n = 0; n < LAYER_COUNT; ++n) drawn += b.draw_layer[n];
    EXPECT_EQ(drawn, 5);  // 1, 5 and 10..12; 20..15 is no range
    EXPECT_EQ(b.draw_layer[11], 1);
    EXPECT_EQ(b.apply_if[0] + b.apply_if[99], 2);
    EXPECT_EQ(b.emerge[6].row, 7);
    EXPECT_EQ(b.emerge[6].column, 0);
    EXPECT_EQ(b.back_number[0], 2);
    EXPECT_EQ(b.back_number[1], 2);
  }
}

// A shorter line overwrites only the values it has, so "9,8" keeps the 3 from the first line. Both
// the two-number line and "x" raise PARSE_SHORT_LINE.
TEST(Keywords, ShortLinesKeepTheMissingValues) {
  CourseFiles f;
  f.parse({"#LINECLEARPOINT", "1,2,3,4,5", "#LINECLEARPOINT", "9,8", "#LINECLEARPOINT", "x"});
  EXPECT_EQ(level(3).line_clear_point[0], 9);
  EXPECT_EQ(level(3).line_clear_point[1], 8);
  EXPECT_EQ(level(3).line_clear_point[2], 3);
  EXPECT_EQ(f.count(PARSE_SHORT_LINE), 2);
  EXPECT_EQ(f.count(PARSE_REJECTED_BLANK), 0);  // "x" converts nothing but is not blank
}

}  // namespace
