// Locking a piece into the field: placement with the special piece's cascade block, lock
// flashes, the full-row walk, row clearing and the three kinds of collapse.
#include "play/locking.h"

#include "course/course_data.h"  // level values: flash, cascade, zero gravity, LCT
#include "sound/sound_requests.h"  // request_se
#include "play/shapes.h"  // cell_scale, shape_cell, collides
#include "play/play_state.h"
#include "play/scoring.h"  // score_lock
#include "save/system_save.h"  // the CASCADE setting

namespace {

constexpr int32_t SE_LOCKDOWN = 7;
constexpr int32_t SE_CASCADE_MAX = 25;
constexpr double CASCADE_GAUGE_CAP = 200.0;
constexpr double CASCADE_GAUGE_PAYOUT = 100.0;
constexpr int32_t SPECIAL_PIECE_LEAD = 4;  // the third piece spawned after the payout
constexpr int32_t EXPLOSION_BASE_DELAY = 10;

bool row_full(int32_t row) {
  for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) {
    if (play_state.field_cells[row][c] == CELL_EMPTY) return false;
  }
  return true;
}

bool row_empty(int32_t row) {
  for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) {
    if (play_state.field_cells[row][c] != CELL_EMPTY) return false;
  }
  return true;
}

// A lock flash goes to the first free entry among the first min(200, FLASHMAX), else to the
// one closest to running out (the first entry when the course allows none).
void add_lock_flash(int32_t column, int32_t row) {
  const LevelBlock& lb = current_level_block();
  int32_t range = lb.flash_max < LOCK_FLASH_MAX ? lb.flash_max : LOCK_FLASH_MAX;
  int32_t chosen = 0;
  for (int32_t i = 0; i < range; ++i) {
    if (play_state.lock_flash[i].frames < 1) {
      chosen = i;
      break;
    }
    if (play_state.lock_flash[i].frames < play_state.lock_flash[chosen].frames) chosen = i;
  }
  play_state.lock_flash[chosen] = {column, row, lb.flash_time};
}

void append_cleared_row(int32_t row, int32_t& count) {
  if (count < CLEARED_ROWS_MAX) play_state.cleared_rows[count++] = row;
}

}  // namespace

void set_row_explosion(int32_t row, int32_t first, int32_t last) {
  if (row < VISIBLE_TOP || row > VISIBLE_BOTTOM) return;
  for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) {
    int32_t code = play_state.field_cells[row][c];
    int32_t outside = c < first ? first - c : (c > last ? c - last : 0);
    ExplosionCell& cell = play_state.explosion_cells[row - VISIBLE_TOP][c - PLAY_LEFT];
    cell.colour = code > 0 ? (code - 1) % 8 : 0;
    cell.delay = EXPLOSION_BASE_DELAY + (outside + 1) / 2;
  }
}

