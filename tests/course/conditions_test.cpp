// The condition language: every variable's live value, the two rates, clause tests, the
// rising edge of conditional blocks and their re-application, nesting, and the rank rule.
#include <gtest/gtest.h>
#include <iconv.h>

#include <climits>
#include <cstring>
#include <string>

#include "course/conditions.h"
#include "course/course_data.h"
#include "course/parser.h"
#include "course_fixture.h"
#include "play/play_state.h"

namespace {

using course_test::CourseFiles;
using course_test::level;

// Converts CP932 bytes to UTF-8 with iconv so the label tables can be compared with the UTF-8
// literals below. A failed conversion, such as a bad byte pair or output longer than 127 bytes,
// returns "<bad>", so it shows up as an ordinary mismatch.
std::string to_utf8(const char* cp932) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  char out[128] = {};
  char* in = const_cast<char*>(cp932);
  size_t in_left = std::strlen(cp932), out_left = sizeof out - 1;
  char* o = out;
  size_t r = iconv(cd, &in, &in_left, &o, &out_left);
  iconv_close(cd);
  return r == static_cast<size_t>(-1) ? "<bad>" : std::string(out);
}

// The label, name and glyph tables must line up by code. Each label must convert to the expected
// text, and each name must look up to its own code, so a name used twice fails at the later code.
TEST(Conditions, NamesLabelsAndGlyphs) {
  const char* labels[VARIABLE_COUNT] = {
      "レベル", "ポイント", "ﾎﾟｲﾝﾄ最大値", "目標時点", "余剰時間量", "今節経過時間", "合計経過時間", "妨害開始時点",
      "得点", "最高得点", "テトリミノ", "合計ﾃﾄﾘﾐﾉ", "ライン", "合計ﾗｲﾝ", "ﾃﾄﾘﾐﾉ/分", "ﾗｲﾝ/分", "テトリス",
      "合計ﾃﾄﾘｽ", "Ｂ２Ｂ", "合計B2B", "Ｔスピン", "合計Tｽﾋﾟﾝ", "ＲＥＮ", "合計REN", "Ｇ分子", "Ｇ分母",
      "固定時間", "ﾗｲﾝ消去時間", "出現猶予", "自動移動開始猶予", "評価", "得点率", "", "最長ＲＥＮ",
      "総合最長REN", "乱数/ゲーム", "乱数/レベル", "乱数/ライン", "乱数/テトリミノ", "乱数/フレーム"};
  for (int32_t code = 0; code < VARIABLE_COUNT; ++code) {
    EXPECT_EQ(to_utf8(variable_labels[code]), labels[code]) << code;
    EXPECT_EQ(variable_code(variable_names[code]), code) << variable_names[code];
  }
  const char* glyphs[COMPARISON_COUNT] = {"＜", "≦", "＞", "≧", "＝", "≠"};
  for (int32_t code = 0; code < COMPARISON_COUNT; ++code) {
    EXPECT_EQ(to_utf8(comparison_glyphs[code]), glyphs[code]) << code;
    EXPECT_EQ(comparison_code(comparison_names[code]), code);
  }
  EXPECT_EQ(variable_code("T-TIMEPPM"), 32);
  // Lookups match whole names exactly. Lowercase "level" is not the "LEVEL" used in clause lines,
  // and the reversed "=<" is no comparison.
  EXPECT_EQ(variable_code("level"), -1);
  EXPECT_EQ(variable_code(""), -1);
  EXPECT_EQ(comparison_code("=<"), -1);
}

