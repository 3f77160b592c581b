// One fuzz input through everything that reads course text: a whole-file parse from a fresh
// snapshot, conditional-block parses at odd levels, the conditional-block update, and the
// three data-file loaders. Shared by the libFuzzer target and the short smoke test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "course/conditions.h"
#include "course/course_data.h"
#include "course/data_files.h"
#include "course/parser.h"
#include "play/play_state.h"

namespace course_fuzz {

// Writes the input to path and reads it every way the game does. Returns the whole-file
// parse's result.
inline int32_t run_once(const uint8_t* data, size_t size, const char* path) {
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return -1;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  reset_course_snapshots();
  play_state = {};
  int32_t last = parse_course(path, -1);
  // The first byte picks the level conditional blocks start from, outside 0..99 included.
  int32_t level = size > 0 ? static_cast<int32_t>(data[0]) - 20 : 0;
  int32_t parsed = 0;
  for (int32_t n = 0; n < IF_BLOCK_COUNT && parsed < 4; ++n) {
    if (course.course_header.if_section_offset[n] == 0) continue;
    parse_course_observed(path, n, level, nullptr, nullptr);
    ++parsed;
  }
  play_state.level = level < 0 ? 0 : level % LEVEL_COUNT;
  update_conditional_blocks();
  (void)compute_rank();
  load_shape_file(path, level);
  load_rotation_file(path, level);
  reset_field();
  load_initial_field(path);
  return last;
}

}  // namespace course_fuzz
