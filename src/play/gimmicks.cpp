// Field gimmicks, the game-logic side: activation, rises and lift with their precondition,
// visibility by age, quake, clear field and clear for big, random colours, alternate hide.
#include "play/gimmicks.h"

#include <cstdint>  // INT32_MAX

#include "course/course_data.h"  // gimmick parameters of the level block
#include "media/random.h"        // random_int
#include "play/locking.h"        // set_row_explosion
#include "play/shapes.h"  // cell_scale, vertical_step, collides
#include "play/play_state.h"

namespace {

// The quake magnitude is scaled by q[1] / 32: a base of 16 with both modulus terms 0 and q[1] = 64
// gives 16 * 64 / 32 = 32 pixels.
constexpr int32_t QUAKE_AMPLITUDE_DIVISOR = 32;
// Frames between successive rows' explosions in a clear field; the bottom row that loses a block
// explodes after 10, the next such row after 20.
constexpr int32_t CLEAR_FIELD_ROW_FRAMES = 10;

// The lift walls rows from the visible bottom upwards, so with lift_rows = 3 the lowest playable
// row is VISIBLE_BOTTOM - 3.
int32_t bottom_row() { return VISIBLE_BOTTOM - play_state.lift_rows; }

// Moves rows 0..B-1 up by one (row r takes row r + 1) with their overlays; the caller then
// writes the new bottom row B, whose overlays start at 0.
void shift_field_up() {
  PlayState& p = play_state;
  const int32_t bottom = bottom_row();
  for (int32_t r = 0; r < bottom; ++r) {
    for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) {
      p.field_cells[r][c] = p.field_cells[r + 1][c];
      // The age and hidden overlays exist only for visible cells, so they move only when both the
      // source and the target row are visible.
      if (visible(r, c) && visible(r + 1, c)) {
        p.cell_age[r - VISIBLE_TOP][c - PLAY_LEFT] = p.cell_age[r + 1 - VISIBLE_TOP][c - PLAY_LEFT];
        p.cell_hidden[r - VISIBLE_TOP][c - PLAY_LEFT] = p.cell_hidden[r + 1 - VISIBLE_TOP][c - PLAY_LEFT];
      }
    }
  }
  // A bottom row above the visible area has no overlay row to reset.
  if (bottom < VISIBLE_TOP) return;
  for (int32_t c = 0; c < PLAY_COLS; ++c) {
    p.cell_age[bottom - VISIBLE_TOP][c] = 0;
    p.cell_hidden[bottom - VISIBLE_TOP][c] = 0;
  }
}

// A timed flag counts only once the level's L-TIME has reached the block's OBSTACLE time.
bool timed_on(const LevelBlock& lb, int32_t k) {
  return lb.obstacle_flag[k] != 0 && play_state.l_time >= lb.obstacle_start;
}

// Offsets are pixels; absurd course values are held to a range that negates safely.
int32_t saturate(int64_t v) { return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : (v < -INT32_MAX ? -INT32_MAX : v)); }

}  // namespace

void recompute_gimmicks() {
  const LevelBlock& lb = current_level_block();
  for (int32_t k = 0; k < GIMMICK_COUNT; ++k) {
    play_state.gimmick_active[k] =
        (timed_on(lb, k) || lb.first_obstacle[k] != 0 || course.course_header.natural_obstacle[k] != 0) ? 1 : 0;
  }
}

bool rise_refused() {
  const PlayState& p = play_state;
  return collides(p.piece_type, p.piece_rotation, p.piece_x, p.piece_y, 1);
}