// Each variable in turn gets 1000 + its code in the field it should read, is checked, and is reset
// to 0. This way a wrong mapping cannot pass by reading a value left behind by an earlier code.
TEST(Conditions, EveryVariableReadsItsValue) {
  CourseFiles f;
  play_state = {};
  play_state.level = 2;
  LevelBlock& b = course.level_blocks[2];
  int32_t* play_fields[] = {&play_state.level, &play_state.point, nullptr, nullptr, &play_state.leftover,
                            &play_state.l_time, &play_state.t_time, nullptr, &play_state.score, nullptr,
                            &play_state.l_tetrimino, &play_state.t_tetrimino, &play_state.l_line, &play_state.t_line,
                            &play_state.tetrimino_per_minute, &play_state.line_per_minute, &play_state.l_tetris,
                            &play_state.t_tetris, &play_state.l_b2b, &play_state.t_b2b, &play_state.l_tspin,
                            &play_state.t_tspin, &play_state.l_ren, &play_state.t_ren, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, &play_state.rank, nullptr, nullptr, &play_state.l_maxren,
                            &play_state.t_maxren, &play_state.rand_game, &play_state.rand_level, &play_state.rand_line,
                            &play_state.rand_tetrimino, &play_state.rand_frame};
  // This table covers codes 0 to 29 only, so the lookup below tests code < 30 before indexing it.
  int32_t* level_fields[] = {nullptr, nullptr, &b.point_max, &b.target_time, nullptr, nullptr, nullptr,
                             &b.obstacle_start, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             &b.gravity_numerator, &b.gravity_denominator, &b.lock_delay, &b.line_clear_delay,
                             &b.spawn_delay, &b.auto_shift_delay};
  for (int32_t code = 0; code < VARIABLE_COUNT; ++code) {
    // Four codes are skipped. LEVEL is skipped because writing it would move the block being read;
    // it is checked after the loop. The two rates are computed and tested on their own.
    // HIGHESTSCORE has no field in either table.
    if (code == VAR_LEVEL || code == VAR_HIGHESTSCORE || code == VAR_SCOREPPM || code == VAR_T_TIMEPPM) continue;
    // For example, code 2 takes point_max from level block 2, while code 4, null in the level
    // table, falls back to play_state.leftover.
    int32_t* field = code < 30 && level_fields[code] != nullptr ? level_fields[code] : play_fields[code];
    ASSERT_NE(field, nullptr) << code;
    *field = 1000 + code;
    EXPECT_EQ(variable_value(code), 1000 + code) << variable_names[code];
    *field = 0;
  }
  EXPECT_EQ(variable_value(VAR_LEVEL), 2);
  EXPECT_EQ(variable_value(40), -1);
  EXPECT_EQ(variable_value(-1), -1);
}

// Both rates are count × 1,000,000 / total: score over course_max_score, and t_time over
// course_target_total. 1/3 gives 333333 and -1/3 gives -333333, truncating toward zero. A total of
// 0, or 2000000000 × 1,000,000 (too big for int32), gives INT_MIN, while 2147 × 1,000,000 =
// 2147000000 still fits.
TEST(Conditions, RatesPerMillion) {
  struct Case {
    int32_t count, total, expected;
  } cases[] = {{1, 3, 333333}, {-1, 3, -333333}, {3, 3, 1000000}, {5, 0, INT_MIN},
               {2000000000, 1, INT_MIN}, {0, 7, 0}, {2147, 1, 2147000000}};
  play_state = {};
  for (const Case& c : cases) {
    play_state.score = c.count;
    play_state.t_time = c.count;
    course.course_max_score = c.total;
    course.course_target_total = c.total;
    EXPECT_EQ(variable_value(VAR_SCOREPPM), c.expected) << c.count << "/" << c.total;
    EXPECT_EQ(variable_value(VAR_T_TIMEPPM), c.expected) << c.count << "/" << c.total;
  }
}

// With a score of 10: a clause whose variable or comparison is -1 holds whatever its value, and
// comparison code 6 never holds. The unknown variable 45 reads -1, so it equals -1.
TEST(Conditions, ClauseTests) {
  play_state = {};
  play_state.score = 10;
  struct Case {
    ConditionClause clause;
    bool holds;
  } cases[] = {{{VAR_SCORE, CMP_LESS, 11}, true},        {{VAR_SCORE, CMP_LESS, 10}, false},
               {{VAR_SCORE, CMP_LESS_EQUAL, 10}, true},  {{VAR_SCORE, CMP_GREATER, 10}, false},
               {{VAR_SCORE, CMP_GREATER_EQUAL, 10}, true}, {{VAR_SCORE, CMP_EQUAL, 10}, true},
               {{VAR_SCORE, CMP_NOT_EQUAL, 10}, false},  {{-1, CMP_EQUAL, 99}, true},
               {{VAR_SCORE, -1, 99}, true},              {{VAR_SCORE, 6, 10}, false},
               {{45, CMP_EQUAL, -1}, true}};  // an unknown code reads -1
  for (const Case& c : cases) {
    EXPECT_EQ(clause_holds(c.clause), c.holds) << c.clause.variable << " " << c.clause.comparison << " " << c.clause.value;
  }
  // A clause list holds only if every slot holds. Slots set to -1 count as true, and one failing
  // clause in the last slot makes the whole list fail.
  ConditionClause five[CLAUSE_COUNT] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
  EXPECT_TRUE(clauses_hold(five));
  five[4] = {VAR_SCORE, CMP_GREATER, 10};
  EXPECT_FALSE(clauses_hold(five));
}

