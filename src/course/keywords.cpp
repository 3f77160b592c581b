// The keyword table of the course language (all 200 codes: name, handler, target, item
// count) and the handlers that store a data line's values into the course store.
//
// Index:
//   1. the store helpers: field addresses, level ranges, index + rest, paths, texts
//   2. the generic handlers (texts, integer lists, indexed tables, level ranges, parser state)
//   3. the handlers with rules of their own (main data, conditions, copies, layers, score base)
//   4. the table and the lookups
#include "course/keywords.h"

#include <algorithm>  // min, max
#include <cstddef>    // offsetof
#include <cstring>    // strcmp, strlen, memcpy

#include "course/conditions.h"    // variable_code, comparison_code
#include "course/course_data.h"   // the course store
#include "course/parser_state.h"  // ParserState, parse_notify
#include "course/scanner.h"       // scan_format
#include "media/files.h"          // cp932_lead_byte

struct KeywordSpec;
using KeywordHandler = int32_t (*)(ParserState& ps, const KeywordSpec& k, const char* line);

// One keyword. What offset, count, top and stride mean depends on the handler:
//   offset  byte offset of the target field in CourseHeader, LevelBlock or ParserState
//   count   items the data line takes (0 for texts, paths and open-ended lists)
//   top     highest index of an indexed table
//   stride  bytes from one indexed entry to the next (indexed header tables, whose texts
//           are that long), int32 steps between the values of one list (level lists;
//           0 = consecutive), or the field's size (header texts)
struct KeywordSpec {
  int32_t code;
  const char* name;
  KeywordHandler handler;
  int32_t offset;
  int32_t count;
  int32_t top;
  int32_t stride;
};

namespace {

constexpr double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0;

// ---------------------------------------------------------------------------------------------
// 1. Store helpers
// ---------------------------------------------------------------------------------------------

int32_t* header_ints(int32_t offset) {
  return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&course.course_header) + offset);
}

char* header_bytes(int32_t offset) { return reinterpret_cast<char*>(&course.course_header) + offset; }

int32_t* level_ints(LevelBlock& block, int32_t offset) {
  return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&block) + offset);
}

// Tells the observer that a line gave fewer items than its keyword takes; passes n through.
int32_t finish(const ParserState& ps, int32_t n, int32_t expected) {
  if (n != SCAN_END && n < expected) parse_notify(ps, PARSE_SHORT_LINE, n, expected, ps.line);
  return n;
}

// Calls apply(block, level) for every level of the level range that lies in 0..99.
template <typename Apply>
void for_each_level(const ParserState& ps, Apply apply) {
  int64_t first = ps.first_level;
  int64_t end = std::min<int64_t>(first + ps.level_count, LEVEL_COUNT);
  if (first < 0 || first >= LEVEL_COUNT) parse_notify(ps, PARSE_LEVEL_OUTSIDE, ps.first_level, 0, ps.line);
  for (int64_t level = std::max<int64_t>(first, 0); level < end; ++level) {
    apply(course.level_blocks[level], static_cast<int32_t>(level));
  }
}

// Splits "index blanks rest": the index is clamped into 0..top (a line without a number gives
// index 0 and the whole line, blanks skipped, as the rest).
const char* split_index(const ParserState& ps, const char* line, int32_t top, int32_t* index) {
  ScanItem item;
  const char* p = line;
  while (*p != '\0' && scan_blank(*p)) ++p;
  *index = 0;
  if (scan_format(p, "%d", &item) == 1) {
    int32_t written = item.integer;
    *index = std::clamp(written, 0, top);
    if (*index != written) parse_notify(ps, PARSE_INDEX_CLAMPED, written, top, ps.line);
    if (*p == '+' || *p == '-') ++p;
    while (*p >= '0' && *p <= '9') ++p;
    while (*p != '\0' && scan_blank(*p)) ++p;
  }
  return p;
}

// Copies text into a field of `size` bytes, keeping at most size - 1 bytes and never cutting a
// double-byte character in two.
void copy_text(char* field, int32_t size, const char* text) {
  int32_t n = 0;
  while (text[n] != '\0' && n < size - 1) {
    bool lead = cp932_lead_byte(static_cast<uint8_t>(text[n]));
    if (lead && (n + 2 > size - 1 || text[n + 1] == '\0')) break;
    n += lead ? 2 : 1;
  }
  std::memcpy(field, text, static_cast<size_t>(n));
  field[n] = '\0';
}

// Stores a path written in a data line. With the current-folder flag the course folder is put
// in front. A joined path that does not fit in 255 bytes is stored empty: a cut path would name
// a different file, while an empty one names none (loaders then keep their defaults).
void store_path(const ParserState& ps, char* field, const char* path) {
  if (ps.current_dir_flag == 0) {
    copy_text(field, PATH_BYTES, path);
  } else {
    size_t dir = std::strlen(course.course_dir);
    size_t rest = std::strlen(path);
    if (dir + rest > static_cast<size_t>(PATH_BYTES - 1)) {
      field[0] = '\0';
      parse_notify(ps, PARSE_PATH_TOO_LONG, 0, 0, ps.line);
      return;
    }
    std::memcpy(field, course.course_dir, dir);
    std::memcpy(field + dir, path, rest + 1);
  }
  parse_notify(ps, PARSE_DATA_PATH, 0, 0, field);
}

// Scans up to `count` comma-separated integers.
int32_t scan_integers(const char* text, int32_t count, ScanItem* items) {
  char format[3 * SCAN_MAX_ITEMS + 1];
  integer_list_format(count, format);
  return scan_format(text, format, items);
}

