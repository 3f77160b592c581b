// Pieces against the field: the cell scale of big mode, the collision test, the drop
// distance, and turning a piece with its three methods, kicks and the T-spin test.
#include "play/shapes.h"

#include "course/course_data.h"   // shape sets, rotation sets and T-spin data of the course
#include "play/piece_control.h"   // step_down_reset after a turn that moved the piece down
#include "play/play_state.h"

namespace {

constexpr int32_t METHOD_IN_PLACE = 1;  // rotation type bit 0
constexpr int32_t METHOD_SHIFT = 2;     // rotation type bit 1: connected shift search
constexpr int32_t METHOD_KICKS = 4;     // rotation type bit 2: kick table
constexpr int32_t SHIFT_SEARCH_ROWS = 4;
constexpr int32_t SHIFT_SEARCH_OFFSETS = 7;  // dx = -3..+3

// The preference orders of the shift search, by what the player is holding.
constexpr int32_t PREFER_LEFT[SHIFT_SEARCH_OFFSETS] = {0, -1, -2, -3, 1, 2, 3};
constexpr int32_t PREFER_RIGHT[SHIFT_SEARCH_OFFSETS] = {0, 1, 2, 3, -1, -2, -3};
constexpr int32_t PREFER_COUNTER_CLOCKWISE[SHIFT_SEARCH_OFFSETS] = {0, -1, 1, -2, 2, -3, 3};
constexpr int32_t PREFER_CLOCKWISE[SHIFT_SEARCH_OFFSETS] = {0, 1, -1, 2, -2, 3, -3};

int32_t clamp_index(int32_t value, int32_t count) {
  if (value < 0) return 0;
  if (value >= count) return count - 1;
  return value;
}

int32_t shape_set() { return clamp_index(current_level_block().use_shape, SHAPE_SET_COUNT); }
int32_t rotation_set() {
  return clamp_index(current_level_block().use_rotation, ROTATION_SET_COUNT);
}

// Course values (kick offsets, T-spin points, spawn positions) may be anything. A position
// this far from the grid puts every cell of a piece outside it, where every cell is wall, so
// offsets are added wide and anything beyond the margin is treated as off the grid.
constexpr int64_t OFF_GRID_MARGIN = 1000;
bool off_grid(int64_t row, int64_t column) {
  return row < -OFF_GRID_MARGIN || row > OFF_GRID_MARGIN || column < -OFF_GRID_MARGIN ||
         column > OFF_GRID_MARGIN;
}
bool occupied(int64_t row, int64_t column) {
  if (off_grid(row, column)) return true;
  return field_cell(static_cast<int32_t>(row), static_cast<int32_t>(column)) != 0;
}

bool filled(int32_t type, int32_t rotation, int32_t row, int32_t column) {
  return shape_cell(type, rotation, row, column) != 0;
}

// Connected shift search: the turned shape may move up to 3 columns sideways and 3 rows down,
// but only to a place where it still shares a cell with the shape before the turn.
bool turn_by_shift_search(int32_t type, int32_t from, int32_t to, int32_t direction) {
  PlayState& p = play_state;
  const int32_t* order = PREFER_CLOCKWISE;
  bool left = shift_direction_active(p.input.left);
  bool right = shift_direction_active(p.input.right);
  if (left && p.input.right == 0) {
    order = PREFER_LEFT;
  } else if (right && p.input.left == 0) {
    order = PREFER_RIGHT;
  } else if (direction < 0) {
    order = PREFER_COUNTER_CLOCKWISE;
  }
  const int32_t hs = horizontal_step();
  const int32_t vs = vertical_step();
  for (int32_t k = 0; k < SHIFT_SEARCH_ROWS; ++k) {
    bool candidate[SHIFT_SEARCH_OFFSETS] = {};
    for (int32_t i = 0; i < SHIFT_SEARCH_OFFSETS; ++i) {
      const int32_t dx = i - 3;
      for (int32_t r = 0; r < SHAPE_BOX && !candidate[i]; ++r) {
        for (int32_t c = 0; c < SHAPE_BOX; ++c) {
          if (filled(type, to, r, c) && filled(type, from, r + k, c + dx)) {
            candidate[i] = true;
            break;
          }
        }
      }
      if (candidate[i] && collides(type, to, p.piece_x + dx * hs, p.piece_y + k * vs, 0))
        candidate[i] = false;
    }
    for (int32_t i = 0; i < SHIFT_SEARCH_OFFSETS; ++i) {
      const int32_t dx = order[i];
      if (!candidate[dx + 3]) continue;
      p.piece_x += dx * hs;
      p.piece_y += k * vs;
      p.piece_rotation = to;
      if (k > 0) step_down_reset();
      return true;
    }
  }
  return false;
}

// Kick table: the sixteen offsets of the transition, first fit wins.
bool turn_by_kicks(int32_t type, int32_t from, int32_t to, int32_t direction) {
  PlayState& p = play_state;
  const int32_t transition = from + 2 * (direction + 1);  // ccw: from; cw: 4 + from
  const int32_t line = type * 8 + transition;
  const int32_t(*tests)[2] = course.course_header.rotation_offsets[rotation_set()][line];
  const int32_t hs = horizontal_step();
  const int32_t vs = vertical_step();
  for (int32_t i = 0; i < ROTATION_TESTS; ++i) {
    const int32_t dy = tests[i][1];
    const int64_t x = p.piece_x + static_cast<int64_t>(tests[i][0]) * hs;
    const int64_t y = p.piece_y + static_cast<int64_t>(dy) * vs;
    if (off_grid(y, x)) continue;
    if (collides(type, to, static_cast<int32_t>(x), static_cast<int32_t>(y), 0)) continue;
    p.piece_x = static_cast<int32_t>(x);
    p.piece_y = static_cast<int32_t>(y);
    p.piece_rotation = to;
    if (dy > 0) step_down_reset();
    return true;
  }
  return false;
}

// The T-spin test after a turn: enough occupied corner points around the T-spin type, and
// the mini point deciding a mini.
void test_tspin(bool turned) {
  PlayState& p = play_state;
  const int32_t set = shape_set();
  const int32_t* info = course.course_header.shape_tspin_info[set];
  p.tspin_flag = 0;
  p.tspin_mini_flag = 0;
  if (!turned || p.piece_type != info[0]) return;
  const int32_t s = cell_scale();
  const int32_t rotation = p.piece_rotation;
  const int32_t* points = course.course_header.shape_tspin_point[set] + rotation * 8;
  int32_t corners = 0;
  for (int32_t i = 0; i < 4; ++i) {
    const int64_t px = points[i * 2];
    const int64_t py = points[i * 2 + 1];
    if (occupied(p.piece_y + py * s, p.piece_x + px * s)) ++corners;
  }
  if (corners < info[1]) return;
  p.tspin_flag = 1;
  if (info[2] != 0) {
    const int32_t* mini = course.course_header.shape_tspin_mini[set] + rotation * 2;
    const int64_t mx = mini[0];
    const int64_t my = mini[1];
    p.tspin_mini_flag = occupied(p.piece_y + my * s, p.piece_x + mx * s) ? 1 : 0;
  }
}

}  // namespace