// A course whose block 0 adds 1 to the score base from the current level on, watched by
// levels 3 and 4, holding while T-LINE >= 2.
class ConditionalBlocks : public ::testing::Test {
 protected:
  // #APPLYIF 0 under #SETLEVEL 3 / #SETRANGE 2 makes levels 3 and 4 watch block 0. This whole-file
  // parse skips the #IF body, which runs only when update_conditional_blocks finds its clause
  // true.
  void SetUp() override {
    f.parse({"#SETLEVEL", "3", "#SETRANGE", "2", "#APPLYIF", "0", "#SETLEVEL", "0", "#SETRANGE", "100", "#IF",
             "0 T-LINE >= 2", "#CALCSCOREBASE_0", "1,1", "*ENDIF", "#MAINDATAFIELD", "1,1,1,1,1,1,1,1,1",
             "1,1,1,1,1,1,1,1,1", "1,1,1,1,1,1,1,1,1", "1,1,1,1,1,1,1,1,1", "1,1,1,1,1,1,1,1,1",
             "1,1,1,1,1,1,1,1,1"});
    play_state = {};
    play_state.level = 3;
  }
  // One frame of play: T-LINE is set, then the update reads the clause afresh and applies block 0
  // if the clause has just become true.
  void frame(int32_t t_line) {
    play_state.t_line = t_line;
    update_conditional_blocks();
  }
  CourseFiles f;
};

// block_applied[0] stays set while the clause holds, so the frames at 3 and 5 apply nothing. The
// false frame at 1 clears it, and the next true frame adds 1 again, taking level 3 from 1 to 2.
TEST_F(ConditionalBlocks, ApplyOnTheRisingEdgeOnly) {
  frame(0);
  EXPECT_EQ(level(3).score_base, 0);
  frame(2);
  EXPECT_EQ(level(3).score_base, 1);
  EXPECT_EQ(level(2).score_base, 0);   // the block reaches the current level and later ones
  EXPECT_EQ(level(99).score_base, 1);
  frame(3);
  frame(5);
  EXPECT_EQ(level(3).score_base, 1);   // still true: not applied again
  frame(1);
  EXPECT_EQ(play_state.block_applied[0], 0);
  frame(2);
  EXPECT_EQ(level(3).score_base, 2);   // false for a frame, then true again
}

// The test clears block_applied itself after each level change. At level 4 the block is applied
// again from level 4 on, so level 3 keeps 1 and level 4 reaches 2. At level 5 nothing applies, and
// level 5 keeps the 2 it got from the application at level 4.
TEST_F(ConditionalBlocks, ApplyAgainInTheNextWatchingLevel) {
  frame(2);
  EXPECT_EQ(level(4).score_base, 1);
  play_state.level = 4;  // a level change clears the applied flags
  std::memset(play_state.block_applied, 0, sizeof play_state.block_applied);
  frame(2);
  EXPECT_EQ(level(3).score_base, 1);
  EXPECT_EQ(level(4).score_base, 2);
  play_state.level = 5;  // level 5 does not watch block 0
  std::memset(play_state.block_applied, 0, sizeof play_state.block_applied);
  frame(2);
  EXPECT_EQ(level(5).score_base, 2);
}

