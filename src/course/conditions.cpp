// The condition language at run time: variable and comparison names, labels and glyphs, the
// live values of the forty variables, clause tests, conditional blocks and the rank rule.
#include "course/conditions.h"

#include <cmath>    // trunc
#include <cstring>  // strcmp

#include "course/course_data.h"  // course, level blocks, name tables
#include "course/parser.h"       // parse_course for conditional blocks
#include "play/play_state.h"     // play_state and current_level_block: what the variables read
#include "save/course_record.h"   // course_record_value: HIGHESTSCORE

// The index of a name is its variable code: variable_code returns the position, and variable_value
// switches on the VAR_ constants, so the two orders must agree.
const char variable_names[VARIABLE_COUNT][NAME_BYTES] = {
    "LEVEL",       "POINT",        "POINTMAX",    "TARGET",         "LEFTOVER",    "L-TIME",
    "T-TIME",      "OBSTACLE",     "SCORE",       "HIGHESTSCORE",   "L-TETRIMINO", "T-TETRIMINO",
    "L-LINE",      "T-LINE",       "TETRIMINO/M", "LINE/M",         "L-TETRIS",    "T-TETRIS",
    "L-B2B",       "T-B2B",        "L-TSPIN",     "T-TSPIN",        "L-REN",       "T-REN",
    "NUMERATOR",   "DENOMINATOR",  "LDT",         "LCT",            "ARE",         "DAS",
    "RANK",        "SCOREPPM",     "T-TIMEPPM",   "L-MAXREN",       "T-MAXREN",    "RAND-GAME",
    "RAND-LEVEL",  "RAND-LINE",    "RAND-TETRIMINO", "RAND-FRAME",
};

// Indexed by comparison code in the same order as the CMP_ cases of compare, so "<=" is code 1.
const char comparison_names[COMPARISON_COUNT][NAME_BYTES] = {"<", "<=", ">", ">=", "==", "!="};

// CP932 bytes; the Japanese text of each label is in its comment.
const char variable_labels[VARIABLE_COUNT][20] = {
    "\x83\x8c\x83x\x83\x8b",                                  // レベル
    "\x83|\x83" "C\x83\x93\x83g",                             // ポイント
    "\xce\xdf\xb2\xdd\xc4\x8d\xc5\x91\xe5\x92l",              // ﾎﾟｲﾝﾄ最大値
    "\x96\xda\x95W\x8e\x9e\x93_",                             // 目標時点
    "\x97]\x8f\xe8\x8e\x9e\x8a\xd4\x97\xca",                  // 余剰時間量
    "\x8d\xa1\x90\xdf\x8co\x89\xdf\x8e\x9e\x8a\xd4",          // 今節経過時間
    "\x8d\x87\x8cv\x8co\x89\xdf\x8e\x9e\x8a\xd4",             // 合計経過時間
    "\x96W\x8aQ\x8aJ\x8en\x8e\x9e\x93_",                      // 妨害開始時点
    "\x93\xbe\x93_",                                          // 得点
    "\x8d\xc5\x8d\x82\x93\xbe\x93_",                          // 最高得点
    "\x83" "e\x83g\x83\x8a\x83~\x83m",                        // テトリミノ
    "\x8d\x87\x8cv\xc3\xc4\xd8\xd0\xc9",                      // 合計ﾃﾄﾘﾐﾉ
    "\x83\x89\x83" "C\x83\x93",                               // ライン
    "\x8d\x87\x8cv\xd7\xb2\xdd",                              // 合計ﾗｲﾝ
    "\xc3\xc4\xd8\xd0\xc9/\x95\xaa",                          // ﾃﾄﾘﾐﾉ/分
    "\xd7\xb2\xdd/\x95\xaa",                                  // ﾗｲﾝ/分
    "\x83" "e\x83g\x83\x8a\x83X",                             // テトリス
    "\x8d\x87\x8cv\xc3\xc4\xd8\xbd",                          // 合計ﾃﾄﾘｽ
    "\x82" "a\x82Q\x82" "a",                                  // Ｂ２Ｂ
    "\x8d\x87\x8cvB2B",                                       // 合計B2B
    "\x82s\x83X\x83s\x83\x93",                                // Ｔスピン
    "\x8d\x87\x8cvT\xbd\xcb\xdf\xdd",                         // 合計Tｽﾋﾟﾝ
    "\x82q\x82" "d\x82m",                                     // ＲＥＮ
    "\x8d\x87\x8cvREN",                                       // 合計REN
    "\x82" "f\x95\xaa\x8eq",                                  // Ｇ分子
    "\x82" "f\x95\xaa\x95\xea",                               // Ｇ分母
    "\x8c\xc5\x92\xe8\x8e\x9e\x8a\xd4",                       // 固定時間
    "\xd7\xb2\xdd\x8f\xc1\x8b\x8e\x8e\x9e\x8a\xd4",           // ﾗｲﾝ消去時間
    "\x8fo\x8c\xbb\x97P\x97\x5c",                             // 出現猶予
    "\x8e\xa9\x93\xae\x88\xda\x93\xae\x8aJ\x8en\x97P\x97\x5c",  // 自動移動開始猶予
    "\x95]\x89\xbf",                                          // 評価
    "\x93\xbe\x93_\x97\xa6",                                  // 得点率
    "",                                                       // T-TIMEPPM has no label
    "\x8d\xc5\x92\xb7\x82q\x82" "d\x82m",                     // 最長ＲＥＮ
    "\x91\x8d\x8d\x87\x8d\xc5\x92\xb7REN",                    // 総合最長REN
    "\x97\x90\x90\x94/\x83Q\x81[\x83\x80",                    // 乱数/ゲーム
    "\x97\x90\x90\x94/\x83\x8c\x83x\x83\x8b",                 // 乱数/レベル
    "\x97\x90\x90\x94/\x83\x89\x83" "C\x83\x93",              // 乱数/ライン
    "\x97\x90\x90\x94/\x83" "e\x83g\x83\x8a\x83~\x83m",       // 乱数/テトリミノ
    "\x97\x90\x90\x94/\x83t\x83\x8c\x81[\x83\x80",            // 乱数/フレーム
};