// ---------------------------------------------------------------------------------------------
// 2. Generic handlers
// ---------------------------------------------------------------------------------------------

// Header text: the whole line, cut; never rejects.
int32_t header_text(ParserState&, const KeywordSpec& k, const char* line) {
  copy_text(header_bytes(k.offset), k.stride, line);
  return 1;
}

// Header integers: count integers into consecutive header fields.
int32_t header_integers(ParserState& ps, const KeywordSpec& k, const char* line) {
  ScanItem items[SCAN_MAX_ITEMS];
  int32_t n = scan_integers(line, k.count, items);
  for (int32_t i = 0; i < n; ++i) header_ints(k.offset)[i] = items[i].integer;
  return finish(ps, n, k.count);
}

// Indexed header table: index + count integers.
int32_t indexed_integers(ParserState& ps, const KeywordSpec& k, const char* line) {
  int32_t index;
  const char* rest = split_index(ps, line, k.top, &index);
  ScanItem items[SCAN_MAX_ITEMS];
  int32_t n = scan_integers(rest, k.count, items);
  for (int32_t i = 0; i < n; ++i) header_ints(k.offset + index * k.stride)[i] = items[i].integer;
  return finish(ps, n, k.count);
}

// Indexed header text: index + the rest, cut to count bytes.
int32_t indexed_text(ParserState& ps, const KeywordSpec& k, const char* line) {
  int32_t index;
  const char* rest = split_index(ps, line, k.top, &index);
  if (*rest == '\0') return SCAN_END;
  copy_text(header_bytes(k.offset + index * k.stride), k.stride, rest);
  return 1;
}

// Indexed header path: index + the rest as a path.
int32_t indexed_path(ParserState& ps, const KeywordSpec& k, const char* line) {
  int32_t index;
  const char* rest = split_index(ps, line, k.top, &index);
  if (*rest == '\0') return SCAN_END;
  store_path(ps, header_bytes(k.offset + index * k.stride), rest);
  return 1;
}

// Level-range integers: count integers into every level of the range.
int32_t level_integers(ParserState& ps, const KeywordSpec& k, const char* line) {
  ScanItem items[SCAN_MAX_ITEMS];
  int32_t n = scan_integers(line, k.count, items);
  int32_t step = k.stride > 0 ? k.stride : 1;
  for_each_level(ps, [&](LevelBlock& block, int32_t) {
    for (int32_t i = 0; i < n; ++i) level_ints(block, k.offset)[i * step] = items[i].integer;
  });
  return finish(ps, n, k.count);
}

// Level-range path: the whole line; never rejects.
int32_t level_path(ParserState& ps, const KeywordSpec& k, const char* line) {
  char path[PATH_BYTES];
  store_path(ps, path, line);
  for_each_level(ps, [&](LevelBlock& block, int32_t) {
    std::memcpy(reinterpret_cast<char*>(&block) + k.offset, path, PATH_BYTES);
  });
  return 1;
}

// Parser state: one integer into a field of the parse's own state.
int32_t parser_value(ParserState& ps, const KeywordSpec& k, const char* line) {
  ScanItem item;
  int32_t n = scan_format(line, "%d", &item);
  if (n == 1) *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&ps) + k.offset) = item.integer;
  return n;
}

// ---------------------------------------------------------------------------------------------
// 3. Handlers with rules of their own
// ---------------------------------------------------------------------------------------------

// The auto-shift delay a level gets when its course gives 0 or less: from the frames per row
// r = denominator / numerator and the appearance delay a. A numerator of 0 (no gravity at all)
// counts as the slowest gravity, r of 2 or more.
int32_t derived_auto_shift_delay(const LevelBlock& b) {
  int64_t r = b.gravity_numerator == 0
                  ? 2
                  : static_cast<int64_t>(b.gravity_denominator) / b.gravity_numerator;
  int32_t a = b.spawn_delay;
  int32_t das;
  if (r <= 1) {
    das = a >= 16 ? 8 : (a >= 12 ? a / 2 : std::min(a, 6));
  } else {
    das = a >= 24 ? 12 : (a >= 16 ? a / 2 : 8);
  }
  return std::max(das, 1);
}

// #MAINDATAFIELD: nine integers into level first_level only, then the derived delay rule.
int32_t main_data(ParserState& ps, const KeywordSpec& k, const char* line) {
  static constexpr int32_t FIELDS[9] = {
      offsetof(LevelBlock, gravity_numerator), offsetof(LevelBlock, gravity_denominator),
      offsetof(LevelBlock, lock_delay),        offsetof(LevelBlock, line_clear_delay),
      offsetof(LevelBlock, spawn_delay),       offsetof(LevelBlock, auto_shift_delay),
      offsetof(LevelBlock, point_max),         offsetof(LevelBlock, target_time),
      offsetof(LevelBlock, obstacle_start)};
  ScanItem items[9];
  int32_t n = scan_integers(line, 9, items);
  if (n == SCAN_END) return n;
  if (ps.first_level < 0 || ps.first_level >= LEVEL_COUNT) {
    parse_notify(ps, PARSE_LEVEL_OUTSIDE, ps.first_level, 0, ps.line);
    return finish(ps, n, k.count);
  }
  LevelBlock& block = course.level_blocks[ps.first_level];
  for (int32_t i = 0; i < n; ++i) *level_ints(block, FIELDS[i]) = items[i].integer;
  if (block.auto_shift_delay <= 0) block.auto_shift_delay = derived_auto_shift_delay(block);
  return finish(ps, n, k.count);
}

