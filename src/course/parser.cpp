// The course parser's line loop: the two parse modes, line kinds in their order, the level
// range and jump bookkeeping after each data line, rejected-line recording and the sums.
#include "course/parser.h"

#include <algorithm>  // min, max
#include <cstring>    // strlen, strncmp, memcpy

#include "course/course_data.h"   // the course store
#include "course/keywords.h"      // keyword_code, keyword_line_effects, run_keyword_handler
#include "course/parser_state.h"  // ParserState
#include "course/scanner.h"       // SCAN_END
#include "media/files.h"          // file_open, file_read_line, file_tell, file_seek
#include "media/window.h"         // message_box
#include "play/play_state.h"      // play_state.level for conditional blocks

namespace {

ParserState initial_parser_state(int32_t first_level, ParseObserver observer, void* context) {
  ParserState ps = {};
  ps.state = KEYWORD_COMENT;
  ps.first_level = first_level;
  ps.level_count = LEVEL_COUNT;
  ps.jump = 1;
  ps.jump_state = KEYWORD_MAINDATAFIELD;
  ps.return_state = -1;
  ps.active = 1;
  ps.line_number = 1;
  ps.observer = observer;
  ps.observer_context = context;
  return ps;
}

// course_dir: path up to and including its last '/'. record_path: path with its last four
// bytes (the extension "kvcs") replaced by "save"; a path shorter than that gets "save" after
// what there is. course_path: path itself, for conditional blocks to re-open.
void derive_paths(const char* path) {
  size_t length = std::min(std::strlen(path), static_cast<size_t>(PATH_BYTES - 1));
  std::memcpy(course.course_path, path, length);
  course.course_path[length] = '\0';
  size_t dir = 0;
  for (size_t i = 0; i < length; ++i) {
    if (path[i] == '/') dir = i + 1;
  }
  std::memcpy(course.course_dir, path, dir);
  course.course_dir[dir] = '\0';
  size_t stem = length >= 4 ? length - 4 : 0;
  stem = std::min(stem, static_cast<size_t>(PATH_BYTES - 5));
  std::memcpy(course.record_path, path, stem);
  std::memcpy(course.record_path + stem, "save", 5);
}

// A 32-bit sum that stops at the 32-bit limits instead of wrapping.
int32_t saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The two course sums over levels 0 .. min(first_level, 100) - 1.
void sum_course(int32_t first_level) {
  int64_t max_score = 0;
  int64_t target_total = 0;
  int32_t levels = std::clamp(first_level, 0, LEVEL_COUNT);
  for (int32_t level = 0; level < levels; ++level) {
    const LevelBlock& block = course.level_blocks[level];
    max_score += static_cast<int64_t>(block.score_base) * block.point_max;
    target_total += block.target_time;
  }
  course.course_max_score = saturate(max_score);
  course.course_target_total = saturate(target_total);
}

void reject(ParserState& ps, ParseEventKind why, const char* line) {
  parse_notify(ps, why, 0, 0, line);
  if (ps.show_error_rows != 0 && ps.error_count < ERROR_ROW_CAPACITY) {
    course.course_header.error_rows[ps.error_count] = ps.line_number;
    ps.error_count += 1;
  }
}

bool starts_with(const char* line, const char* prefix) {
  return std::strncmp(line, prefix, std::strlen(prefix)) == 0;
}

// Handles one line. Returns false when a conditional-block parse reaches its *ENDIF.
bool handle_line(ParserState& ps, const char* line, bool whole_file) {
  ps.line = line;
  if (starts_with(line, "//") || line[0] == '\0') return true;
  if (starts_with(line, "*ENDIF")) {
    if (!whole_file) return false;
    if (ps.active == 0) parse_notify(ps, PARSE_ENDIF, 0, 0, line);
    ps.active = 1;
    return true;
  }
  if (ps.active == 0) return true;
  if (line[0] == '#') {
    int32_t code = keyword_code(line);
    if (code < 0) {
      ps.state = KEYWORD_COMENT;
      reject(ps, PARSE_REJECTED_KEYWORD, line);
    } else {
      ps.state = code;
      keyword_line_effects(ps, code);
    }
    return true;
  }
  int32_t result = run_keyword_handler(ps, line);
  if (result == SCAN_END) reject(ps, PARSE_REJECTED_BLANK, line);
  if (ps.state == ps.jump_state) {
    ps.first_level = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(ps.first_level) + ps.jump, INT32_MIN, INT32_MAX));
  }
  if (ps.return_state >= 0) ps.state = ps.return_state;
  return true;
}

}  // namespace

void parse_notify(const ParserState& ps, ParseEventKind kind, int32_t value, int32_t expected,
                  const char* text) {
  if (ps.observer == nullptr) return;
  ParseEvent event = {kind, ps.line_number, ps.state, value, expected, text};
  ps.observer(event, ps.observer_context);
}

int32_t parse_course_observed(const char* path, int32_t block, int32_t block_level,
                              ParseObserver observer, void* context) {
  int32_t file = file_open(path);
  if (file == 0) {
    message_box("エラー", "コースファイルを読み込めません");
    return -1;
  }
  bool whole_file = block < 0 || block >= IF_BLOCK_COUNT;
  ParserState ps = initial_parser_state(whole_file ? 0 : block_level, observer, context);
  int32_t if_line = 0;
  if (whole_file) {
    restore_course_defaults();
    course.record_path[0] = '\0';
    clear_layers();
    derive_paths(path);
  } else {
    file_seek(file, course.course_header.if_section_offset[block]);
  }
  char line[LINE_MAX_BYTES + 1];
  while (!file_eof(file)) {
    if (file_read_line(file, line) < 0) break;
    ps.next_line_offset = file_tell(file);
    int32_t was_active = ps.active;
    if (!handle_line(ps, line, whole_file)) break;
    if (was_active != 0 && ps.active == 0) if_line = ps.line_number;
    ps.line_number += 1;
  }
  file_close(file);
  if (whole_file && ps.active == 0) {
    ps.line = "";
    parse_notify(ps, PARSE_UNCLOSED_IF, if_line, 0, "");
  }
  if (whole_file) sum_course(ps.first_level);
  return saturate(std::min<int64_t>(static_cast<int64_t>(ps.first_level) - 1, LEVEL_COUNT - 1));
}

int32_t parse_course(const char* path, int32_t block) {
  return parse_course_observed(path, block, play_state.level, nullptr, nullptr);
}

void init_course_defaults() {
  // The empty snapshot is copied into the live course first, so a missing default course leaves
  // the snapshot with its -1 markers rather than whatever the live course held.
  reset_course_snapshots();
  parse_course(DEFAULT_COURSE_PATH, -1);
  take_course_snapshot();
}
