// Helpers for the course tests: course text with the game's CR LF line ends written into a
// temporary folder, a parse that records the parser's events, and a clean course store.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "course/course_data.h"
#include "course/parser.h"
#include "support/temp_folder.h"

namespace course_test {

// Lines joined with CR LF, the last one terminated too.
inline std::string crlf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct RecordedEvent {
  ParseEventKind kind;
  int32_t line_number;
  int32_t code;
  int32_t value;
  int32_t expected;
  std::string text;
};

inline void record_event(const ParseEvent& e, void* context) {
  static_cast<std::vector<RecordedEvent>*>(context)->push_back(
      {e.kind, e.line_number, e.code, e.value, e.expected, e.text ? e.text : ""});
}

// A temporary folder, a course store emptied to the bare snapshot, and parse helpers.
class CourseFiles {
 public:
  CourseFiles() { reset_course_snapshots(); }
  std::string write(const std::string& name, const std::string& bytes) { return folder.write(name, bytes); }
  // Whole-file parse of the given lines (written as name), recording events.
  int32_t parse(std::initializer_list<std::string> lines, const std::string& name = "c.kvcs") {
    path = folder.write(name, crlf(lines));
    return parse_path(path);
  }
  int32_t parse_path(const std::string& p) {
    events.clear();
    return parse_course_observed(p.c_str(), -1, 0, record_event, &events);
  }
  int32_t count(ParseEventKind kind) const {
    int32_t n = 0;
    for (const RecordedEvent& e : events) n += e.kind == kind;
    return n;
  }
  TempFolder folder;
  std::string path;
  std::vector<RecordedEvent> events;
};

inline const LevelBlock& level(int32_t n) { return course.level_blocks[n]; }
inline const CourseHeader& header() { return course.course_header; }

}  // namespace course_test