TEST(ConditionalBlockBodies, MainDataNestingAndLaterBlocks) {
  CourseFiles f;
  f.parse({"#APPLYIF", "0", "#IF", "0 LEVEL >= 0", "#MAINDATAFIELD", "7,1,1,1,1,1,1,1,1", "8,1,1,1,1,1,1,1,1",
           "#APPLYIF", "1", "#IF", "2 LEVEL >= 0", "#TITLE", "inner", "*ENDIF", "#TITLE", "after", "*ENDIF",
           "#IF", "1 LEVEL >= 0", "#SUBTITLE", "block one", "*ENDIF", "#MAINDATAFIELD", "1,1,1,1,1,1,1,1,1"});
  // In the whole-file parse the body ended at the first *ENDIF (the nested block's), so the
  // lines after it were ordinary course lines.
  EXPECT_STREQ(course.course_header.title, "after");
  EXPECT_EQ(level(0).gravity_numerator, 1);
  play_state = {};
  play_state.level = 0;
  // Level 0 watches block 0 through the top-level #APPLYIF 0, and LEVEL >= 0 holds, so this one
  // update parses block 0's body starting from level 0.
  update_conditional_blocks();
  // Block 0's main data rewrote levels 0 and 1; its nested #IF ended the parse at the inner
  // *ENDIF, so the nested body ("inner") was skipped.
  EXPECT_EQ(level(0).gravity_numerator, 7);
  EXPECT_EQ(level(1).gravity_numerator, 8);
  EXPECT_STREQ(course.course_header.title, "after");
  // Block 0's #APPLYIF 1 came after its #MAINDATAFIELD, so it went to level 2 only; level 0
  // does not watch block 1.
  EXPECT_EQ(play_state.block_applied[1], 0);
  EXPECT_EQ(level(2).apply_if[1], 1);
  // Block 1's body never ran, because level 0 does not watch block 1, so the subtitle stays empty.
  EXPECT_STREQ(course.course_header.subtitle, "");
}

// Blocks are checked in order within one update. Block 0 is true at level 0 and runs #APPLYIF 1
// for the current level. Block 1 is then found watched and true in the same call, and sets the
// subtitle.
TEST(ConditionalBlockBodies, AnEarlierBlockCanSwitchOnALaterOne) {
  CourseFiles f;
  f.parse({"#APPLYIF", "0", "#IF", "0 LEVEL == 0", "#APPLYIF", "1", "*ENDIF", "#IF", "1 LEVEL == 0", "#SUBTITLE",
           "one", "*ENDIF"});
  play_state = {};
  update_conditional_blocks();
  EXPECT_STREQ(course.course_header.subtitle, "one");
  EXPECT_EQ(play_state.block_applied[1], 1);
}

// "<= SCORE 3" starts the search at rank 3 and goes down, returning the first rank whose threshold
// the score has reached. 250 misses rank 3's 300 but meets rank 2's 200, and 99 falls through to
// rank 0. Rank 4's 50 is never looked at.
TEST(Rank, SearchesFromTheTopRankDown) {
  CourseFiles f;
  f.parse({"#RANKFORM", "<= SCORE 3", "#RANKBASE", "1 100", "#RANKBASE", "2 200", "#RANKBASE", "3 300",
           "#RANKBASE", "4 50"});
  play_state = {};
  struct Case {
    int32_t score, rank;
  } cases[] = {{0, 0}, {99, 0}, {100, 1}, {250, 2}, {300, 3}, {5000, 3}};
  for (const Case& c : cases) {
    play_state.score = c.score;
    EXPECT_EQ(compute_rank(), c.rank) << c.score;
  }
  course.course_header.rank_form[0] = 0;
  EXPECT_EQ(compute_rank(), 0);
  course.course_header.rank_form[0] = 1000;  // beyond the table: searched from rank 99, whose
  EXPECT_EQ(compute_rank(), 99);             // threshold 0 the score has reached
  // An unknown variable or comparison code gives -1 rather than any rank.
  course.course_header.rank_form_variable = -1;
  EXPECT_EQ(compute_rank(), -1);
  course.course_header.rank_form_variable = VAR_SCORE;
  course.course_header.rank_form_comparison = 6;
  EXPECT_EQ(compute_rank(), -1);
}

}  // namespace
