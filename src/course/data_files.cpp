// Loaders of the shape, rotation and initial-field files a course names: fixed line counts,
// blank- or comma-separated integers, missing numbers leaving zeros (or the cell as it was).
#include "course/data_files.h"

#include <algorithm>  // clamp
#include <cstring>    // memset

#include "course/course_data.h"  // the shape and rotation tables
#include "course/scanner.h"      // scan_format
#include "media/files.h"         // file_open, file_read_line
#include "play/play_state.h"     // play_state.field_cells

namespace {

constexpr int32_t SHAPE_FILE_LINES = TETRIMINO_COUNT * SHAPE_STATES * 4;  // 112
constexpr int32_t FIELD_FILE_LINES = 20;

// Calls read(line, index) for each of the first max_lines lines of the file. Returns -1 when
// the file cannot be opened.
template <typename Read>
int32_t for_each_line(const char* path, int32_t max_lines, Read read) {
  int32_t file = file_open(path);
  if (file == 0) return -1;
  char line[LINE_MAX_BYTES + 1];
  for (int32_t i = 0; i < max_lines && !file_eof(file); ++i) {
    if (file_read_line(file, line) < 0) break;
    read(line, i);
  }
  file_close(file);
  return 0;
}

}  // namespace

int32_t load_shape_file(const char* path, int32_t set) {
  set = std::clamp(set, 0, SHAPE_SET_COUNT - 1);
  CourseHeader& h = course.course_header;
  auto& cells = h.shape_cells[set];
  std::memset(cells, 0, sizeof cells);
  int32_t result = for_each_line(path, SHAPE_FILE_LINES, [&](const char* line, int32_t i) {
    ScanItem items[4];
    int32_t n = scan_format(line, "%d %d %d %d", items);
    for (int32_t c = 0; c < n; ++c) cells[i / 16][(i / 4) % 4][i % 4][c] = items[c].integer;
  });
  for (int32_t t = 0; t < TETRIMINO_COUNT; ++t) {
    for (int32_t r = 0; r < SHAPE_STATES; ++r) {
      for (int32_t row = 3; row >= 0; --row) {
        const int32_t* cell = cells[t][r][row];
        if (cell[0] != 0 || cell[1] != 0 || cell[2] != 0 || cell[3] != 0) {
          h.shape_bottom_row[set][t][r] = row;
          break;
        }
      }
    }
  }
  return result;
}

int32_t load_rotation_file(const char* path, int32_t set) {
  set = std::clamp(set, 0, ROTATION_SET_COUNT - 1);
  auto& offsets = course.course_header.rotation_offsets[set];
  std::memset(offsets, 0, sizeof offsets);
  return for_each_line(path, ROTATION_LINES, [&](const char* line, int32_t l) {
    ScanItem items[2 * ROTATION_TESTS];
    int32_t n = scan_format(line, "%d,%d %d,%d %d,%d %d,%d %d,%d %d,%d %d,%d %d,%d "
                                  "%d,%d %d,%d %d,%d %d,%d %d,%d %d,%d %d,%d %d,%d", items);
    for (int32_t i = 0; i < n; ++i) offsets[l][i / 2][i % 2] = items[i].integer;
  });
}

int32_t load_initial_field(const char* path) {
  return for_each_line(path, FIELD_FILE_LINES, [](const char* line, int32_t j) {
    ScanItem items[PLAY_COLS];
    int32_t n = scan_format(line, "%d %d %d %d %d %d %d %d %d %d", items);
    for (int32_t c = 0; c < n; ++c) {
      int32_t code = items[c].integer;
      if (code >= CELL_EMPTY && code <= CELL_CODE_MAX) play_state.field_cells[VISIBLE_TOP + j][PLAY_LEFT + c] = code;
    }
  });
}