int32_t cell_scale() { return gimmick_on(GIMMICK_BIG) ? 2 : 1; }

int32_t vertical_step() {
  return gimmick_on(GIMMICK_BIG) && current_level_block().big[0] != 0 ? 2 : 1;
}

int32_t horizontal_step() {
  return gimmick_on(GIMMICK_BIG) && current_level_block().big[1] != 0 ? 2 : 1;
}

int32_t shape_cell(int32_t type, int32_t rotation, int32_t row, int32_t column) {
  if (type < 0 || type >= TETRIMINO_COUNT || rotation < 0 || rotation >= ROTATION_STATES ||
      row < 0 || row >= SHAPE_BOX || column < 0 || column >= SHAPE_BOX)
    return 0;
  return course.course_header.shape_cells[shape_set()][type][rotation][row][column];
}

int32_t shape_bottom(int32_t type, int32_t rotation) {
  return course.course_header.shape_bottom_row[shape_set()][clamp_index(type, TETRIMINO_COUNT)]
                                              [clamp_index(rotation, ROTATION_STATES)];
}

bool collides(int32_t type, int32_t rotation, int32_t x, int32_t y, int32_t extra_rows) {
  const int32_t s = cell_scale();
  for (int32_t r = 0; r < SHAPE_BOX; ++r) {
    for (int32_t c = 0; c < SHAPE_BOX; ++c) {
      if (!filled(type, rotation, r, c)) continue;
      if (field_cell(y + (extra_rows + r) * s, x + c * s) != 0) return true;
    }
  }
  return false;
}

int32_t drop_distance() {
  const PlayState& p = play_state;
  const int32_t s = cell_scale();
  for (int32_t d = 0; d < 20; ++d) {
    if (collides(p.piece_type, p.piece_rotation, p.piece_x, p.piece_y + s + d, 0)) return d;
  }
  return 19;
}

bool in_boost_zone() {
  const PlayState& p = play_state;
  if (!gimmick_on(GIMMICK_BOOST)) return false;
  return static_cast<int64_t>(shape_bottom(p.piece_type, p.piece_rotation)) + p.piece_y >=
         static_cast<int64_t>(current_level_block().boost[0]) + VISIBLE_TOP;
}

int32_t rotate(int32_t direction) {
  PlayState& p = play_state;
  if (p.irs_applied == 1) {
    p.irs_applied = 0;
    return 0;
  }
  const LevelBlock& block = current_level_block();
  if (gimmick_on(GIMMICK_REVERSE) && block.reverse[0] != 0) direction = -direction;
  direction = direction < 0 ? -1 : 1;
  const int32_t type = clamp_index(p.piece_type, TETRIMINO_COUNT);
  const int32_t from = p.piece_rotation & 3;
  const int32_t to = (from + 4 + direction) % 4;
  const int32_t flags = block.rotation_type[type];

  bool turned = false;
  if ((flags & METHOD_IN_PLACE) && !collides(type, to, p.piece_x, p.piece_y, 0)) {
    p.piece_rotation = to;
    turned = true;
  }
  if (!turned && (flags & METHOD_SHIFT)) turned = turn_by_shift_search(type, from, to, direction);
  if (!turned && (flags & METHOD_KICKS)) turned = turn_by_kicks(type, from, to, direction);
  test_tspin(turned);
  return turned ? 1 : 0;
}
