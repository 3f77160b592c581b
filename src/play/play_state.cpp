// The one PlayState of the game, the field reset and the game-start reset, and the small
// readers every play file shares (visible, field_cell, the rate-ring push).
#include "play/play_state.h"

#include <cstring>  // memset

#include "app/app_state.h"       // scene code and pause state, both restarted with a game
#include "course/conditions.h"  // variable_value: the one reader of the condition variables
#include "media/random.h"        // random_int for the colour map and the random condition values

PlayState play_state;

void reset_field() {
  for (int32_t row = 0; row < FIELD_ROWS; ++row) {
    for (int32_t column = 0; column < FIELD_COLS; ++column) {
      bool wall = column < PLAY_LEFT || column > PLAY_RIGHT || row >= FLOOR_TOP;
      play_state.field_cells[row][column] = wall ? WALL : CELL_EMPTY;
    }
  }
}

void reset_game_state() {
  PlayState& p = play_state;
  // Everything starts at 0 (this covers every counter, timer, flag, overlay, ring, gimmick
  // value and display hand-off); only the level the menu chose survives.
  const int32_t level = p.level;
  std::memset(&p, 0, sizeof p);
  p.level = level;

  p.hold_piece = -1;
  p.rank = -1;
  for (int32_t& row : p.cleared_rows) row = -1;
  p.start_level_index = level;
  p.are_timer = current_level_block().spawn_delay;

  for (int32_t i = 0; i < RANDOM_COLOUR_ENTRIES - 1; ++i) p.random_colour_map[i] = random_int(6);
  p.random_colour_map[RANDOM_COLOUR_ENTRIES - 1] = random_int(7);
  p.rand_game = random_int(9999);
  p.rand_level = random_int(9999);
  p.rand_line = random_int(9999);
  p.rand_tetrimino = random_int(9999);
  p.rand_frame = random_int(9999);

  reset_field();
  app_state.scene_code = 0;
  app_state.pause_state = 0;
}

const LevelBlock& current_level_block() {
  int32_t level = play_state.level;
  if (level < 0) level = 0;
  if (level >= LEVEL_COUNT) level = LEVEL_COUNT - 1;
  return course.level_blocks[level];
}

bool gimmick_on(int32_t gimmick) {
  return gimmick >= 0 && gimmick < GIMMICK_COUNT && play_state.gimmick_active[gimmick] != 0;
}

int32_t condition_value(int32_t code) { return variable_value(code); }

bool visible(int32_t row, int32_t column) {
  return row >= VISIBLE_TOP && row <= VISIBLE_BOTTOM && column >= PLAY_LEFT &&
         column <= PLAY_RIGHT;
}

int32_t field_cell(int32_t row, int32_t column) {
  if (row < 0 || row >= FIELD_ROWS || column < 0 || column >= FIELD_COLS) return WALL;
  return play_state.field_cells[row][column];
}

void push_rate(RateRing& ring) {
  ring.head = (ring.head + 1) % RATE_RING_SIZE;
  ring.expiry[ring.head] = play_state.t_time + FRAMES_PER_MINUTE;
}
