// The list of the level's gimmicks on the panel: one line per gimmick the level switches on
// (unless hidden or in force for the whole course), the #LEVELUP conditions beneath their
// line, and "その他N種類の妨害" once the list would grow past its room.
#include <cstdarg>  // va_list
#include <cstdio>   // vsnprintf
#include <cstring>  // strlen

#include "assets/assets.h"
#include "course/conditions.h"   // condition labels and comparison glyphs
#include "course/course_data.h"
#include "media/canvas.h"
#include "media/cp932.h"
#include "media/fonts.h"
#include "play/play_state.h"
#include "render/panel.h"

namespace {

// Lines are clipped at x = 214 and placed downward from y = 231, spaced by line number.
constexpr int32_t LIST_CLIP_RIGHT = 214;
constexpr int32_t LIST_TOP = 231;
// With 12 or more listable gimmicks, the entry that reaches number 11 becomes the summary line.
// Condition lines also advance the number.
constexpr int32_t MORE_FROM_LINE = 11;   // from this line on, a long list is summed up
constexpr int32_t MORE_FROM_COUNT = 12;  // ... when it has at least this many gimmicks
constexpr int32_t LABEL_BYTES = 64;

const char* const DROP_EFFECT_NAMES[9] = {"視覚効果無し",   "視覚効果 水滴", "視覚効果 桜花",
                                          "視覚効果 雪結晶", "視覚効果 紅葉", "視覚効果 果実",
                                          "視覚効果 胡蝶",   "視覚効果 深海魚", "視覚効果 飛鳥"};

// Ordinary text for the simple gimmicks, indexed by gimmick; nullptr where the line is built.
const char* const FIXED_LINES[GIMMICK_COUNT] = {
    nullptr, nullptr, nullptr, nullptr, "ビッグ", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, "変色ブロック", "褪色ブロック", "天地倒立", "暗闇", "交互透明", "紙吹雪",
    nullptr, nullptr, "地震", "停電", nullptr, nullptr, "フルタイムカスケード", nullptr,
    "", "", "", ""};

// A gimmick is listed when the level switches it on, does not hide it, and the course does not
// have it on for the whole run.
bool listable(const LevelBlock& lb, int32_t k) {
  return lb.obstacle_flag[k] != 0 && lb.hide_obstacle[k] == 0 && course.course_header.natural_obstacle[k] == 0;
}

// An area of the well is partial unless it spans rows 0..19 and columns 0..9.
bool partial_area(const int32_t* area) { return area[0] > 0 || area[1] < 19 || area[2] > 0 || area[3] < 9; }

// Appends printf-style text to a line, never past its end.
void append(char* line, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Text is appended after the current end and truncated at GIMMICK_LINE_BYTES. line must already
// hold a terminated string shorter than that.
void append(char* line, const char* format, ...) {
  const size_t used = std::strlen(line);
  va_list args;
  va_start(args, format);
  std::vsnprintf(line + used, GIMMICK_LINE_BYTES - used, format, args);
  va_end(args);
}

void garbage_line(char* line, const char* name, const int32_t* values) {
  // values[0] picks the unit suffix. Any other value appends nothing, which leaves the line empty.
  if (values[0] == 0) append(line, "%s %d段/%dF", name, values[2], values[1]);
  if (values[0] == 1) append(line, "%s %d段/%dQ", name, values[2], values[1]);
}

void boost_line(char* line, const LevelBlock& lb) {
  // The row is counted from the bottom: boost[0] = 5 prints row 15. A negative denominator defers
  // to the level's gravity denominator to decide whether a fraction is shown.
  const int32_t row = 20 - lb.boost[0], g = lb.boost[1], den = lb.boost[2], ldt = lb.boost[3];
  const bool fraction = den > 1 || (den < 0 && lb.gravity_denominator > 1);
  // A lock delay of 0 or more adds the LDT part; a negative one gives the "from row" form.
  if (ldt >= 0) {
    if (fraction) {
      append(line, "第%d段 %d/%dG LDT%dF", row, g, den, ldt);
    } else {
      append(line, "第%d段 %dG LDT%dF", row, g, ldt);
    }
  } else if (fraction) {
    append(line, "第%d段から %d/%dG", row, g, den);
  } else {
    append(line, "第%d段から %dG", row, g);
  }
}

// The clone list names each direction by its arrow, in the order up, down, left, right; the
// counts are the ones the well draws: values 2 and 3 up and down, 0 and 1 left and right.
void clone_line(char* line, const int32_t* clone) {
  // The counts are reordered to up, down, left, right to match the arrows, as the note above says.
  const int32_t counts[4] = {clone[2], clone[3], clone[0], clone[1]};
  const char* const arrows[4] = {"↑", "↓", "←", "→"};
  // With no positive count the line stays empty, and draw_gimmick_list skips it.
  if (counts[0] <= 0 && counts[1] <= 0 && counts[2] <= 0 && counts[3] <= 0) return;
  append(line, "影身");
  for (int32_t i = 0; i < 4; ++i) {
    if (counts[i] > 0) append(line, " %d%s", counts[i], arrows[i]);
  }
}

void main_line(char* line, const LevelBlock& lb, int32_t k) {
  // Entries of "" also return here and yield empty lines, which keep their number but are not
  // drawn.
  if (FIXED_LINES[k] != nullptr) {
    append(line, "%s", FIXED_LINES[k]);
    return;
  }
  switch (k) {
    case GIMMICK_CLEARFIELD:
      append(line, "%s", partial_area(lb.clear_field) ? "部分的地形消去" : "地形消去");
      break;
    case GIMMICK_LEVELUP:
      append(line, "レベル進行 %+d", lb.level_up[0]);
      break;
    case GIMMICK_EXORCISE: {
      const bool spawn = lb.exorcise[0] != 0, landing = lb.exorcise[1] != 0;
      // The two exorcise flags choose one of four texts: both set, landing only, spawn only, or
      // neither.
      append(line, "%s", spawn && landing ? "除霊" : (landing ? "除霊 着地霊のみ" : (spawn ? "除霊 出現霊のみ" : "不除霊")));
      break;
    }
    case GIMMICK_CLEARFORBIG:
      append(line, "%s", partial_area(lb.clear_for_big) ? "部分的地形四倍角化" : "地形四倍角化");
      break;
    case GIMMICK_NOHOLD:
      // no_hold chooses the text: below 0 one fixed text, 0 and 1 each their own text, and from 2
      // on a text with the piece count.
      if (lb.no_hold < 0) {
        append(line, "ホールド使用不可");
      } else if (lb.no_hold <= 1) {
        append(line, "%s", lb.no_hold == 0 ? "ホールド無制限" : "ホールド通常");
      } else {
        append(line, "ホールド制限 %dミノ", lb.no_hold);
      }
      break;
    case GIMMICK_BOOST:
      boost_line(line, lb);
      break;
    case GIMMICK_COPYGARBAGE:
      garbage_line(line, "複写隆起", lb.copy_garbage);
      break;
    case GIMMICK_RANDOMGARBAGE:
      garbage_line(line, "乱雑隆起", lb.random_garbage);
      break;
    case GIMMICK_SHUTTER: {
      const char* const marks[4] = {" H", " 1", " 2", " 3"};
      bool any = false;
      for (int32_t i = 0; i < 4; ++i) any = any || lb.shutter[i] != 0;
      append(line, "%s", any ? "シャッター" : "ノンシャッター");
      for (int32_t i = 0; i < 4; ++i) {
        if (lb.shutter[i] != 0) append(line, "%s", marks[i]);
      }
      break;
    }
    case GIMMICK_SHADOW:
      append(line, "雲隠 固定後%dF", lb.shadow);
      break;
    case GIMMICK_SUDDENAPPEAR:
      append(line, "露顕 固定後%dF", lb.sudden_appear);
      break;
    case GIMMICK_LIFT:
      // lift[0] divided by 60 is printed as the seconds figure, so 180 prints 3.
      append(line, "リフト %d秒で%d段", lb.lift[0] / 60, lb.lift[1]);
      break;
    case GIMMICK_PRESS: {
      const bool vertical = lb.press[0] != 0, horizontal = lb.press[1] != 0;
      append(line, "%s", vertical && horizontal ? "四方圧縮" : (horizontal ? "左右圧縮" : (vertical ? "上下圧縮" : "無圧縮")));
      break;
    }
    case GIMMICK_ZEROGRAVITY: {
      const int32_t v = lb.zero_gravity[0];
      const char* const names[4] = {"平重力", "無重力 要2ライン以上", "無重力 要3ライン以上", "無重力 要4ライン"};
      // Values up to 1 use names[0], values 2..4 use names[v − 1] (3 picks names[2]), and anything
      // above 4 has its own text.
      append(line, "%s", v <= 1 ? names[0] : (v <= 4 ? names[v - 1] : "完全無重力"));
      break;
    }
    case GIMMICK_CLONE:
      clone_line(line, lb.clone);
      break;
    case GIMMICK_DROPEFFECT: {
      const int32_t v = lb.drop_effect[0];
      // A negative value has its own text, matching the random kind the drop effect picks. Values
      // above 8 fall back to entry 0.
      append(line, "%s", v < 0 ? "視覚効果 混沌" : DROP_EFFECT_NAMES[v <= 8 ? v : 0]);
      break;
    }
    default:
      break;
  }
}

// One #LEVELUP condition: its label, comparison sign and value; times as clocks, a rank by
// its name, the score rate with "ppm".
void clause_line(char* line, const ConditionClause& clause) {
  char label[LABEL_BYTES], sign[LABEL_BYTES];
  // Labels and glyphs are stored in CP932 and converted before being appended.
  cp932_to_utf8(variable_labels[clause.variable], label, sizeof label);
  cp932_to_utf8(comparison_glyphs[clause.comparison], sign, sizeof sign);
  // Variables from VAR_TARGET to VAR_OBSTACLE are formatted as capped clocks.
  if (clause.variable >= VAR_TARGET && clause.variable <= VAR_OBSTACLE) {
    char clock[CLOCK_TEXT_BYTES];
    format_clock(clause.value, CLOCK_CAPPED, clock);
    append(line, "　%s%s%s", label, sign, clock);
  } else if (clause.variable == VAR_RANK) {
    const CourseHeader& h = course.course_header;
    // The rank is capped at rank_form[0] and then clamped to the name table.
    int32_t rank = clause.value < h.rank_form[0] ? clause.value : h.rank_form[0];
    rank = rank < 0 ? 0 : (rank >= RANK_COUNT ? RANK_COUNT - 1 : rank);
    char name[LABEL_BYTES];
    cp932_to_utf8(h.rank_name[rank], name, sizeof name);
    append(line, "　%s%s%s", label, sign, name);
  } else if (clause.variable == VAR_SCOREPPM) {
    append(line, "　%s%s%dppm", label, sign, clause.value);
  } else {
    append(line, "　%s%s%d", label, sign, clause.value);
  }
}

// Returns null once capacity is used up. Otherwise it zeroes the next slot and stamps it with its
// number.
GimmickLine* next_line(GimmickLine* out, int32_t capacity, int32_t* written, int32_t number) {
  if (*written >= capacity) return nullptr;
  GimmickLine* line = &out[(*written)++];
  *line = {};
  line->number = number;
  return line;
}

}  // namespace

int32_t gimmick_list_lines(GimmickLine* out, int32_t capacity) {
  const LevelBlock& lb = current_level_block();
  int32_t count = 0;
  // The listable total is counted first, so the summary line can report how many gimmicks were
  // left out.
  for (int32_t k = 0; k < GIMMICK_COUNT; ++k) count += listable(lb, k) ? 1 : 0;
  int32_t written = 0, number = 0, shown = 0;
  for (int32_t k = 0; k < GIMMICK_COUNT; ++k) {
    if (!listable(lb, k)) continue;
    ++number;
    GimmickLine* line = next_line(out, capacity, &written, number);
    if (line == nullptr) break;
    if (number >= MORE_FROM_LINE && count >= MORE_FROM_COUNT) {
      line->more_line = 1;
      // The summary counts the listable gimmicks not yet shown: 14 listable with 10 shown reads 4.
      append(line->text, "その他%d種類の妨害", count - shown);
      break;
    }
    main_line(line->text, lb, k);
    ++shown;
    if (k != GIMMICK_LEVELUP) continue;
    // Clauses with an out-of-range variable or comparison are skipped without using up a number.
    for (const ConditionClause& clause : lb.level_up_clause) {
      if (clause.variable < 0 || clause.variable >= VARIABLE_COUNT || clause.comparison < 0 ||
          clause.comparison >= COMPARISON_COUNT) {
        continue;
      }
      GimmickLine* sub = next_line(out, capacity, &written, ++number);
      if (sub == nullptr) break;
      sub->sub_line = 1;
      clause_line(sub->text, clause);
    }
  }
  // The return value is the number of lines written, never more than capacity.
  return written;
}

void draw_gimmick_list() {
  const int32_t board = board_setting();
  // Only the simple and detail boards show the list.
  if (board != BOARD_SIMPLE && board != BOARD_DETAIL) return;
  const bool simple = board == BOARD_SIMPLE;
  const int32_t spacing = simple ? 27 : 18;
  const int32_t main_font = simple ? assets.font_large : assets.font_small;
  const int32_t sub_font = simple ? assets.font_medium : assets.font_small;
  GimmickLine lines[GIMMICK_LINES_MAX];
  // The main lines use the larger fonts on the simple board; sub lines step down one size.
  const int32_t count = gimmick_list_lines(lines, GIMMICK_LINES_MAX);
  canvas_set_clip(0, 0, LIST_CLIP_RIGHT, SCREEN_HEIGHT);
  for (int32_t i = 0; i < count; ++i) {
    const GimmickLine& line = lines[i];
    if (line.text[0] == '\0') continue;
    const int32_t font = line.more_line ? assets.font_small : (line.sub_line ? sub_font : main_font);
    // The y position comes from the line's number, not its index. Empty or skipped entries
    // therefore still leave their gap, and number 1 on the simple board sits at 231 + 27 = 258.
    draw_string(10, LIST_TOP + spacing * line.number, line.text, assets.colour_white, font);
  }
  canvas_set_clip(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}