int32_t lock_piece() {
  PlayState& p = play_state;
  const int32_t s = cell_scale();
  const int32_t hidden = p.gimmick_active[GIMMICK_SUDDENAPPEAR] ? 1 : 0;

  // Cells are visited top to bottom, left to right, so the special piece's cascade block is
  // the first field cell under a shape cell marked 2.
  for (int32_t r = 0; r < SHAPE_BOX; ++r) {
    for (int32_t c = 0; c < SHAPE_BOX; ++c) {
      int32_t value = shape_cell(p.piece_type, p.piece_rotation, r, c);
      if (value == 0) continue;
      for (int32_t i = 0; i < s; ++i) {
        for (int32_t j = 0; j < s; ++j) {
          int32_t row = p.piece_y + r * s + i, column = p.piece_x + c * s + j;
          // Only play cells take blocks: a big piece whose samples stood in the well can
          // still reach half a square into a wall or the floor, which must stay solid.
          if (row < 0 || row >= FLOOR_TOP || column < PLAY_LEFT || column > PLAY_RIGHT) continue;
          int32_t code = p.piece_type + 1;
          if (p.special_piece_countdown == 1 && value == 2) {
            code = p.piece_type + CELL_CASCADE_FIRST;
            p.special_piece_countdown = 0;
          }
          p.field_cells[row][column] = code;
          if (!visible(row, column)) continue;
          p.cell_hidden[row - VISIBLE_TOP][column - PLAY_LEFT] = hidden;
          p.cell_age[row - VISIBLE_TOP][column - PLAY_LEFT] = 0;
          add_lock_flash(column - PLAY_LEFT, row - VISIBLE_TOP);
        }
      }
    }
  }

  // Full rows: walk the shape rows upwards from the bottom, carrying the leftmost and
  // rightmost filled columns seen so far; they shape the explosion's spread.
  int32_t count = 0;
  int32_t leftmost = 3, rightmost = 0;
  for (int32_t r = SHAPE_BOX - 1; r >= 0; --r) {
    for (int32_t c = 0; c <= 2; ++c) {
      if (shape_cell(p.piece_type, p.piece_rotation, r, c) != 0) {
        leftmost = c;
        break;
      }
    }
    for (int32_t c = 3; c >= 1; --c) {
      if (shape_cell(p.piece_type, p.piece_rotation, r, c) != 0) {
        rightmost = c;
        break;
      }
    }
    if (leftmost >= 3 && rightmost <= 0) continue;
    for (int32_t i = 0; i < s; ++i) {
      int32_t row = p.piece_y + r * s + i;
      if (row < 0 || row > VISIBLE_BOTTOM || !row_full(row)) continue;
      append_cleared_row(row, count);
      set_row_explosion(row, p.piece_x + leftmost, p.piece_x + rightmost);
    }
  }

  p.last_lock_x = p.piece_x;
  p.last_lock_y = p.piece_y;
  p.last_lock_type = p.piece_type;
  request_se(SE_LOCKDOWN);
  cascade_gauge_add(current_level_block().cascade_rate / 100.0);
  return count;
}

int32_t clear_rows(int32_t count) {
  PlayState& p = play_state;
  // The cascade start row belongs to this clear alone: a clear higher up than an earlier one
  // must not start its cascade at the earlier, lower row.
  if (count > 0) p.lowest_cleared_row = 0;
  for (int32_t k = 0; k < count && k < CLEARED_ROWS_MAX; ++k) {
    int32_t row = p.cleared_rows[k];
    if (row < 0 || row > VISIBLE_BOTTOM) continue;
    for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) {
      int32_t code = p.field_cells[row][c];
      if (code >= CELL_CASCADE_FIRST && code < CELL_LEVELUP_FIRST) p.cascade_block_cleared = 1;
      if (code >= CELL_LEVELUP_FIRST && code <= CELL_CODE_MAX) p.levelup_block_cleared = 1;
      p.field_cells[row][c] = CELL_EMPTY;
    }
    if (row > p.lowest_cleared_row) p.lowest_cleared_row = row;
  }
  return count;
}

namespace {

// Removes every empty visible row, pulling the rows above down; the grid's top row keeps
// its content and rows of the hidden space are never removed.
void collapse_normal() {
  PlayState& p = play_state;
  int32_t row = VISIBLE_BOTTOM;
  for (int32_t examined = 0; examined < VISIBLE_ROWS; ++examined) {
    if (!row_empty(row)) {
      --row;
      continue;
    }
    for (int32_t r = row; r > 0; --r) {
      for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) p.field_cells[r][c] = p.field_cells[r - 1][c];
    }
  }
}

