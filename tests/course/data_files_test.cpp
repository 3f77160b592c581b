// The shape, rotation and initial-field loaders: line-to-table mapping, short and long files,
// missing numbers, the lowest-row table, out-of-range codes and unopenable files.
#include <gtest/gtest.h>

#include <string>

#include "course/course_data.h"
#include "course/data_files.h"
#include "course_fixture.h"
#include "play/play_state.h"

namespace {

using course_test::CourseFiles;

// n shape lines; line i holds "1 0 0 0" shifted to column i % 4 (so every box has one block
// per row), or "0 0 0 0" for rows listed as empty.
std::string shape_lines(int32_t n) {
  std::string text;
  for (int32_t i = 0; i < n; ++i) {
    int32_t c = i % 4;
    for (int32_t k = 0; k < 4; ++k) text += std::string(k ? " " : "") + (k == c ? std::to_string(i + 1) : "0");
    text += "\r\n";
  }
  return text;
}

TEST(ShapeFile, MapsLinesToTetriminoStateAndRow) {
  CourseFiles f;
  const auto& cells = course.course_header.shape_cells[3];
  EXPECT_EQ(load_shape_file(f.write("s.txt", shape_lines(112)).c_str(), 3), 0);
  EXPECT_EQ(cells[0][0][0][0], 1);      // line 0: t, state 0, row 0
  EXPECT_EQ(cells[0][1][2][2], 7);      // line 6: t, state 1, row 2
  EXPECT_EQ(cells[2][3][1][1], 46);     // line 45: l (45 / 16), state 3, row 1
  EXPECT_EQ(cells[6][3][3][3], 112);
  EXPECT_EQ(course.course_header.shape_bottom_row[3][6][3], 3);
}

TEST(ShapeFile, AHundredLinesLeaveTheLastStatesEmpty) {
  CourseFiles f;
  course.course_header.shape_cells[0][6][3][0][0] = 9;  // zeroed by the load
  course.course_header.shape_bottom_row[0][6][3] = 2;   // kept: the state stays empty
  load_shape_file(f.write("s.txt", shape_lines(100)).c_str(), 0);
  const auto& o = course.course_header.shape_cells[0][6];
  EXPECT_EQ(o[0][3][3], 100);  // line 99 is o, state 0, row 3
  for (int32_t state = 1; state < 4; ++state) {
    for (int32_t row = 0; row < 4; ++row) {
      for (int32_t col = 0; col < 4; ++col) ASSERT_EQ(o[state][row][col], 0);
    }
  }
  EXPECT_EQ(course.course_header.shape_bottom_row[0][6][3], 2);
}

TEST(ShapeFile, BottomRowAndShortLines) {
  CourseFiles f;
  std::string text = "0 0 0 0\r\n0 5\r\n0 0 0 0\r\nx 1\r\n";  // t state 0: rows 1 ("0 5") and 3 ("x 1": nothing)
  load_shape_file(f.write("s.txt", text).c_str(), 12);        // set clamped to 9
  EXPECT_EQ(course.course_header.shape_cells[9][0][0][1][1], 5);
  EXPECT_EQ(course.course_header.shape_cells[9][0][0][3][1], 0);
  EXPECT_EQ(course.course_header.shape_bottom_row[9][0][0], 1);
  course.course_header.shape_cells[2][0][0][0][0] = 4;
  EXPECT_EQ(load_shape_file(f.folder.file("none.txt").c_str(), 2), -1);
  EXPECT_EQ(course.course_header.shape_cells[2][0][0][0][0], 0);  // the set is zeroed anyway
}

TEST(RotationFile, SixteenPairsPerLine) {
  CourseFiles f;
  std::string text = "0,0 -1,0 -1,-1 0,2\r\n";
  text += "1,2 3,4 5,6\r\n";
  for (int32_t l = 2; l < 60; ++l) text += std::to_string(l) + ",-" + std::to_string(l) + "\r\n";
  course.course_header.rotation_offsets[4][1][5][0] = 9;
  EXPECT_EQ(load_rotation_file(f.write("r.txt", text).c_str(), 4), 0);
  const auto& r = course.course_header.rotation_offsets[4];
  EXPECT_EQ(r[0][2][0], -1);
  EXPECT_EQ(r[0][3][1], 2);
  EXPECT_EQ(r[1][2][0], 5);
  EXPECT_EQ(r[1][2][1], 6);
  for (int32_t t = 3; t < ROTATION_TESTS; ++t) EXPECT_TRUE(r[1][t][0] == 0 && r[1][t][1] == 0) << t;
  EXPECT_EQ(r[55][0][0], 55);
  EXPECT_EQ(r[55][0][1], -55);
  EXPECT_EQ(load_rotation_file(f.folder.file("none.txt").c_str(), -5), -1);
  EXPECT_EQ(course.course_header.rotation_offsets[0][0][0][0], 0);
}

TEST(InitialField, ReplacesOnlyCodesInRange) {
  CourseFiles f;
  reset_field();
  for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) {
    play_state.field_cells[VISIBLE_TOP][c] = 3;
    play_state.field_cells[VISIBLE_TOP + 1][c] = 3;
  }
  std::string text = "0 0 0 0 0 -1 -1 -1 -1 -1\r\n8 24 25\r\n";
  for (int32_t j = 2; j < 25; ++j) text += "1 1 1 1 1 1 1 1 1 1\r\n";
  EXPECT_EQ(load_initial_field(f.write("f.txt", text).c_str()), 0);
  for (int32_t c = 0; c < 10; ++c) EXPECT_EQ(play_state.field_cells[VISIBLE_TOP][PLAY_LEFT + c], c < 5 ? 0 : 3) << c;
  EXPECT_EQ(play_state.field_cells[VISIBLE_TOP + 1][PLAY_LEFT + 0], 8);
  EXPECT_EQ(play_state.field_cells[VISIBLE_TOP + 1][PLAY_LEFT + 1], 24);
  EXPECT_EQ(play_state.field_cells[VISIBLE_TOP + 1][PLAY_LEFT + 2], 3);  // 25 is no cell code
  EXPECT_EQ(play_state.field_cells[VISIBLE_TOP + 1][PLAY_LEFT + 3], 3);  // missing
  EXPECT_EQ(play_state.field_cells[VISIBLE_BOTTOM][PLAY_LEFT], 1);
  EXPECT_EQ(play_state.field_cells[FLOOR_TOP][PLAY_LEFT], WALL);         // lines past 20 unread
  EXPECT_EQ(play_state.field_cells[VISIBLE_TOP + 5][PLAY_LEFT - 1], WALL);
  EXPECT_EQ(load_initial_field(f.folder.file("none.txt").c_str()), -1);
  EXPECT_EQ(play_state.field_cells[VISIBLE_TOP + 1][PLAY_LEFT + 0], 8);
}

}  // namespace