// Stores clause items read by a scan: item j is clause j / 3's variable name, comparison name
// or value. Items that were not read leave their fields as they were.
void store_clauses(ConditionClause* clauses, const ScanItem* items, int32_t n) {
  for (int32_t j = 0; j < n && j < 3 * CLAUSE_COUNT; ++j) {
    ConditionClause& clause = clauses[j / 3];
    if (j % 3 == 0) clause.variable = variable_code(items[j].word);
    if (j % 3 == 1) clause.comparison = comparison_code(items[j].word);
    if (j % 3 == 2) clause.value = items[j].integer;
  }
}

constexpr const char* CLAUSE_FORMAT =
    "%s %s %d && %s %s %d && %s %s %d && %s %s %d && %s %s %d";

// #IF: block number + up to five clauses; the body that follows is skipped up to *ENDIF.
int32_t if_block(ParserState& ps, const KeywordSpec&, const char* line) {
  int32_t block;
  const char* rest = split_index(ps, line, IF_BLOCK_COUNT - 1, &block);
  ScanItem items[3 * CLAUSE_COUNT];
  int32_t n = scan_format(rest, CLAUSE_FORMAT, items);
  if (n > 0) store_clauses(course.course_header.if_condition[block], items, n);
  course.course_header.if_section_offset[block] = ps.next_line_offset;
  ps.active = 0;
  parse_notify(ps, PARSE_IF_BLOCK, block, 0, ps.line);
  return n;
}

// #LEVELUP: two integers, then up to five clauses, into every level of the range.
int32_t level_up(ParserState& ps, const KeywordSpec&, const char* line) {
  char format[80] = "%d,%d ";
  std::strcat(format, CLAUSE_FORMAT);
  ScanItem items[2 + 3 * CLAUSE_COUNT];
  int32_t n = scan_format(line, format, items);
  for_each_level(ps, [&](LevelBlock& block, int32_t) {
    for (int32_t i = 0; i < n && i < 2; ++i) block.level_up[i] = items[i].integer;
    if (n > 2) store_clauses(block.level_up_clause, items + 2, n - 2);
  });
  return finish(ps, n, 2);
}

// #RANKFORM: comparison name, variable name, four integers.
int32_t rank_form(ParserState& ps, const KeywordSpec& k, const char* line) {
  ScanItem items[6];
  int32_t n = scan_format(line, "%s %s %d,%d,%d,%d", items);
  CourseHeader& h = course.course_header;
  if (n >= 1) h.rank_form_comparison = comparison_code(items[0].word);
  if (n >= 2) h.rank_form_variable = variable_code(items[1].word);
  for (int32_t i = 2; i < n; ++i) h.rank_form[i - 2] = items[i].integer;
  return finish(ps, n, k.count);
}

// #SAVEFILEPATH: the course record file. The game writes this file, so a course may only name
// one inside the game folder: an absolute path or one with a ".." step is ignored and the
// record stays where the course path puts it. Never rejects.
int32_t save_file_path(ParserState& ps, const KeywordSpec&, const char* line) {
  bool escapes = line[0] == '/' || line[0] == '\\';
  for (const char* p = line; *p != '\0' && !escapes; ++p) {
    bool step_start = p == line || p[-1] == '/' || p[-1] == '\\';
    bool step_end = p[2] == '\0' || p[2] == '/' || p[2] == '\\';
    escapes = step_start && p[0] == '.' && p[1] == '.' && step_end;
  }
  if (escapes) {
    parse_notify(ps, PARSE_SAVE_PATH_REFUSED, 0, 0, ps.line);
    return 1;
  }
  store_path(ps, course.record_path, line);
  return 1;
}

// Reads "%d %d,%d,...": a first number and up to ten targets; missing numbers read as -1.
// Returns the scan result; numbers[0] is the first number, numbers[1..10] the targets.
int32_t scan_first_and_targets(const char* line, int32_t* numbers) {
  ScanItem items[11];
  int32_t n = scan_format(line, "%d %d,%d,%d,%d,%d,%d,%d,%d,%d,%d", items);
  for (int32_t i = 0; i < 11; ++i) numbers[i] = i < n ? items[i].integer : -1;
  return n;
}

// Reads up to ten numbers; missing ones read as -1.
int32_t scan_ten(const char* line, int32_t* numbers) {
  ScanItem items[10];
  int32_t n = scan_integers(line, 10, items);
  for (int32_t i = 0; i < 10; ++i) numbers[i] = i < n ? items[i].integer : -1;
  return n;
}

bool in_range(int32_t value, int32_t count) { return value >= 0 && value < count; }

// #COPYLEVELDATA: every target level becomes a full copy of the source level.
int32_t copy_level_data(ParserState&, const KeywordSpec&, const char* line) {
  int32_t numbers[11];
  int32_t n = scan_first_and_targets(line, numbers);
  if (n == SCAN_END || !in_range(numbers[0], LEVEL_COUNT)) return n;
  for (int32_t i = 1; i <= 10; ++i) {
    int32_t target = numbers[i];
    if (in_range(target, LEVEL_COUNT) && target != numbers[0]) {
      course.level_blocks[target] = course.level_blocks[numbers[0]];
    }
  }
  return n;
}

// #COPYLAYERPATH: the targets show the image of the first number's layer (as written).
int32_t copy_layer_path(ParserState&, const KeywordSpec&, const char* line) {
  int32_t numbers[11];
  int32_t n = scan_first_and_targets(line, numbers);
  if (n == SCAN_END) return n;
  for (int32_t i = 1; i <= 10; ++i) {
    if (in_range(numbers[i], LAYER_COUNT)) course.course_header.layer_path_source[numbers[i]] = numbers[0];
  }
  return n;
}