// Indexed like comparison_names; each glyph is two CP932 bytes and its zero, within the 4 bytes of
// a row.
const char comparison_glyphs[COMPARISON_COUNT][4] = {
    "\x81\x83",  // ＜
    "\x81\x85",  // ≦
    "\x81\x84",  // ＞
    "\x81\x86",  // ≧
    "\x81\x81",  // ＝
    "\x81\x82",  // ≠
};

namespace {

// A linear search with exact, case-sensitive matching that returns the first index whose name
// equals the given one. A null or empty name, or one not in the table, gives -1.
int32_t lookup(const char* name, const char (*names)[NAME_BYTES], int32_t count) {
  if (name == nullptr || name[0] == '\0') return -1;
  for (int32_t code = 0; code < count; ++code) {
    if (std::strcmp(names[code], name) == 0) return code;
  }
  return -1;
}

// A count per million of a course total: truncated towards zero; a total of 0 or a result
// beyond 32 bits reads as the most negative 32-bit integer.
int32_t per_million(int32_t count, int32_t total) {
  // The sentinel stands in for the rate instead of dividing by zero.
  if (total == 0) return INT32_MIN;
  // Score 12345 out of a course total of 50000 gives 0.2469 × 1000000 = 246900. A negative count
  // truncates towards zero: -1 out of 3 gives -333333.
  double rate = std::trunc(static_cast<double>(count) / static_cast<double>(total) * 1000000.0);
  // The negated test also rejects a result that is not a number. Count 3000 out of total 1 gives
  // 3000000000, above INT32_MAX, so it reads INT32_MIN.
  if (!(rate >= static_cast<double>(INT32_MIN) && rate <= static_cast<double>(INT32_MAX))) return INT32_MIN;
  return static_cast<int32_t>(rate);
}

// Any code outside the six comparisons compares false.
bool compare(int32_t left, int32_t comparison, int32_t right) {
  switch (comparison) {
    case CMP_LESS: return left < right;
    case CMP_LESS_EQUAL: return left <= right;
    case CMP_GREATER: return left > right;
    case CMP_GREATER_EQUAL: return left >= right;
    case CMP_EQUAL: return left == right;
    case CMP_NOT_EQUAL: return left != right;
    default: return false;
  }
}

}  // namespace

int32_t variable_code(const char* name) { return lookup(name, variable_names, VARIABLE_COUNT); }
int32_t comparison_code(const char* name) { return lookup(name, comparison_names, COMPARISON_COUNT); }

