// Moving the active piece: spawning with an initial rotation, the hold slot, shifts with
// auto-repeat, gravity and the drops, and the lock decision with lock delay and grace frames.
#include "play/piece_control.h"

#include "course/course_data.h"     // the level's delays, gravity and gimmick values
#include "sound/sound_requests.h"   // hold and canthold sounds
#include "play/locking.h"           // lock_piece
#include "play/piece_order.h"       // the queue the hold draws from
#include "play/play_state.h"
#include "play/shapes.h"            // collision, scale, drops, turns

namespace {

constexpr int32_t HOLD_SOUND_SLOT = 8;      // "hold"
constexpr int32_t CANTHOLD_SOUND_SLOT = 9;  // "canthold"
constexpr int32_t SPECIAL_PIECE_IN_HOLD = 99999999;  // the special piece waits in the hold
constexpr int32_t HARD_DROP_STEPS = 21;
constexpr int32_t SMOOTH_DROP_STEPS = 20;

// The gravity counter carries what is left of a row between frames; course values can be
// extreme, so sums stay within the int32 range instead of wrapping round.
int32_t add_clamped(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

void clear_tspin() {
  play_state.tspin_flag = 0;
  play_state.tspin_mini_flag = 0;
}

// The spawn position of a type (grid coordinates), the big-mode one while #BIG is active.
void spawn_position(int32_t type, int32_t* x, int32_t* y) {
  const EmergePosition& emerge =
      current_level_block().emerge[type >= 0 && type < TETRIMINO_COUNT ? type : 0];
  bool big = gimmick_on(GIMMICK_BIG);
  // A spawn position far outside the well only ever collides; keep it from overflowing.
  auto place = [](int32_t value, int32_t origin) {
    const int32_t limit = 1000;
    return (value < -limit ? -limit : value > limit ? limit : value) + origin;
  };
  *x = place(big ? emerge.big_column : emerge.column, PLAY_LEFT);
  *y = place(big ? emerge.big_row : emerge.row, VISIBLE_TOP);
}

// True when a type can appear at its spawn position with the initial rotation r, or with
// rotation 0 when r collides.
bool fits_at_spawn(int32_t type, int32_t r) {
  int32_t x = 0, y = 0;
  spawn_position(type, &x, &y);
  if (!collides(type, r, x, y, 0)) return true;
  return r != 0 && !collides(type, 0, x, y, 0);
}

// Lock-delay grace bought by a shift or a turn on the ground, bounded by the piece's budget.
void buy_grace(int32_t acted, int32_t* used, int32_t budget) {
  PlayState& p = play_state;
  const int32_t delay = current_level_block().infinity_delay;
  if (!acted || p.lock_timer > delay || *used >= budget || p.infinity_extension >= delay) return;
  // Topping up to the full delay costs delay - E; whatever the budget cannot pay comes off
  // the top-up again (counted wide: course values may be anything).
  const int64_t spent = static_cast<int64_t>(*used) + delay - p.infinity_extension;
  const int64_t excess = spent > budget ? spent - budget : 0;
  *used = static_cast<int32_t>(spent - excess);
  p.infinity_extension = static_cast<int32_t>(static_cast<int64_t>(delay) - excess);
}

int32_t lock_now() {
  play_state.infinity_extension = 0;
  play_state.lock_timer = -1;
  return lock_piece();
}

// The lock decision of a piece that could not fall (or was hard-dropped).
int32_t decide_lock(int32_t down, int32_t hard) {
  PlayState& p = play_state;
  const LevelBlock& block = current_level_block();
  if (down == 1 || hard > 0) return lock_now();
  if (down > 1) {
    if (p.lock_timer >= 0) --p.lock_timer;
    if (p.input.left == 0 && p.input.right == 0) ++p.ground_down_frames;
    if (p.ground_down_frames >= block.auto_shift_delay) {
      p.ground_down_frames = 0;
      return lock_now();
    }
  } else {
    if (p.lock_timer >= 0) --p.lock_timer;
    p.ground_down_frames = 0;
    buy_grace(p.shifted_this_frame, &p.move_infinity_used, block.move_infinity_max);
    buy_grace(p.rotated_this_frame, &p.turn_infinity_used, block.turn_infinity_max);
  }
  if (p.lock_timer < 0) {
    if (p.infinity_extension > 0) {
      --p.infinity_extension;
      return PIECE_STILL_ACTIVE;
    }
    return lock_now();
  }
  return PIECE_STILL_ACTIVE;
}

}  // namespace

bool shift_direction_active(int32_t hold) {
  return hold == 1 || (hold >= 1 && hold >= current_level_block().auto_shift_delay);
}

void load_action_holds(const int32_t* holds) {
  ActionHolds& input = play_state.input;
  input.decide = holds[0];
  input.cancel = holds[1];
  input.up = holds[2];
  input.right = holds[3];
  input.down = holds[4];
  input.left = holds[5];
  input.rotate_left_1 = holds[6];
  input.rotate_left_2 = holds[7];
  input.rotate_right_1 = holds[8];
  input.rotate_right_2 = holds[9];
  input.hold = holds[10];
  input.middle_drop = holds[11];
  input.hard_drop = holds[12];
}

int32_t initial_rotation() {
  const ActionHolds& input = play_state.input;
  int32_t left = (input.rotate_left_1 > 0 || input.rotate_left_2 > 0) ? 1 : 0;
  int32_t right = (input.rotate_right_1 > 0 || input.rotate_right_2 > 0) ? 1 : 0;
  int32_t r = (right + 3 * left) % 4;
  if (gimmick_on(GIMMICK_REVERSE) && current_level_block().reverse[0] != 0 && r != 0) r = 4 - r;
  return r;
}

void place_spawn_preview() {
  PlayState& p = play_state;
  spawn_position(p.piece_type, &p.piece_x, &p.piece_y);
  int32_t r = initial_rotation();
  if (collides(p.piece_type, r, p.piece_x, p.piece_y, 0)) r = 0;
  p.piece_rotation = r;
}

int32_t spawn_piece() {
  PlayState& p = play_state;
  const LevelBlock& block = current_level_block();
  const int32_t r = initial_rotation();
  spawn_position(p.piece_type, &p.piece_x, &p.piece_y);
  p.piece_rotation = r;

  p.gravity_counter = block.gravity_denominator;
  p.lock_timer = block.lock_delay;
  p.line_clear_timer = block.line_clear_delay;
  p.are_timer = block.spawn_delay;
  if (in_boost_zone()) {
    if (block.boost[2] >= 0) p.gravity_counter = block.boost[2];
    if (block.boost[3] >= 0) p.lock_timer = block.boost[3];
  }

  clear_tspin();
  p.infinity_extension = 0;
  p.ground_down_frames = 0;
  p.shifted_this_frame = 0;
  p.rotated_this_frame = 0;
  p.last_shift_direction = 0;
  p.move_infinity_used = 0;
  p.turn_infinity_used = 0;
  p.cascade_chain = 0;
  p.cascade_block_cleared = 0;

  if (!gimmick_on(GIMMICK_NOHOLD) && p.hold_lock > 1) {
    p.hold_lock = 0;
  } else if (p.hold_lock > 0) {
    --p.hold_lock;
  }

  bool fits = !collides(p.piece_type, r, p.piece_x, p.piece_y, 0);
  if (!fits && r != 0) {
    p.piece_rotation = 0;
    fits = !collides(p.piece_type, 0, p.piece_x, p.piece_y, 0);
  }
  p.irs_applied = (fits && p.piece_rotation != 0) ? 1 : 0;
  return fits ? 1 : 0;
}

void hold_piece_action() {
  PlayState& p = play_state;
  const LevelBlock& block = current_level_block();
  const bool no_hold = gimmick_on(GIMMICK_NOHOLD);
  if (p.hold_lock > 0 || (no_hold && block.no_hold < 0)) {
    request_se(CANTHOLD_SOUND_SLOT);
    return;
  }
  const bool empty = p.hold_piece < 0;
  const int32_t incoming = empty ? p.next_queue[0] : p.hold_piece;
  if (!fits_at_spawn(incoming, initial_rotation())) {
    request_se(CANTHOLD_SOUND_SLOT);
    return;
  }

  if (empty) {
    p.hold_piece = p.piece_type;
    if (p.t_tetrimino % BAG_SIZE == 0) refill_bag();
    ++p.t_tetrimino;
    ++p.l_tetrimino;
    p.piece_type = p.next_queue[0];
    p.rand_tetrimino = random_condition_value();
    const int32_t toggle_every = block.alternate_hide[0];
    if (gimmick_on(GIMMICK_ALTERNATEHIDE) && toggle_every != 0 &&
        p.t_tetrimino % toggle_every == 0)
      p.alternate_hide_phase ^= 1;
    if (p.special_piece_countdown == 1) p.special_piece_countdown = SPECIAL_PIECE_IN_HOLD;
    advance_queue();
  } else {
    const int32_t swap = p.piece_type;
    p.piece_type = p.hold_piece;
    p.hold_piece = swap;
    // The special piece's mark travels with it into and out of the hold.
    if (p.special_piece_countdown == 1) {
      p.special_piece_countdown = SPECIAL_PIECE_IN_HOLD;
    } else if (p.special_piece_countdown > 4) {
      p.special_piece_countdown = 1;
    }
  }

  request_se(HOLD_SOUND_SLOT);
  p.tspin_flag = 0;
  spawn_piece();
  p.hold_lock = no_hold ? block.no_hold : 1;
}

int32_t shift_piece(int32_t dx) {
  PlayState& p = play_state;
  const int32_t x = p.piece_x + dx * horizontal_step();
  if (collides(p.piece_type, p.piece_rotation, x, p.piece_y, 0)) return 0;
  p.piece_x = x;
  clear_tspin();
  return 1;
}

int32_t fall_step() {
  PlayState& p = play_state;
  const int32_t y = p.piece_y + vertical_step();
  if (collides(p.piece_type, p.piece_rotation, p.piece_x, y, 0)) return 0;
  p.piece_y = y;
  step_down_reset();
  return 1;
}

void step_down_reset() {
  PlayState& p = play_state;
  const LevelBlock& block = current_level_block();
  int32_t reload = block.gravity_denominator;
  p.lock_timer = block.lock_delay;
  if (in_boost_zone()) {
    if (block.boost[2] >= 0) reload = block.boost[2];
    if (block.boost[3] >= 0) p.lock_timer = block.boost[3];
  }
  p.gravity_counter = block.smooth_drop != 0 ? add_clamped(p.gravity_counter, reload) : reload;
  p.ground_down_frames = 0;
  clear_tspin();
}

int32_t control_active_piece() {
  PlayState& p = play_state;
  const LevelBlock& block = current_level_block();
  const ActionHolds& input = p.input;

  // 1. Hold, including the initial hold of a piece that has just appeared.
  if (input.hold == 1 || (p.just_spawned == 1 && input.hold > 0)) hold_piece_action();
  p.just_spawned = 0;
  p.shifted_this_frame = 0;
  p.rotated_this_frame = 0;

  // 2. One rotation: the first rotation action pressed this frame.
  int32_t turn = 0;
  if (input.rotate_left_1 == 1) {
    turn = -1;
  } else if (input.rotate_right_1 == 1) {
    turn = 1;
  } else if (input.rotate_left_2 == 1) {
    turn = -1;
  } else if (input.rotate_right_2 == 1) {
    turn = 1;
  }
  if (turn != 0) {
    p.rotated_this_frame = rotate(turn);
    p.ground_down_frames = 0;
  }
  p.irs_applied = 0;

  // 3. One shift; of two active directions the one pressed last wins.
  const int32_t left = input.left;
  const int32_t right = input.right;
  if (left == 1) {
    p.last_shift_direction = -1;
  } else if (right == 1) {
    p.last_shift_direction = 1;
  }
  int32_t shift = 0;
  if (shift_direction_active(left) && p.last_shift_direction != 1) {
    shift = -1;
  } else if (shift_direction_active(right) && p.last_shift_direction != -1) {
    shift = 1;
  }
  if (shift != 0) {
    p.shifted_this_frame = shift_piece(shift);
    p.ground_down_frames = 0;
  }

  // 4. Middle drop: straight down onto the stack, without locking. In big mode the drop
  // distance is measured from a full cell lower, so a one-row drop is checked where it lands.
  int32_t g = p.gravity_counter;
  if (input.middle_drop > 0) {
    const int32_t d = drop_distance();
    if (d > 0 && !collides(p.piece_type, p.piece_rotation, p.piece_x, p.piece_y + d, 0)) {
      p.piece_y += d;
      p.lock_timer = block.lock_delay;
      g = block.gravity_denominator;
      if (in_boost_zone()) {
        if (block.boost[3] >= 0) p.lock_timer = block.boost[3];
        if (block.boost[2] >= 0) g = block.boost[2];
      }
      p.ground_down_frames = 0;
      clear_tspin();
    }
  }

  // 5. Gravity, soft drop and hard drop.
  const int32_t down = input.down;
  const int32_t hard = input.hard_drop;
  const int32_t interval = block.soft_drop_interval > 1 ? block.soft_drop_interval : 1;
  if (g > 0 && down > 0 && (down - 1) % interval == 0) {
    g = 0;
  } else if (g > 0 && hard > 0) {
    g = 0;
  } else {
    g = add_clamped(g, block.smooth_drop != 0 ? -static_cast<int64_t>(block.gravity_numerator) : -1);
    p.gravity_counter = g;
    if (g >= 1) return PIECE_STILL_ACTIVE;
  }
  p.gravity_counter = g;
  if (hard > 0) {
    for (int32_t i = 0; i < HARD_DROP_STEPS && fall_step(); ++i) {
    }
    p.gravity_counter = 0;
    return decide_lock(down, hard);
  }
  if (block.smooth_drop != 0) {
    for (int32_t i = 0; i < SMOOTH_DROP_STEPS && p.gravity_counter < 1; ++i) {
      if (!fall_step()) break;
    }
  } else {
    int32_t steps = block.gravity_numerator;
    if (in_boost_zone() && block.boost[1] >= 0) steps = block.boost[1];
    for (int32_t i = 0; i < steps && fall_step(); ++i) {
    }
  }
  if (p.gravity_counter >= 1) return PIECE_STILL_ACTIVE;

  // 6. The piece could not fall.
  return decide_lock(down, hard);
}