// Column by column, every block above the column's base row falls into the lowest free
// cells from that row upwards, closing every gap; row 0 stays where it is.
void collapse_cascade(int32_t start) {
  PlayState& p = play_state;
  for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) {
    int32_t base = start;
    if (p.field_cells[start][c] == CELL_EMPTY) {
      while (base + 1 < FIELD_ROWS && p.field_cells[base + 1][c] == CELL_EMPTY) ++base;
    } else {
      for (int32_t r = start; r >= 0; --r) {
        if (p.field_cells[r][c] == CELL_EMPTY) {
          base = r;
          break;
        }
      }
    }
    // Lift the blocks out bottom first, then set them down again from the base upwards.
    int32_t blocks[FIELD_ROWS];
    int32_t count = 0;
    for (int32_t r = base - 1; r >= 1; --r) {
      if (p.field_cells[r][c] <= 0) continue;
      blocks[count++] = p.field_cells[r][c];
      p.field_cells[r][c] = CELL_EMPTY;
    }
    int32_t target = base;
    for (int32_t k = 0; k < count; ++k) {
      while (target > 0 && p.field_cells[target][c] != CELL_EMPTY) --target;
      if (target <= 0) break;  // cannot happen: every lifted block left a free cell
      p.field_cells[target--][c] = blocks[k];
    }
  }
}

}  // namespace

int32_t collapse_rows() {
  PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  for (int32_t& row : p.cleared_rows) row = -1;
  const int32_t lines = p.last_clear_lines < 4 ? p.last_clear_lines : 4;

  const int32_t zero_gravity_need = lb.zero_gravity[0];
  if (p.gimmick_active[GIMMICK_ZEROGRAVITY] && lines < zero_gravity_need &&
      !(zero_gravity_need != 0 && p.cascade_chain) && !p.cascade_block_cleared) {
    return 0;  // the emptied rows stay as gaps
  }
  const bool cascade_on = p.gimmick_active[GIMMICK_CASCADE] && lines >= 1 && lb.cascade[lines - 1] >= -99;
  if (!cascade_on && !p.cascade_block_cleared) {
    collapse_normal();
    return 0;
  }

  // A cleared cascade block forces the cascade even for a clear the course has no start
  // row for; it then starts at the lowest cleared row itself.
  int32_t start = (lines >= 1 ? lb.cascade[lines - 1] : 0) + p.lowest_cleared_row;
  if (start < 0) start = 0;
  if (start > VISIBLE_BOTTOM) start = VISIBLE_BOTTOM;
  collapse_cascade(start);

  const int32_t most = cell_scale() == 2 ? CLEARED_ROWS_MAX : 4;
  int32_t count = 0;
  for (int32_t row = VISIBLE_BOTTOM; row >= VISIBLE_TOP && count < most; --row) {
    bool full = true;
    for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT && full; ++c) full = p.field_cells[row][c] >= 1;
    if (!full) continue;
    p.cleared_rows[count++] = row;
    set_row_explosion(row, PLAY_LEFT, PLAY_RIGHT);
  }
  if (count == 0) return 0;
  // A chain step: the new rows score like a further clear of the same piece and wait
  // another line-clear delay.
  p.cascade_chain = 1;
  score_lock(count);
  clear_rows(count);
  p.line_clear_timer = current_level_block().line_clear_delay;
  return count;
}

void cascade_gauge_add(double amount) {
  if (setting_value(SETTING_CASCADE_EFFECT)) {
    play_state.cascade_gauge += amount;
  } else {
    play_state.cascade_gauge = 0.0;
  }
}

void pay_out_cascade_gauge() {
  PlayState& p = play_state;
  if (p.cascade_gauge > CASCADE_GAUGE_CAP) p.cascade_gauge = CASCADE_GAUGE_CAP;
  if (setting_value(SETTING_CASCADE_EFFECT) && p.cascade_gauge >= CASCADE_GAUGE_PAYOUT &&
      p.special_piece_countdown < 1) {
    p.special_piece_countdown = SPECIAL_PIECE_LEAD;
    request_se(SE_CASCADE_MAX);
    p.cascade_gauge -= CASCADE_GAUGE_PAYOUT;
  }
}