// Takes counters and randomness from play_state, level settings from the current level block, the
// best score from the course record, and the two rates from the course totals. A code outside the
// forty variables reads -1.
int32_t variable_value(int32_t code) {
  const PlayState& p = play_state;
  const LevelBlock& b = current_level_block();
  switch (code) {
    case VAR_LEVEL: return p.level;
    case VAR_POINT: return p.point;
    case VAR_POINTMAX: return b.point_max;
    case VAR_TARGET: return b.target_time;
    case VAR_LEFTOVER: return p.leftover;
    case VAR_L_TIME: return p.l_time;
    case VAR_T_TIME: return p.t_time;
    case VAR_OBSTACLE: return b.obstacle_start;
    case VAR_SCORE: return p.score;
    case VAR_HIGHESTSCORE: return course_record_value(RECORD_BEST_SCORE);
    case VAR_L_TETRIMINO: return p.l_tetrimino;
    case VAR_T_TETRIMINO: return p.t_tetrimino;
    case VAR_L_LINE: return p.l_line;
    case VAR_T_LINE: return p.t_line;
    case VAR_TETRIMINO_PER_MINUTE: return p.tetrimino_per_minute;
    case VAR_LINE_PER_MINUTE: return p.line_per_minute;
    case VAR_L_TETRIS: return p.l_tetris;
    case VAR_T_TETRIS: return p.t_tetris;
    case VAR_L_B2B: return p.l_b2b;
    case VAR_T_B2B: return p.t_b2b;
    case VAR_L_TSPIN: return p.l_tspin;
    case VAR_T_TSPIN: return p.t_tspin;
    case VAR_L_REN: return p.l_ren;
    case VAR_T_REN: return p.t_ren;
    case VAR_NUMERATOR: return b.gravity_numerator;
    case VAR_DENOMINATOR: return b.gravity_denominator;
    case VAR_LDT: return b.lock_delay;
    case VAR_LCT: return b.line_clear_delay;
    case VAR_ARE: return b.spawn_delay;
    case VAR_DAS: return b.auto_shift_delay;
    case VAR_RANK: return p.rank;
    case VAR_SCOREPPM: return per_million(p.score, course.course_max_score);
    case VAR_T_TIMEPPM: return per_million(p.t_time, course.course_target_total);
    case VAR_L_MAXREN: return p.l_maxren;
    case VAR_T_MAXREN: return p.t_maxren;
    case VAR_RAND_GAME: return p.rand_game;
    case VAR_RAND_LEVEL: return p.rand_level;
    case VAR_RAND_LINE: return p.rand_line;
    case VAR_RAND_TETRIMINO: return p.rand_tetrimino;
    case VAR_RAND_FRAME: return p.rand_frame;
    default: return -1;
  }
}

// A clause whose variable or comparison is negative counts as empty and always holds. A comparison
// code above the range fails in compare, and a variable code above the range reads -1.
bool clause_holds(const ConditionClause& clause) {
  if (clause.variable < 0 || clause.comparison < 0) return true;
  return compare(variable_value(clause.variable), clause.comparison, clause.value);
}

// The clauses are joined by AND: the first failing one ends the test. The array must hold
// CLAUSE_COUNT clauses, and a block whose clauses are all empty holds.
bool clauses_hold(const ConditionClause* clauses) {
  for (int32_t i = 0; i < CLAUSE_COUNT; ++i) {
    if (!clause_holds(clauses[i])) return false;
  }
  return true;
}

// Applies block n only when its condition turns true, and block_applied stops it from being
// applied again on every call while it stays true. When the condition turns false, only the flag
// is cleared, so the block applies again the next time it holds. Blocks the current level does not
// enable are skipped and keep their flag.
void update_conditional_blocks() {
  for (int32_t n = 0; n < IF_BLOCK_COUNT; ++n) {
    if (current_level_block().apply_if[n] == 0) continue;
    bool holds = clauses_hold(course.course_header.if_condition[n]);
    if (holds && play_state.block_applied[n] == 0) {
      parse_course(course.course_path, n);
      play_state.block_applied[n] = 1;
    } else if (!holds && play_state.block_applied[n] == 1) {
      play_state.block_applied[n] = 0;
    }
  }
}

// Returns -1 when the rank rule's variable or comparison is out of range. Otherwise it scans from
// the top rank down to 1 and returns the first c where rank_base[c] compared with the value holds,
// else 0. For example, with "<=", bases 100, 200 and 300 for ranks 1 to 3 and a value of 250, rank
// 3 fails (300 <= 250) and rank 2 holds (200 <= 250), so the result is 2.
int32_t compute_rank() {
  const CourseHeader& h = course.course_header;
  if (h.rank_form_variable < 0 || h.rank_form_variable >= VARIABLE_COUNT) return -1;
  if (h.rank_form_comparison < 0 || h.rank_form_comparison >= COMPARISON_COUNT) return -1;
  int32_t value = variable_value(h.rank_form_variable);
  // rank_form[0] is capped at RANK_COUNT - 1. A value of 0 or below skips the loop, so the rank is
  // 0.
  int32_t top = h.rank_form[0] < RANK_COUNT ? h.rank_form[0] : RANK_COUNT - 1;
  for (int32_t c = top; c >= 1; --c) {
    if (compare(h.rank_base[c], h.rank_form_comparison, value)) return c;
  }
  return 0;
}