// #COPYLAYERINFO: the targets become copies of the source layer, image handle included.
int32_t copy_layer_info(ParserState&, const KeywordSpec&, const char* line) {
  int32_t numbers[11];
  int32_t n = scan_first_and_targets(line, numbers);
  int32_t source = numbers[0];
  if (n == SCAN_END || !in_range(source, LAYER_COUNT)) return n;
  for (int32_t i = 1; i <= 10; ++i) {
    int32_t target = numbers[i];
    if (!in_range(target, LAYER_COUNT) || target == source) continue;
    course.layers[target] = course.layers[source];
    course.layer_graphics[target] = course.layer_graphics[source];
  }
  return n;
}

// #DRAWLAYER and #APPLYIF: set entry n of a 100-entry level table for up to ten numbers.
int32_t level_flags(ParserState& ps, const KeywordSpec& k, const char* line) {
  int32_t numbers[10];
  int32_t n = scan_ten(line, numbers);
  if (n == SCAN_END) return n;
  bool apply_if = k.offset == static_cast<int32_t>(offsetof(LevelBlock, apply_if));
  for (int32_t i = 0; i < n && apply_if; ++i) parse_notify(ps, PARSE_APPLY_IF, numbers[i], 0, ps.line);
  for_each_level(ps, [&](LevelBlock& block, int32_t) {
    for (int32_t number : numbers) {
      if (in_range(number, 100)) level_ints(block, k.offset)[number] = 1;
    }
  });
  return n;
}

// #DRAWLAYER_RANGE: layers a..b drawn, when 0 <= a <= b <= 99.
int32_t draw_layer_range(ParserState& ps, const KeywordSpec& k, const char* line) {
  ScanItem items[2];
  int32_t n = scan_integers(line, 2, items);
  int32_t a = n >= 1 ? items[0].integer : -1;
  int32_t b = n >= 2 ? items[1].integer : -1;
  if (0 <= a && a <= b && b < LAYER_COUNT) {
    for_each_level(ps, [&](LevelBlock& block, int32_t) {
      for (int32_t layer = a; layer <= b; ++layer) block.draw_layer[layer] = 1;
    });
  }
  return finish(ps, n, k.count);
}

// One step of score-base arithmetic. A division or remainder by 0 leaves the score base as
// it was (as an unknown operation does); results wrap to 32 bits.
int32_t score_base_op(int32_t base, int32_t op, int32_t x) {
  int64_t b = base;
  switch (op) {
    case 0: return x;
    case 1: return static_cast<int32_t>(b + x);
    case 2: return static_cast<int32_t>(b - x);
    case 3: return static_cast<int32_t>(b * x);
    case 4: return x == 0 ? base : static_cast<int32_t>(b / x);
    case 5: return x == 0 ? base : static_cast<int32_t>(b % x);
    default: return base;
  }
}

// #CALCSCOREBASE_0: score_base = score_base op v; missing numbers read as 0.
int32_t calc_score_base_0(ParserState& ps, const KeywordSpec& k, const char* line) {
  ScanItem items[2];
  int32_t n = scan_integers(line, 2, items);
  if (n == SCAN_END) return n;
  int32_t op = n >= 1 ? items[0].integer : 0;
  int32_t v = n >= 2 ? items[1].integer : 0;
  for_each_level(ps, [&](LevelBlock& block, int32_t) { block.score_base = score_base_op(block.score_base, op, v); });
  return finish(ps, n, k.count);
}

// The operand of #CALCSCOREBASE_1 for level L. A division or remainder by k = 0 gives 0.
int32_t level_operand(int32_t kind, int32_t k, int32_t level) {
  int64_t l = level;
  switch (kind) {
    case 1: return static_cast<int32_t>(k + l);
    case 2: return static_cast<int32_t>(l - k);
    case 3: return static_cast<int32_t>(k * l);
    case 4: return k == 0 ? 0 : static_cast<int32_t>(l / k);
    case 5: return k == 0 ? 0 : static_cast<int32_t>(l % k);
    default: return 0;
  }
}

// #CALCSCOREBASE_1: score_base = score_base op x(level); missing numbers read as 0.
int32_t calc_score_base_1(ParserState& ps, const KeywordSpec& k, const char* line) {
  ScanItem items[3];
  int32_t n = scan_integers(line, 3, items);
  if (n == SCAN_END) return n;
  int32_t values[3] = {0, 0, 0};
  for (int32_t i = 0; i < n; ++i) values[i] = items[i].integer;
  for_each_level(ps, [&](LevelBlock& block, int32_t level) {
    block.score_base = score_base_op(block.score_base, values[0], level_operand(values[1], values[2], level));
  });
  return finish(ps, n, k.count);
}

// #ADDBACKNUM: three numbers added to back_number; missing numbers read as 0.
int32_t add_back_number(ParserState& ps, const KeywordSpec& k, const char* line) {
  ScanItem items[3];
  int32_t n = scan_integers(line, 3, items);
  if (n == SCAN_END) return n;
  for_each_level(ps, [&](LevelBlock& block, int32_t) {
    for (int32_t i = 0; i < n; ++i) {
      block.back_number[i] = static_cast<int32_t>(static_cast<int64_t>(block.back_number[i]) + items[i].integer);
    }
  });
  return finish(ps, n, k.count);
}

