// A short randomised run of the course fuzz harness inside the normal test run: random bytes,
// random keyword lines and mutated seed courses, checking that every text field stays
// terminated inside its buffer and the parse result stays in range.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "course/course_fuzz_harness.h"
#include "support/temp_folder.h"

namespace {

// True if a zero byte lies anywhere within the array's N bytes. N comes from the array type, so a
// field filled to its very end without a terminator is caught.
template <size_t N>
bool terminated(const char (&field)[N]) {
  return std::memchr(field, '\0', N) != nullptr;
}

// Every text field of the store ends inside its buffer.
bool texts_terminated() {
  // Covers the header texts, the per-index text and path tables, the course-wide paths, and each
  // level's initial-field path.
  const CourseHeader& h = course.course_header;
  bool ok = terminated(h.title) && terminated(h.genre) && terminated(h.subtitle) && terminated(h.artist) &&
            terminated(h.subartist) && terminated(h.index_title) && terminated(h.font_face) &&
            terminated(course.course_dir) && terminated(course.record_path) && terminated(course.course_path);
  for (const auto& t : h.text) ok = ok && terminated(t);
  for (const auto& t : h.rank_name) ok = ok && terminated(t);
  for (const auto& t : h.bgm_path) ok = ok && terminated(t);
  for (const auto& t : h.layer_path) ok = ok && terminated(t);
  for (const auto& t : h.shape_path) ok = ok && terminated(t);
  for (const auto& t : h.rotation_path) ok = ok && terminated(t);
  for (const LevelBlock& b : course.level_blocks) ok = ok && terminated(b.initial_field_path);
  return ok;
}

// Picks one of ten outcomes: three in ten give a keyword name, one a clause line, one "*ENDIF",
// one a line of random bytes, and four a run of numbers, reals, extremes and separators.
std::string random_line(std::mt19937& rng) {
  std::uniform_int_distribution<int> pick(0, 9);
  switch (pick(rng)) {
    case 0:
    case 1:
    case 2: {  // a keyword
      std::uniform_int_distribution<int> code(0, KEYWORD_COUNT - 1);
      return keyword_names[code(rng)];
    }
    case 3: {  // a clause line
      // The ranges reach one past each table at both ends, so invalid codes appear in the line as
      // the name "X" and the comparison "=".
      std::uniform_int_distribution<int> v(-1, VARIABLE_COUNT), c(-1, COMPARISON_COUNT), n(-5, 200);
      std::string line = std::to_string(n(rng));
      for (int i = 0; i < 1 + pick(rng) % 6; ++i) {
        int vi = v(rng), ci = c(rng);
        line += std::string(i ? " && " : " ") + (vi >= 0 && vi < VARIABLE_COUNT ? variable_names[vi] : "X") + " " +
                (ci >= 0 && ci < COMPARISON_COUNT ? comparison_names[ci] : "=") + " " + std::to_string(n(rng));
      }
      return line;
    }
    case 4:
      return "*ENDIF";
    case 5: {  // random bytes
      // Bytes run from 1, so a random line never contains a zero byte.
      std::uniform_int_distribution<int> byte(1, 255), length(0, 300);
      std::string line(length(rng), ' ');
      for (char& ch : line) ch = static_cast<char>(byte(rng));
      return line;
    }
    default: {  // numbers, commas, reals, extremes
      const char* pieces[] = {"0", "1", "-1", "99", "100", "2147483647", "-2147483648", "1.5e300", "x", " ", ","};
      std::uniform_int_distribution<int> p(0, 10);
      std::string line;
      for (int i = 0; i < 1 + pick(rng) * 3; ++i) line += std::string(pieces[p(rng)]) + (p(rng) < 8 ? "," : " ");
      return line;
    }
  }
}

// The fixed seed makes any failing input repeat. Each of the 600 inputs has up to 60 lines, and
// about one line in 16 ends with a bare LF instead of CR LF.
TEST(CourseFuzzSmoke, RandomCourseTextNeverOverrunsTheStore) {
  TempFolder t;
  std::string path = t.file("fuzz.kvcs");
  std::mt19937 rng(20261215);
  const int32_t inputs = 600;
  for (int32_t i = 0; i < inputs; ++i) {
    std::string text;
    std::uniform_int_distribution<int> lines(0, 60);
    for (int n = lines(rng); n > 0; --n) text += random_line(rng) + (rng() % 16 ? "\r\n" : "\n");
    int32_t last = course_fuzz::run_once(reinterpret_cast<const uint8_t*>(text.data()), text.size(), path.c_str());
    // The whole-file parse result must never exceed the last level index, and every text field
    // must stay terminated after all of the harness's reads.
    ASSERT_LE(last, LEVEL_COUNT - 1) << text;
    ASSERT_TRUE(texts_terminated()) << text;
    ASSERT_LE(course.catalogue.entry_count, CATALOGUE_ENTRIES);
  }
}

}  // namespace
