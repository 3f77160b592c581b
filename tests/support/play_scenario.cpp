// A small stage for play tests: a course with the usual seven shapes on level 0, fields drawn
// as text, and frames driven by the actions held in each, like an input script.
#include "support/play_scenario.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "sound/sound_requests.h"
#include "play/piece_control.h"

namespace {

// The seven shapes, four rotation states each, as four rows of four cells.
const char* const SHAPES[TETRIMINO_COUNT][ROTATION_STATES][4] = {
    // t
    {{".#..", "###.", "....", "...."},
     {".#..", ".##.", ".#..", "...."},
     {"....", "###.", ".#..", "...."},
     {".#..", "##..", ".#..", "...."}},
    // j
    {{"#...", "###.", "....", "...."},
     {".##.", ".#..", ".#..", "...."},
     {"....", "###.", "..#.", "...."},
     {".#..", ".#..", "##..", "...."}},
    // l
    {{"..#.", "###.", "....", "...."},
     {".#..", ".#..", ".##.", "...."},
     {"....", "###.", "#...", "...."},
     {"##..", ".#..", ".#..", "...."}},
    // z
    {{"##..", ".##.", "....", "...."},
     {"..#.", ".##.", ".#..", "...."},
     {"....", "##..", ".##.", "...."},
     {".#..", "##..", "#...", "...."}},
    // s
    {{".##.", "##..", "....", "...."},
     {".#..", ".##.", "..#.", "...."},
     {"....", ".##.", "##..", "...."},
     {"#...", "##..", ".#..", "...."}},
    // i
    {{"....", "####", "....", "...."},
     {"..#.", "..#.", "..#.", "..#."},
     {"....", "....", "####", "...."},
     {".#..", ".#..", ".#..", ".#.."}},
    // o
    {{".##.", ".##.", "....", "...."},
     {".##.", ".##.", "....", "...."},
     {".##.", ".##.", "....", "...."},
     {".##.", ".##.", "....", "...."}},
};

// T-spin mini points: the middle of the flat side of the t in each rotation (x, y).
const int32_t MINI_POINTS[ROTATION_STATES][2] = {{1, 2}, {0, 1}, {1, 0}, {2, 1}};

// Pairs an action name with a pointer to its counter in ActionHolds, so hold_actions can set any
// action by name.
struct NamedHold {
  const char* name;
  int32_t ActionHolds::*field;
};
const NamedHold NAMED_HOLDS[] = {
    {"decide", &ActionHolds::decide},        {"cancel", &ActionHolds::cancel},
    {"up", &ActionHolds::up},                {"right", &ActionHolds::right},
    {"down", &ActionHolds::down},            {"left", &ActionHolds::left},
    {"rotl1", &ActionHolds::rotate_left_1},  {"rotl2", &ActionHolds::rotate_left_2},
    {"rotr1", &ActionHolds::rotate_right_1}, {"rotr2", &ActionHolds::rotate_right_2},
    {"hold", &ActionHolds::hold},            {"middle", &ActionHolds::middle_drop},
    {"hard", &ActionHolds::hard_drop},
};

}  // namespace