// #BGMINFO: index + loop start and volume of a music slot.
int32_t bgm_info(ParserState& ps, const KeywordSpec& k, const char* line) {
  int32_t slot;
  const char* rest = split_index(ps, line, BGM_SLOT_COUNT - 1, &slot);
  ScanItem items[2];
  int32_t n = scan_integers(rest, 2, items);
  if (n >= 1) course.course_header.bgm_loop_start[slot] = items[0].integer;
  if (n >= 2) course.course_header.bgm_slot_volume[slot] = items[1].integer;
  return finish(ps, n, k.count);
}

// #SHAPEBLACKOUT: index + fourteen numbers read as seven pairs, one pair per tetrimino.
int32_t shape_blackout(ParserState& ps, const KeywordSpec& k, const char* line) {
  int32_t set;
  const char* rest = split_index(ps, line, SHAPE_SET_COUNT - 1, &set);
  ScanItem items[14];
  int32_t n = scan_integers(rest, 14, items);
  for (int32_t i = 0; i < n; ++i) course.course_header.shape_blackout[set][i % 2][i / 2] = items[i].integer;
  return finish(ps, n, k.count);
}

// #LAYERINFO_DRAW: index + ten integers of the layer's drawing.
int32_t layer_draw(ParserState& ps, const KeywordSpec& k, const char* line) {
  int32_t index;
  const char* rest = split_index(ps, line, LAYER_COUNT - 1, &index);
  ScanItem items[10];
  int32_t n = scan_integers(rest, 10, items);
  LayerRecord& layer = course.layers[index];
  int32_t* fields[10] = {&layer.draw_pass, &layer.blend_mode, &layer.blend_param, &layer.clip[0],
                         &layer.clip[1],   &layer.clip[2],     &layer.clip[3],       &layer.transparent,
                         &layer.turn,      &layer.follow_shake};
  for (int32_t i = 0; i < n; ++i) *fields[i] = items[i].integer;
  return finish(ps, n, k.count);
}

// #LAYERINFO_XY: index + the layer's x and y.
int32_t layer_xy(ParserState& ps, const KeywordSpec& k, const char* line) {
  int32_t index;
  const char* rest = split_index(ps, line, LAYER_COUNT - 1, &index);
  ScanItem items[2];
  int32_t n = scan_format(rest, "%lf,%lf", items);
  LayerRecord& layer = course.layers[index];
  if (n >= 1) layer.motion[3].value = items[0].real;
  if (n >= 2) layer.motion[4].value = items[1].real;
  return finish(ps, n, k.count);
}

// #LAYERINFO_ROTA: index + spin switches, scale, spin angle and speed (degrees) and pivot.
int32_t layer_rota(ParserState& ps, const KeywordSpec& k, const char* line) {
  int32_t index;
  const char* rest = split_index(ps, line, LAYER_COUNT - 1, &index);
  ScanItem items[7];
  int32_t n = scan_format(rest, "%d,%d,%lf,%lf,%lf,%lf,%lf", items);
  if (n == SCAN_END) return n;
  LayerRecord& layer = course.layers[index];
  if (n >= 1) layer.use_spin_angle = items[0].integer;
  if (n >= 2) layer.use_pivot = items[1].integer;
  if (n >= 3) layer.motion[2].value = items[2].real;
  if (n >= 4) layer.spin_angle = items[3].real * DEGREES_TO_RADIANS;
  if (n >= 5) layer.spin_speed = items[4].real * DEGREES_TO_RADIANS;
  if (n >= 6) layer.pivot_x = items[5].real;
  if (n >= 7) layer.pivot_y = items[6].real;
  layer.rota_enabled = 1;
  return finish(ps, n, k.count);
}

// The channel order of the layer motion lists: x, y, speed, direction angle, scale.
constexpr int32_t CHANNEL_ORDER[LAYER_MOTION_CHANNELS] = {3, 4, 1, 0, 2};

// Channel 0 is an angle: written in degrees, kept in radians.
double channel_value(int32_t channel, double written) {
  return channel == 0 ? written * DEGREES_TO_RADIANS : written;
}

// #LAYERINFO_ACT: index + speed and direction, then the velocities and accelerations of the
// channels in list order; every channel's initial velocity becomes its velocity.
int32_t layer_act(ParserState& ps, const KeywordSpec& k, const char* line) {
  int32_t index;
  const char* rest = split_index(ps, line, LAYER_COUNT - 1, &index);
  ScanItem items[12];
  int32_t n = scan_format(rest, "%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", items);
  if (n == SCAN_END) return n;
  LayerRecord& layer = course.layers[index];
  if (n >= 1) layer.motion[1].value = items[0].real;
  if (n >= 2) layer.motion[0].value = channel_value(0, items[1].real);
  for (int32_t i = 2; i < n; ++i) {
    int32_t channel = CHANNEL_ORDER[(i - 2) % LAYER_MOTION_CHANNELS];
    double value = channel_value(channel, items[i].real);
    if (i < 7) {
      layer.motion[channel].velocity = value;
    } else {
      layer.motion[channel].acceleration = value;
    }
  }
  for (LayerMotion& motion : layer.motion) motion.initial_velocity = motion.velocity;
  layer.act_enabled = 1;
  return finish(ps, n, k.count);
}

// #LAYERINFO_LIMIT: index + the minimum and maximum of each channel in list order (a pair per
// channel), then each channel's mode.
int32_t layer_limit(ParserState& ps, const KeywordSpec& k, const char* line) {
  int32_t index;
  const char* rest = split_index(ps, line, LAYER_COUNT - 1, &index);
  ScanItem items[15];
  int32_t n = scan_format(rest, "%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%d,%d,%d,%d,%d", items);
  LayerRecord& layer = course.layers[index];
  for (int32_t i = 0; i < n; ++i) {
    if (i < 10) {
      int32_t channel = CHANNEL_ORDER[i / 2];
      double value = channel_value(channel, items[i].real);
      if (i % 2 == 0) {
        layer.motion[channel].minimum = value;
      } else {
        layer.motion[channel].maximum = value;
      }
    } else {
      layer.motion[CHANNEL_ORDER[i - 10]].mode = items[i].integer;
    }
  }
  return finish(ps, n, k.count);
}