int32_t copy_rise() {
  PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  if (bottom_row() < 1) return 0;  // the lift has walled in the whole field
  bool any = false;
  // An empty bottom row gives nothing to copy, so no rise happens.
  for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) any = any || p.field_cells[bottom_row()][c] != CELL_EMPTY;
  if (!any || rise_refused()) return 0;
  // The single hole goes to the first empty column from the edges inwards, right first.
  static constexpr int32_t HOLE_ORDER[PLAY_COLS] = {9, 0, 8, 1, 7, 2, 6, 3, 5, 4};
  // A rise is vertical_step() rows; bottom_row() stays put during the loop, so row bottom - 1 is
  // always the row that was the bottom before the shift.
  for (int32_t step = 0; step < vertical_step(); ++step) {
    shift_field_up();
    const int32_t bottom = bottom_row();
    const int32_t* above = p.field_cells[bottom - 1];
    int32_t* row = p.field_cells[bottom];
    // With copy_garbage[3] at 0 every block of the old bottom becomes an obstacle and every gap
    // stays a gap.
    if (lb.copy_garbage[3] == 0) {
      for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) row[c] = above[c] != CELL_EMPTY ? CELL_OBSTACLE : CELL_EMPTY;
      continue;
    }
    // If the old bottom has no empty column, hole stays -1 and the new row is all obstacle.
    // Example: columns 9 and 0 filled, 8 empty, gives the hole at PLAY_LEFT + 8.
    int32_t hole = -1;
    for (int32_t column : HOLE_ORDER) {
      if (above[PLAY_LEFT + column] == CELL_EMPTY) {
        hole = PLAY_LEFT + column;
        break;
      }
    }
    for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) row[c] = c == hole ? CELL_EMPTY : CELL_OBSTACLE;
  }
  return 1;
}

int32_t random_rise() {
  PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  if (rise_refused()) return 0;
  const int32_t s = cell_scale();
  // The last hole pattern is reused only within the same level, when random_garbage[4] allows
  // repeats and some are left; otherwise a fresh pattern is drawn.
  if (p.random_hole_level_stamp == p.level_start_ms && lb.random_garbage[4] != 0 && p.random_hole_repeats > 0) {
    p.random_hole_repeats -= 1;
  } else {
    p.random_hole_level_stamp = p.level_start_ms;
    int32_t width = random_int(lb.random_garbage[3] - 1) + 1;
    // Width is counted in cell-scale units, so with s = 2 it is capped at 10 / 2 = 5.
    if (width > PLAY_COLS / s) width = PLAY_COLS / s;
    p.random_hole_width = width;
    // The column is a multiple of s, keeping the hole on big-cell boundaries.
    p.random_hole_column = random_int(PLAY_COLS / s - width) * s;
    p.random_hole_repeats = random_int(3) + 1;
  }
  const int32_t hole_first = PLAY_LEFT + p.random_hole_column;
  // Example: s = 2, width 2, column 4 gives empty cells PLAY_LEFT + 4 .. PLAY_LEFT + 7.
  const int32_t hole_last = hole_first + p.random_hole_width * s - 1;
  for (int32_t step = 0; step < vertical_step(); ++step) {
    shift_field_up();
    int32_t* row = p.field_cells[bottom_row()];
    for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) {
      row[c] = c >= hole_first && c <= hole_last ? CELL_EMPTY : CELL_OBSTACLE;
    }
  }
  return 1;
}

void run_rise_events() {
  PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  // A timer below 1 means the rise is due; the inner loop tries copy_garbage[2] rises.
  if (p.gimmick_active[GIMMICK_COPYGARBAGE] && p.copy_garbage_timer < 1) {
    for (int32_t i = 0; i < lb.copy_garbage[2]; ++i) {
      // The timer reloads only after a rise that happened, so a refused rise keeps it run out and
      // the rise is tried again at the next spawn.
      if (copy_rise()) p.copy_garbage_timer = lb.copy_garbage[1];
    }
  }
  if (p.gimmick_active[GIMMICK_RANDOMGARBAGE] && p.random_garbage_timer < 1) {
    for (int32_t i = 0; i < lb.random_garbage[2]; ++i) {
      if (random_rise()) p.random_garbage_timer = lb.random_garbage[1];
    }
  }
}

