// The simulator's player: placement search over rotations, columns and the hold, the well
// evaluation (aggregate height, holes, bumpiness, lines, wells), and key presses through the
// action map, one press per action at a time as a player's fingers would.
#include "bot.h"

#include <cstring>

#include "app/app_state.h"
#include "app/input_state.h"
#include "course/course_data.h"
#include "media/headless.h"
#include "media/input_devices.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "play/shapes.h"

namespace {

constexpr int32_t ROWS = FLOOR_TOP;  // grid rows 0..50: hidden space and the visible well
constexpr int32_t STUCK_FRAMES = 8;  // no progress for this long: drop where it is
constexpr int32_t PIECE_FRAMES = 90;  // a piece still not placed after this long: drop it

struct Plan {
  bool valid;
  bool use_hold;
  bool held;
  int32_t rotation;
  int32_t x;
  int32_t last_x, last_rotation, still_frames;
  int32_t frames;  // frames this piece has been planned for
};

struct BotState {
  Plan plan;
  int32_t serial;                      // t_tetrimino when the plan was made
  bool pressed[ACTION_COUNT];          // keys pressed in the previous frame
};
BotState bot;

struct Choice {
  double score;
  int32_t rotation;
  int32_t x;
  bool found;
};

// The well as the bot sees it: play columns of rows 0..50, non-zero = filled.
void copy_well(int8_t* cells) {
  for (int32_t r = 0; r < ROWS; ++r) {
    for (int32_t c = 0; c < PLAY_COLS; ++c) cells[r * PLAY_COLS + c] = play_state.field_cells[r][PLAY_LEFT + c] != 0;
  }
}

// The best placement of `type` starting from (x0, y0): every rotation and column the piece
// can reach along the row it is on, dropped straight down.
Choice best_placement(int32_t type, int32_t rotation0, int32_t x0, int32_t y0) {
  Choice best = {-1e18, 0, 0, false};
  int8_t well[ROWS * PLAY_COLS];
  for (int32_t r = 0; r < ROTATION_STATES; ++r) {
    if (r != rotation0 && collides(type, r, x0, y0, 0)) continue;
    for (int32_t x = PLAY_LEFT - 3; x <= PLAY_RIGHT; ++x) {
      // The way there along the current row must be free.
      bool free = true;
      const int32_t step = x > x0 ? 1 : -1;
      for (int32_t cx = x0; free && cx != x + step; cx += step) free = !collides(type, r, cx, y0, 0);
      if (!free) continue;
      int32_t y = y0;
      while (y < ROWS && !collides(type, r, x, y + 1, 0)) ++y;
      copy_well(well);
      bool inside = true;
      for (int32_t sr = 0; sr < SHAPE_BOX; ++sr) {
        for (int32_t sc = 0; sc < SHAPE_BOX; ++sc) {
          if (shape_cell(type, r, sr, sc) == 0) continue;
          const int32_t row = y + sr, column = x + sc - PLAY_LEFT;
          if (row < 0 || row >= ROWS || column < 0 || column >= PLAY_COLS) {
            inside = false;
            continue;
          }
          well[row * PLAY_COLS + column] = 1;
        }
      }
      if (!inside) continue;
      const double score = well_score(well_features(well, ROWS));
      if (!best.found || score > best.score) best = {score, r, x, true};
    }
  }
  return best;
}

void make_plan() {
  const PlayState& p = play_state;
  Plan& plan = bot.plan;
  plan = {};
  const Choice here = best_placement(p.piece_type, p.piece_rotation, p.piece_x, p.piece_y);
  Choice swapped = {0, 0, 0, false};
  const bool hold_usable = p.hold_lock == 0 && !(p.gimmick_active[GIMMICK_NOHOLD] && current_level_block().no_hold < 0);
  if (hold_usable) {
    const int32_t other = p.hold_piece >= 0 ? p.hold_piece : p.next_queue[0];
    swapped = best_placement(other, 0, p.piece_x, p.piece_y);
  }
  plan.valid = here.found || swapped.found;
  plan.use_hold = swapped.found && (!here.found || swapped.score > here.score + 0.01);
  const Choice& chosen = plan.use_hold ? swapped : here;
  plan.rotation = chosen.rotation;
  plan.x = chosen.x;
  plan.last_x = p.piece_x;
  plan.last_rotation = p.piece_rotation;
}

void press(bool* keys, int32_t action) {
  // A key held a second frame is no new press: release it for a frame first.
  if (!bot.pressed[action]) keys[action] = true;
}

}  // namespace