// ---------------------------------------------------------------------------------------------
// 4. The table
// ---------------------------------------------------------------------------------------------

#define HEADER(field) static_cast<int32_t>(offsetof(CourseHeader, field))
#define LEVEL(field) static_cast<int32_t>(offsetof(LevelBlock, field))
#define PARSER(field) static_cast<int32_t>(offsetof(ParserState, field))

// Header texts, header numbers, indexed header tables, level-range lists, parser state.
#define TEXT(code, name, field, kept) {code, name, header_text, HEADER(field), 0, 0, (kept) + 1}
#define HEADER_INTS(code, name, field, n) {code, name, header_integers, HEADER(field), n, 0, 0}
#define INDEXED_INTS(code, name, field, n, top) \
  {code, name, indexed_integers, HEADER(field), n, top, static_cast<int32_t>(sizeof(int32_t)) * (n)}
#define INDEXED_TEXT(code, name, field, top) \
  {code, name, indexed_text, HEADER(field), 0, top, SHORT_TEXT_BYTES}
#define INDEXED_PATH(code, name, field, top) {code, name, indexed_path, HEADER(field), 0, top, PATH_BYTES}
#define LEVEL_INTS(code, name, field, n) {code, name, level_integers, LEVEL(field), n, 0, 0}
#define EMERGE(code, name, field) \
  {code, name, level_integers, LEVEL(emerge[0].field), TETRIMINO_COUNT, 0, \
   static_cast<int32_t>(sizeof(EmergePosition) / sizeof(int32_t))}
#define STATE(code, name, field) {code, name, parser_value, PARSER(field), 1, 0, 0}
#define SPECIAL(code, name, handler, n) {code, name, handler, 0, n, 0, 0}