void lift_step_if_due() {
  PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  // The lift stops once lift_rows has reached lift[1].
  if (!p.gimmick_active[GIMMICK_LIFT] || p.lift_rows >= lb.lift[1]) return;
  // The floor climbs its rows evenly: the first step at OBSTACLE, the last at [0] frames on.
  const int32_t steps_between = lb.lift[1] > 1 ? lb.lift[1] - 1 : 1;
  // Example: lift[1] = 5, lift[0] = 400 gives steps 100 frames apart; with lift_rows = 2 the next
  // step waits until L-TIME - OBSTACLE reaches 200.
  const int64_t due = static_cast<int64_t>(lb.lift[0] / steps_between) * p.lift_rows;
  if (due > static_cast<int64_t>(p.l_time) - lb.obstacle_start || rise_refused()) return;
  // Each row step shifts above the current bottom row, walls it and raises the bottom.
  for (int32_t step = 0; step < vertical_step() && bottom_row() > 0; ++step) {
    shift_field_up();
    int32_t* row = p.field_cells[bottom_row()];
    for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) row[c] = WALL;
    p.lift_rows += 1;
  }
}

void undo_lift() {
  PlayState& p = play_state;
  const int32_t lifted = p.lift_rows;
  if (lifted <= 0) return;
  // Every row from the visible bottom down to row lifted takes the row lifted rows above it,
  // overwriting the wall rows; rows 0 .. lifted - 1 keep their content.
  for (int32_t r = VISIBLE_BOTTOM; r >= lifted; --r) {
    for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) p.field_cells[r][c] = p.field_cells[r - lifted][c];
  }
  p.lift_rows = 0;
}

void update_hidden_cells() {
  PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  const bool shadow = p.gimmick_active[GIMMICK_SHADOW] != 0;
  const bool sudden = p.gimmick_active[GIMMICK_SUDDENAPPEAR] != 0;
  for (int32_t r = 0; r < VISIBLE_ROWS; ++r) {
    for (int32_t c = 0; c < PLAY_COLS; ++c) {
      int32_t& hidden = p.cell_hidden[r][c];
      // With neither gimmick on, every cell is shown.
      if (!shadow && !sudden) {
        hidden = 0;
        continue;
      }
      const int32_t code = p.field_cells[VISIBLE_TOP + r][PLAY_LEFT + c];
      // Cells outside the block codes keep whatever hidden value they had.
      if (code < CELL_BLOCK_FIRST || code > CELL_OBSTACLE) continue;
      const int32_t age = p.cell_age[r][c];
      // The test with the smaller age threshold runs first, so the later one wins.
      const bool hide = shadow && age >= lb.shadow;
      const bool show = sudden && age >= lb.sudden_appear;
      // Example: shadow 5, sudden appear 10, age 12: hide runs first, then show, so the block is
      // shown.
      if (lb.shadow < lb.sudden_appear) {
        if (hide) hidden = 1;
        if (show) hidden = 0;
      } else {
        if (show) hidden = 0;
        if (hide) hidden = 1;
      }
    }
  }
}

void quake_step() {
  PlayState& p = play_state;
  const int32_t* q = current_level_block().quake;
  const int32_t period = q[0];
  // A period of 0, or the gimmick off, sets both offsets back to zero.
  if (!p.gimmick_active[GIMMICK_QUAKE] || period == 0) {
    p.quake_x = 0;
    p.quake_y = 0;
    return;
  }
  const int64_t t = p.t_time;
  const int64_t phase = t % period;
  if (phase == 0) {
    // A zero modulus adds nothing instead of dividing by zero.
    auto m = [t](int32_t modulus) -> int64_t { return modulus != 0 ? t % modulus : 0; };
    auto target = [&](int32_t base, int32_t mod1, int32_t mod2, int32_t sign_period) {
      const int64_t magnitude = (base + m(mod2) + m(mod1)) * static_cast<int64_t>(q[1]) / QUAKE_AMPLITUDE_DIVISOR;
      // The sign flips every sign_period periods: with period 10 and sign_period 3, t = 30 gives
      // half_turns 1 (positive), t = 60 gives 2 (negative).
      const int64_t half_turns = t / (static_cast<int64_t>(sign_period) * period);
      return saturate(magnitude) * (half_turns % 2 != 0 ? 1 : -1);
    };
    // An axis whose sign period q[5] or q[9] is 0 keeps its old target.
    if (q[5] != 0) p.quake_target_x = target(q[2], q[3], q[4], q[5]);
    if (q[9] != 0) p.quake_target_y = target(q[6], q[7], q[8], q[9]);
  }
  // Glide towards the target over what is left of the period.
  const int64_t left = period - phase;
  // left runs from period down to 1, so on the period's last frame the offset reaches its target
  // exactly.
  p.quake_x = saturate(p.quake_x + (static_cast<int64_t>(p.quake_target_x) - p.quake_x) / left);
  p.quake_y = saturate(p.quake_y + (static_cast<int64_t>(p.quake_target_y) - p.quake_y) / left);
}