WellFeatures well_features(const int8_t* cells, int32_t rows) {
  WellFeatures f = {};
  int8_t kept[ROWS * PLAY_COLS];
  int32_t kept_rows = 0;
  // Remove full rows, keeping the others in order at the bottom.
  std::memset(kept, 0, sizeof kept);
  for (int32_t r = rows - 1; r >= 0; --r) {
    int32_t filled = 0;
    for (int32_t c = 0; c < PLAY_COLS; ++c) filled += cells[r * PLAY_COLS + c] != 0;
    if (filled == PLAY_COLS) {
      ++f.lines;
      continue;
    }
    std::memcpy(kept + (rows - 1 - kept_rows) * PLAY_COLS, cells + r * PLAY_COLS, PLAY_COLS);
    ++kept_rows;
  }
  int32_t height[PLAY_COLS];
  for (int32_t c = 0; c < PLAY_COLS; ++c) {
    height[c] = 0;
    for (int32_t r = 0; r < rows; ++r) {
      if (kept[r * PLAY_COLS + c]) {
        height[c] = rows - r;
        break;
      }
    }
    f.aggregate_height += height[c];
    for (int32_t r = rows - height[c]; r < rows; ++r) f.holes += kept[r * PLAY_COLS + c] == 0;
  }
  for (int32_t c = 0; c + 1 < PLAY_COLS; ++c) f.bumpiness += height[c] > height[c + 1] ? height[c] - height[c + 1] : height[c + 1] - height[c];
  for (int32_t c = 0; c < PLAY_COLS; ++c) {
    const int32_t left = c > 0 ? height[c - 1] : rows, right = c + 1 < PLAY_COLS ? height[c + 1] : rows;
    const int32_t wall = left < right ? left : right;
    if (wall > height[c]) f.wells += wall - height[c] > 2 ? wall - height[c] - 2 : 0;
  }
  return f;
}

double well_score(const WellFeatures& f) {
  return -0.510066 * f.aggregate_height + 0.760666 * f.lines - 0.35663 * f.holes - 0.184483 * f.bumpiness -
         0.3 * f.wells;
}

void bot_reset() { bot = {}; }

void bot_press_keys() {
  const PlayState& p = play_state;
  bool keys[ACTION_COUNT] = {};
  const bool active = app_state.scene_code == SCENE_ACTIVE_PIECE;
  if (active) {
    Plan& plan = bot.plan;
    if (!plan.valid || bot.serial != p.t_tetrimino) {
      make_plan();
      bot.serial = p.t_tetrimino;
    }
    if (plan.use_hold && !plan.held) {
      press(keys, ACTION_HOLD);
      if (keys[ACTION_HOLD]) plan.held = true;
    } else if (plan.use_hold && plan.held && bot.pressed[ACTION_HOLD]) {
      // The hold happened last frame: plan again for the piece it brought.
      make_plan();
      plan.use_hold = false;
      plan.held = true;
    } else {
      const int32_t turn = (plan.rotation - p.piece_rotation + ROTATION_STATES) % ROTATION_STATES;
      // Under the reverse gimmick the keys turn the other way.
      const bool reversed = p.gimmick_active[GIMMICK_REVERSE] && current_level_block().reverse[0] != 0;
      const int32_t clockwise = reversed ? ACTION_ROTATE_LEFT_1 : ACTION_ROTATE_RIGHT_1;
      const int32_t counter = reversed ? ACTION_ROTATE_RIGHT_1 : ACTION_ROTATE_LEFT_1;
      if (turn == 3) press(keys, counter);
      if (turn == 1 || turn == 2) press(keys, clockwise);
      if (p.piece_x < plan.x) press(keys, ACTION_RIGHT);
      if (p.piece_x > plan.x) press(keys, ACTION_LEFT);
      const bool moved = p.piece_x != plan.last_x || p.piece_rotation != plan.last_rotation;
      plan.still_frames = moved ? 0 : plan.still_frames + 1;
      plan.last_x = p.piece_x;
      plan.last_rotation = p.piece_rotation;
      plan.frames += 1;
      if ((turn == 0 && p.piece_x == plan.x) || plan.still_frames >= STUCK_FRAMES || plan.frames >= PIECE_FRAMES) {
        press(keys, ACTION_HARD_DROP);
      }
    }
  } else {
    bot.plan.valid = false;
  }
  uint8_t keyboard[KEYBOARD_CODES] = {};
  for (int32_t a = 0; a < ACTION_COUNT; ++a) {
    bot.pressed[a] = keys[a];
    const int32_t code = input_state.key_map[a];
    if (keys[a] && code >= 0 && code < KEYBOARD_CODES) keyboard[code] = 1;
  }
  headless_set_keyboard(keyboard);
}