constexpr KeywordSpec KEYWORD_LIST[] = {
    SPECIAL(0, "#COMENT", nullptr, 0),
    SPECIAL(1, "#MAINDATAFIELD", main_data, 9),
    TEXT(2, "#INDEXTITLE", index_title, SHORT_TEXT_BYTES - 1),
    TEXT(3, "#GENRE", genre, PATH_BYTES - 1),
    TEXT(4, "#TITLE", title, PATH_BYTES - 1),
    TEXT(5, "#SUBTITLE", subtitle, PATH_BYTES - 1),
    TEXT(6, "#ARTIST", artist, PATH_BYTES - 1),
    TEXT(7, "#SUBARTIST", subartist, PATH_BYTES - 1),
    TEXT(8, "#FONT", font_face, PATH_BYTES - 1),
    HEADER_INTS(9, "#FONTTHICKNESS", font_thickness, 1),
    INDEXED_TEXT(10, "#TEXT", text, TEXT_LINE_COUNT - 1),
    HEADER_INTS(11, "#SELECTLIMIT", select_limit, 1),
    HEADER_INTS(12, "#NATURALOBSTACLE", natural_obstacle, GIMMICK_COUNT),
    HEADER_INTS(13, "#FIRSTTETRIMINO", first_tetrimino, TETRIMINO_COUNT),
    INDEXED_INTS(14, "#EXCHANGETETRIMINO", exchange_tetrimino, 6, EXCHANGE_RULE_COUNT - 1),
    INDEXED_TEXT(15, "#RANKNAME", rank_name, RANK_COUNT - 1),
    INDEXED_INTS(16, "#RANKBASE", rank_base, 1, RANK_COUNT - 1),
    SPECIAL(17, "#RANKFORM", rank_form, 6),
    HEADER_INTS(20, "#RECHIGHESTSCORE", rec_highest_score, 1),
    HEADER_INTS(21, "#RECFASTESTTIME", rec_fastest_time, 1),
    HEADER_INTS(22, "#RECMAXLEVEL", rec_max_level, 1),
    HEADER_INTS(23, "#RECMAXPOINT", rec_max_point, 1),
    HEADER_INTS(24, "#RECMAXRANK", rec_max_rank, 1),
    HEADER_INTS(25, "#RECCLEARTIMES", rec_clear_times, 1),
    SPECIAL(26, "#SAVEFILEPATH", save_file_path, 0),
    LEVEL_INTS(30, "#CLEARFIELD", clear_field, 4),
    SPECIAL(31, "#LEVELUP", level_up, 2),
    LEVEL_INTS(32, "#EXORCISE", exorcise, 3),
    LEVEL_INTS(33, "#CLEARFORBIG", clear_for_big, 4),
    LEVEL_INTS(34, "#BIG", big, 2),
    LEVEL_INTS(35, "#NOHOLD", no_hold, 1),
    LEVEL_INTS(36, "#BOOST", boost, 4),
    LEVEL_INTS(37, "#COPYGARBAGE", copy_garbage, 4),
    LEVEL_INTS(38, "#RANDOMGARBAGE", random_garbage, 5),
    LEVEL_INTS(39, "#SHUTTER", shutter, 4),
    LEVEL_INTS(40, "#SHADOW", shadow, 1),
    LEVEL_INTS(41, "#SUDDENAPPEAR", sudden_appear, 1),
    LEVEL_INTS(42, "#RANDOMCOLOR", random_color, 7),
    LEVEL_INTS(43, "#MONOCHROME", monochrome, 7),
    LEVEL_INTS(44, "#REVERSE", reverse, 3),
    LEVEL_INTS(45, "#DARK", dark, 11),
    LEVEL_INTS(46, "#ALTERNATEHIDE", alternate_hide, 3),
    LEVEL_INTS(47, "#SNOW", snow, 16),
    LEVEL_INTS(48, "#LIFT", lift, 2),
    LEVEL_INTS(49, "#PRESS", press, 2),
    LEVEL_INTS(50, "#QUAKE", quake, 10),
    LEVEL_INTS(51, "#BLACKOUT", blackout, 8),
    LEVEL_INTS(52, "#ZEROGRAVITY", zero_gravity, 2),
    LEVEL_INTS(53, "#CLONE", clone, 5),
    LEVEL_INTS(54, "#CASCADE", cascade, 4),
    LEVEL_INTS(55, "#DROPEFFECT", drop_effect, 4),
    LEVEL_INTS(65, "#OBSTACLEFLAG", obstacle_flag, GIMMICK_COUNT),
    LEVEL_INTS(66, "#FIRSTOBSTACLE", first_obstacle, GIMMICK_COUNT),
    LEVEL_INTS(70, "#NOPAUSE", no_pause, 1),
    LEVEL_INTS(71, "#LINECLEARPOINT", line_clear_point, 5),
    LEVEL_INTS(72, "#BACKTOBACKPOINT", back_to_back_point, 4),
    LEVEL_INTS(73, "#TSPINPOINT", tspin_point, 5),
    LEVEL_INTS(74, "#RENPOINT", ren_point, 4),
    LEVEL_INTS(75, "#PROGRESSCONDITION", progress_condition, 5),
    LEVEL_INTS(76, "#PRELIMINARYBELL", preliminary_bell, 2),
    LEVEL_INTS(77, "#LEVELUPWAITTIME", level_up_wait_time, 1),
    {78, "#INITIALFIELDPATH", level_path, LEVEL(initial_field_path), 0, 0, 0},
    LEVEL_INTS(79, "#CASCADERATE", cascade_rate, 1),
    LEVEL_INTS(80, "#MOVEINFINITYMAX", move_infinity_max, 1),
    LEVEL_INTS(81, "#TURNINFINITYMAX", turn_infinity_max, 1),
    LEVEL_INTS(82, "#INFINITYDELAY", infinity_delay, 1),
    EMERGE(83, "#EMERGECOLUMN", column),
    EMERGE(84, "#EMERGEROW", row),
    EMERGE(85, "#EMERGEBIGCOLUMN", big_column),
    EMERGE(86, "#EMERGEBIGROW", big_row),
    LEVEL_INTS(87, "#SMOOTHDROP", smooth_drop, 1),
    LEVEL_INTS(88, "#SOFTDROPINTERVAL", soft_drop_interval, 1),
    LEVEL_INTS(90, "#HIDEOBSTACLE", hide_obstacle, GIMMICK_COUNT),
    LEVEL_INTS(91, "#HIDETEXT", hide_text, 7),
    LEVEL_INTS(92, "#HIDETETRIMINO", hide_tetrimino, 7),
    LEVEL_INTS(93, "#HIDEFIELD", hide_field, 8),
    LEVEL_INTS(94, "#HIDEGAGE", hide_gage, 3),
    LEVEL_INTS(95, "#HIDEGHOST", hide_ghost, 3),
    LEVEL_INTS(96, "#HIDESURFACE", hide_surface, 1),
    LEVEL_INTS(97, "#HIDEHOLD", hide_hold, 1),
    LEVEL_INTS(98, "#HIDENEXT", hide_next, 3),
    LEVEL_INTS(99, "#HIDEEXPLOSION", hide_explosion, 1),
    LEVEL_INTS(100, "#HIDEBACK", hide_back, 3),
    LEVEL_INTS(101, "#HIDECURTAIN", hide_curtain, 2),
    LEVEL_INTS(102, "#HIDEFRAME", hide_frame, 1),
    LEVEL_INTS(110, "#PAUSEBRIGHT", pause_bright, 3),
    LEVEL_INTS(111, "#FIELDBRIGHT", field_bright, 3),
    LEVEL_INTS(112, "#TETRIMINOBRIGHT", tetrimino_bright, 3),
    LEVEL_INTS(113, "#BLACKBACKBRIGHT", black_back_bright, 3),
    LEVEL_INTS(114, "#WHITEBACKBRIGHT", white_back_bright, 3),
    LEVEL_INTS(115, "#MASKBACKBRIGHT", mask_back_bright, 3),
    LEVEL_INTS(116, "#NEXTBRIGHT", next_bright, 3),
    LEVEL_INTS(117, "#HOLDBRIGHT", hold_bright, 3),
    LEVEL_INTS(118, "#GHOSTBRIGHT", ghost_bright, 3),
    LEVEL_INTS(119, "#EXPLOSIONBRIGHT", explosion_bright, 3),
    LEVEL_INTS(120, "#FLASHCOLOR", flash_color, 3),
    LEVEL_INTS(121, "#SURFACECOLOR", surface_color, 3),
    LEVEL_INTS(122, "#SNOWCOLOR", snow_color, 3),
    LEVEL_INTS(130, "#FLASHINTENSITY", flash_intensity, 1),
    LEVEL_INTS(131, "#FLASHTIME", flash_time, 1),
    LEVEL_INTS(132, "#FLASHMAX", flash_max, 1),
    LEVEL_INTS(133, "#FLASHFILL", flash_fill, 1),
    LEVEL_INTS(134, "#SURFACETHICKNESS", surface_thickness, 4),
    INDEXED_PATH(140, "#SHAPEPATH", shape_path, SHAPE_SET_COUNT - 1),
    LEVEL_INTS(141, "#USESHAPE", use_shape, 1),
    SPECIAL(142, "#SHAPEBLACKOUT", shape_blackout, 14),
    INDEXED_INTS(143, "#SHAPETSPININFO", shape_tspin_info, 3, SHAPE_SET_COUNT - 1),
    INDEXED_INTS(144, "#SHAPETSPINPOINT", shape_tspin_point, 32, SHAPE_SET_COUNT - 1),
    INDEXED_INTS(145, "#SHAPETSPINMINI", shape_tspin_mini, 8, SHAPE_SET_COUNT - 1),
    INDEXED_PATH(150, "#ROTATIONPATH", rotation_path, ROTATION_SET_COUNT - 1),
    LEVEL_INTS(151, "#ROTATIONTYPE", rotation_type, TETRIMINO_COUNT),
    LEVEL_INTS(152, "#USEROTATION", use_rotation, 1),
    INDEXED_PATH(160, "#BGMPATH", bgm_path, BGM_SLOT_COUNT - 1),
    SPECIAL(161, "#BGMINFO", bgm_info, 2),
    LEVEL_INTS(162, "#PLAYBGM", play_bgm, 1),
    INDEXED_PATH(170, "#LAYERPATH", layer_path, LAYER_COUNT - 1),
    SPECIAL(171, "#LAYERINFO_DRAW", layer_draw, 10),
    SPECIAL(172, "#LAYERINFO_XY", layer_xy, 2),
    SPECIAL(173, "#LAYERINFO_ROTA", layer_rota, 7),
    SPECIAL(174, "#LAYERINFO_ACT", layer_act, 12),
    SPECIAL(175, "#LAYERINFO_LIMIT", layer_limit, 15),
    SPECIAL(176, "#COPYLAYERPATH", copy_layer_path, 0),
    SPECIAL(177, "#COPYLAYERINFO", copy_layer_info, 0),
    {178, "#DRAWLAYER", level_flags, LEVEL(draw_layer), 0, 0, 0},
    SPECIAL(179, "#DRAWLAYER_RANGE", draw_layer_range, 2),
    LEVEL_INTS(180, "#SCOREBASE", score_base, 1),
    SPECIAL(181, "#CALCSCOREBASE_0", calc_score_base_0, 2),
    SPECIAL(182, "#CALCSCOREBASE_1", calc_score_base_1, 3),
    LEVEL_INTS(183, "#BACKNUM", back_number, 3),
    SPECIAL(184, "#ADDBACKNUM", add_back_number, 3),
    {185, "#APPLYIF", level_flags, LEVEL(apply_if), 0, 0, 0},
    STATE(190, "#SETRETURNSTATE", return_state),
    STATE(191, "#SETLEVEL", first_level),
    STATE(192, "#SETRANGE", level_count),
    STATE(193, "#SETJUMP", jump),
    STATE(194, "#SETJUMPSTATE", jump_state),
    STATE(195, "#SHOWERRORROW", show_error_rows),
    SPECIAL(196, "#IF", if_block, 0),
    STATE(197, "#CURRENTDIRFLAG", current_dir_flag),
    SPECIAL(198, "#COPYLEVELDATA", copy_level_data, 0),
    STATE(199, "#STATE", state),
};