int32_t run_clear_field() {
  PlayState& p = play_state;
  // Not const, because the block's timed flag is switched off below.
  LevelBlock& lb = course.level_blocks[p.level];
  int32_t gimmick = -1;
  const int32_t* range = nullptr;
  // When both are active, clear for big is the one that runs.
  if (p.gimmick_active[GIMMICK_CLEARFORBIG]) {
    gimmick = GIMMICK_CLEARFORBIG;
    range = lb.clear_for_big;
  } else if (p.gimmick_active[GIMMICK_CLEARFIELD]) {
    gimmick = GIMMICK_CLEARFIELD;
    range = lb.clear_field;
  }
  if (gimmick < 0) return 0;

  const bool keep_squares = gimmick == GIMMICK_CLEARFORBIG;
  // The range is held to visible columns 0..9 and rows 0..19.
  const int32_t first_column = range[2] > 0 ? range[2] : 0, last_column = range[3] < 9 ? range[3] : 9;
  const int32_t top = range[0] > 0 ? range[0] : 0;
  int32_t delay = 0;
  for (int32_t vr = range[1] < 19 ? range[1] : 19; vr >= top; --vr) {
    bool removed = false;
    for (int32_t vc = first_column; vc <= last_column; ++vc) {
      int32_t& cell = p.field_cells[VISIBLE_TOP + vr][PLAY_LEFT + vc];
      // Only cells with a positive code are removed.
      if (cell <= 0) continue;
      if (keep_squares) {
        // Clearing the low bit finds the aligned 2x2 square: visible row 5, column 3 belongs to
        // the square at rows 4..5, columns 2..3.
        const int32_t sr = VISIBLE_TOP + (vr & ~1), sc = PLAY_LEFT + (vc & ~1);
        if (p.field_cells[sr][sc] > 0 && p.field_cells[sr][sc + 1] > 0 && p.field_cells[sr + 1][sc] > 0 &&
            p.field_cells[sr + 1][sc + 1] > 0) {
          continue;  // a whole aligned big block stays
        }
      }
      // Each row's delay is the sum of the gaps before it plus one more gap, so the bottom row
      // that loses a block explodes first.
      p.explosion_cells[vr][vc] = {delay + CLEAR_FIELD_ROW_FRAMES, (cell - 1) % 8};
      cell = CELL_EMPTY;
      removed = true;
    }
    if (removed) delay += CLEAR_FIELD_ROW_FRAMES;
  }
  // field_clear_frames only grows here, so a longer pending clear is not cut short.
  if (delay > p.field_clear_frames) p.field_clear_frames = delay;
  // Rows above the visible area lose every positive cell, whatever the range.
  for (int32_t r = 0; r < VISIBLE_TOP; ++r) {
    for (int32_t c = PLAY_LEFT; c <= PLAY_RIGHT; ++c) {
      if (p.field_cells[r][c] > 0) p.field_cells[r][c] = CELL_EMPTY;
    }
  }
  // Once per level: the timed flag goes off for the rest of the level.
  p.gimmick_active[gimmick] = 0;
  lb.obstacle_flag[gimmick] = 0;
  return 1;
}

void alternate_hide_step() {
  PlayState& p = play_state;
  const int32_t every = current_level_block().alternate_hide[0];
  // The phase toggles once for each piece count that is a multiple of alternate_hide[0]; an
  // interval of 0 never toggles.
  if (p.gimmick_active[GIMMICK_ALTERNATEHIDE] && every != 0 && p.t_tetrimino % every == 0) {
    p.alternate_hide_phase ^= 1;
  }
}