// Empties the course, the play state and the sound requests, then fills level 0's shape tables
// from SHAPES and returns level block 0 for the test to adjust.
LevelBlock& reset_play_scenario() {
  course = {};
  // play_state is zeroed byte for byte rather than value-initialised.
  std::memset(&play_state, 0, sizeof play_state);
  sound_requests = {};
  CourseHeader& header = course.course_header;
  for (int32_t t = 0; t < TETRIMINO_COUNT; ++t) {
    for (int32_t r = 0; r < ROTATION_STATES; ++r) {
      // The bottom row is the last row holding a block: 1 for the t in rotation 0, and 3 for the i
      // in rotation 1.
      int32_t bottom = 0;
      for (int32_t row = 0; row < 4; ++row) {
        for (int32_t c = 0; c < 4; ++c) {
          bool block = SHAPES[t][r][row][c] == '#';
          header.shape_cells[0][t][r][row][c] = block ? 1 : 0;
          if (block) bottom = row;
        }
      }
      header.shape_bottom_row[0][t][r] = bottom;
    }
  }
  // Only the t shape gets T-spin data here.
  header.shape_tspin_info[0][0] = TYPE_T;
  header.shape_tspin_info[0][1] = 3;
  header.shape_tspin_info[0][2] = 1;
  // The four corners of the t's 3 × 3 box, the same in every rotation, stored as eight values per
  // rotation. For example, rotation 1, corner 2 lands at indices 12 and 13 as (0, 2).
  const int32_t corners[4][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
  for (int32_t r = 0; r < ROTATION_STATES; ++r) {
    for (int32_t i = 0; i < 4; ++i) {
      header.shape_tspin_point[0][r * 8 + i * 2] = corners[i][0];
      header.shape_tspin_point[0][r * 8 + i * 2 + 1] = corners[i][1];
    }
    header.shape_tspin_mini[0][r * 2] = MINI_POINTS[r][0];
    header.shape_tspin_mini[0][r * 2 + 1] = MINI_POINTS[r][1];
  }
  // Every shape is allowed to come first.
  for (int32_t& allowed : header.first_tetrimino) allowed = 1;

  LevelBlock& block = course.level_blocks[0];
  // Gravity of 1/60.
  block.gravity_numerator = 1;
  block.gravity_denominator = 60;
  block.lock_delay = 30;
  block.line_clear_delay = 20;
  block.spawn_delay = 25;
  block.auto_shift_delay = 10;
  block.point_max = 100;
  block.soft_drop_interval = 1;
  for (int32_t t = 0; t < TETRIMINO_COUNT; ++t) {
    block.emerge[t] = {3, 0, 2, 0};
    block.rotation_type[t] = 1;
  }
  play_state.level = 0;
  play_state.hold_piece = -1;
  // The field is reset only after the level is set.
  reset_field();
  return block;
}

// Clears every play column above FLOOR_TOP, then writes the given rows bottom-aligned so the last
// one lands on VISIBLE_BOTTOM. With three rows, the first goes to VISIBLE_BOTTOM - 2.
void set_field(std::initializer_list<const char*> rows) {
  for (int32_t r = 0; r < FLOOR_TOP; ++r)
    for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) play_state.field_cells[r][c] = 0;
  int32_t row = VISIBLE_BOTTOM - static_cast<int32_t>(rows.size()) + 1;
  for (const char* text : rows) {
    // A string shorter than PLAY_COLS leaves the rest of its row empty, as just cleared.
    for (int32_t c = 0; c < PLAY_COLS && text[c] != '\0'; ++c) {
      char ch = text[c];
      // '.' is empty and a digit is its own code. Any other character becomes CELL_OBSTACLE.
      int32_t code = ch == '.' ? 0 : (ch >= '0' && ch <= '9') ? ch - '0' : CELL_OBSTACLE;
      play_state.field_cells[row][PLAY_LEFT + c] = code;
    }
    ++row;
  }
}

// Only the visible rows are shown. A code above 9 shows its last digit, so a text written with
// set_field reads back unchanged only for '.' and digits.
std::string field_text() {
  std::string text;
  for (int32_t r = VISIBLE_TOP; r <= VISIBLE_BOTTOM; ++r) {
    for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) {
      int32_t code = play_state.field_cells[r][c];
      text += code == 0 ? '.' : static_cast<char>('0' + code % 10);
    }
    text += '\n';
  }
  return text;
}

// Sets the piece directly without any spawn checks. The gravity counter and lock timer start full
// from the current level block, and the IRS and just-spawned flags are cleared.
void place_piece(int32_t type, int32_t rotation, int32_t x, int32_t y) {
  PlayState& p = play_state;
  const LevelBlock& block = current_level_block();
  p.piece_type = type;
  p.piece_rotation = rotation;
  p.piece_x = x;
  p.piece_y = y;
  p.gravity_counter = block.gravity_denominator;
  p.lock_timer = block.lock_delay;
  p.irs_applied = 0;
  p.just_spawned = 0;
}

// just_spawned is set after spawn_piece runs, whether or not the piece fit. The result is
// spawn_piece's own.
int32_t spawn(int32_t type) {
  play_state.piece_type = type;
  int32_t fits = spawn_piece();
  play_state.just_spawned = 1;
  return fits;
}

// The first pass only reports unknown names as test failures and goes on. The second pass raises
// the counter of each held action by one and puts every other counter back to 0. Calling this once
// per frame therefore counts frames held: "left" on three frames in a row gives left = 3.
void hold_actions(const std::string& held) {
  ActionHolds& input = play_state.input;
  std::stringstream all(held);
  std::string each;
  while (std::getline(all, each, '+')) {
    bool known = false;
    for (const NamedHold& named : NAMED_HOLDS) known = known || each == named.name;
    if (!known) ADD_FAILURE() << "unknown action name '" << each << "'";
  }
  for (const NamedHold& named : NAMED_HOLDS) {
    bool down = false;
    std::stringstream names(held);
    std::string name;
    while (std::getline(names, name, '+'))
      if (name == named.name) down = true;
    input.*named.field = down ? input.*named.field + 1 : 0;
  }
}

// One frame of piece control with these actions held.
int32_t control_frame(const std::string& held) {
  hold_actions(held);
  return control_active_piece();
}

// Frames are counted from 1. The result is the frame on which control stops reporting
// PIECE_STILL_ACTIVE, or -1 when that has not happened within limit frames.
int32_t frames_until_lock(const std::string& held, int32_t limit) {
  for (int32_t frame = 1; frame <= limit; ++frame)
    if (control_frame(held) != PIECE_STILL_ACTIVE) return frame;
  return -1;
}