// The list laid out by code (codes without a keyword hold an empty entry).
struct KeywordTable {
  KeywordSpec by_code[KEYWORD_COUNT];
  char names[KEYWORD_COUNT][KEYWORD_NAME_BYTES];
};

constexpr KeywordTable build_keyword_table() {
  KeywordTable table{};
  for (int32_t code = 0; code < KEYWORD_COUNT; ++code) table.by_code[code] = {code, "", nullptr, 0, 0, 0, 0};
  for (const KeywordSpec& k : KEYWORD_LIST) {
    table.by_code[k.code] = k;
    for (int32_t i = 0; k.name[i] != '\0'; ++i) table.names[k.code][i] = k.name[i];
  }
  return table;
}

constexpr KeywordTable KEYWORDS = build_keyword_table();

}  // namespace

const char (&keyword_names)[KEYWORD_COUNT][KEYWORD_NAME_BYTES] = KEYWORDS.names;

int32_t keyword_code(const char* line) {
  if (line[0] != '#') return -1;
  for (int32_t code = 0; code < KEYWORD_COUNT; ++code) {
    if (keyword_names[code][0] != '\0' && std::strcmp(keyword_names[code], line) == 0) return code;
  }
  return -1;
}

void keyword_line_effects(ParserState& ps, int32_t code) {
  if (code == KEYWORD_MAINDATAFIELD) {
    ps.first_level = 0;
    ps.level_count = 1;
    ps.return_state = KEYWORD_MAINDATAFIELD;
  } else if (code >= KEYWORD_GIMMICK_FIRST && code <= KEYWORD_GIMMICK_LAST) {
    for_each_level(ps, [code](LevelBlock& block, int32_t) { block.obstacle_flag[code - KEYWORD_GIMMICK_FIRST] = 1; });
  }
}

int32_t run_keyword_handler(ParserState& ps, const char* line) {
  if (ps.state < 0 || ps.state >= KEYWORD_COUNT) return 0;
  const KeywordSpec& k = KEYWORDS.by_code[ps.state];
  if (k.handler == nullptr) return 0;
  return k.handler(ps, k, line);
}
