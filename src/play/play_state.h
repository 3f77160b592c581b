// The state of one game: the field grid and its overlays, the active piece, queue and hold,
// every timer, flag and counter of play, and the resets at game start. Any module may read it.
#pragma once

#include <cstdint>  // int32_t

#include "course/course_data.h"  // counts shared with the course: gimmicks, tetriminos, rules

// ---------------------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------------------

// Field geometry: a 60 x 30 grid, row 0 at the top. Only a window of it is play area.
constexpr int32_t FIELD_ROWS = 60;      // rows in the grid
constexpr int32_t FIELD_COLS = 30;      // columns in the grid (row stride)
constexpr int32_t PLAY_LEFT = 10;       // first play column
constexpr int32_t PLAY_RIGHT = 19;      // last play column
constexpr int32_t VISIBLE_TOP = 31;     // first visible row
constexpr int32_t VISIBLE_BOTTOM = 50;  // last visible row
constexpr int32_t FLOOR_TOP = 51;       // rows 51..59 are floor
constexpr int32_t PLAY_COLS = PLAY_RIGHT - PLAY_LEFT + 1;           // 10
constexpr int32_t VISIBLE_ROWS = VISIBLE_BOTTOM - VISIBLE_TOP + 1;  // 20

// Cell codes. Any non-zero code blocks a piece. Drawn colour = (code - 1) mod 8 (0..6 the
// tetrimino colours, 7 the obstacle colour); kind = (code - 1) div 8 (normal, cascade, level-up).
constexpr int32_t WALL = -1;                // wall and floor
constexpr int32_t CELL_EMPTY = 0;
constexpr int32_t CELL_BLOCK_FIRST = 1;     // 1..7: block of tetrimino type code - 1
constexpr int32_t CELL_OBSTACLE = 8;        // garbage rows
constexpr int32_t CELL_CASCADE_FIRST = 9;   // 9..16: clearing its row forces a cascade collapse
constexpr int32_t CELL_LEVELUP_FIRST = 17;  // 17..24: clearing its row advances the level
constexpr int32_t CELL_CODE_MAX = 24;

// Tetriminos: type 0..6 in the order t j l z s i o (TETRIMINO_COUNT); rotation 0..3, +1 a
// clockwise turn.
constexpr int32_t ROTATION_STATES = 4;
constexpr int32_t TYPE_T = 0, TYPE_J = 1, TYPE_L = 2, TYPE_Z = 3, TYPE_S = 4, TYPE_I = 5,
                  TYPE_O = 6;
constexpr int32_t SHAPE_BOX = 4;  // a piece's shape box is 4 x 4 shape cells

// Capacities.
constexpr int32_t QUEUE_LENGTH = 14;       // next_queue: the bag remainder and the following bag
constexpr int32_t BAG_SIZE = 7;
constexpr int32_t CLEARED_ROWS_MAX = 8;    // 4 rows, 8 in big mode
constexpr int32_t RATE_RING_SIZE = 3600;   // one minute of frames
constexpr int32_t LOCK_FLASH_MAX = 200;
constexpr int32_t RANDOM_COLOUR_ENTRIES = 7;

// Timing.
constexpr int32_t FRAMES_PER_SECOND = 60;
constexpr int32_t FRAMES_PER_MINUTE = 3600;

// ---------------------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------------------

// One cell of the clear explosion: frames until it bursts and the colour it bursts in.
struct ExplosionCell {
  int32_t delay;
  int32_t colour;
};

// One lock-flash entry: a visible cell that glows for a few frames after a lock.
struct LockFlash {
  int32_t column;  // visible column 0..9
  int32_t row;     // visible row 0..19
  int32_t frames;  // frames left; below 1 = free
};

// A ring of expiry stamps (T-TIME + 3600) for a per-minute rate. Pushing advances head first.
struct RateRing {
  int32_t expiry[RATE_RING_SIZE];
  int32_t head;
};

// Hold counts (frames held, 0 = up) of the actions play reads, copied in by the main loop
// before each play update so that play code never reaches into the input module. Pressed
// means a count of exactly 1, held a count of 1 or more.
struct ActionHolds {
  int32_t decide;
  int32_t cancel;
  int32_t up;
  int32_t right;
  int32_t down;
  int32_t left;
  int32_t rotate_left_1;
  int32_t rotate_left_2;
  int32_t rotate_right_1;
  int32_t rotate_right_2;
  int32_t hold;
  int32_t middle_drop;
  int32_t hard_drop;
};

// The whole state of one game. Every field is reset by reset_game_state unless its comment
// says otherwise; the field meanings are the game's rules, the comments only point the way.
struct PlayState {
  // --- this frame's input ---
  ActionHolds input;

  // --- field and visible-cell overlays ([visible row][play column]) ---
  int32_t field_cells[FIELD_ROWS][FIELD_COLS];
  int32_t cell_hidden[VISIBLE_ROWS][PLAY_COLS];  // 1 = drawn hidden (shadow, sudden appear)
  int32_t cell_age[VISIBLE_ROWS][PLAY_COLS];     // frames since placed, codes 1..8 only
  ExplosionCell explosion_cells[VISIBLE_ROWS][PLAY_COLS];

  // --- active piece (grid position of the top-left of its 4 x 4 box) ---
  int32_t piece_type;
  int32_t piece_rotation;
  int32_t piece_x;
  int32_t piece_y;

  // --- queue and hold ---
  int32_t next_queue[QUEUE_LENGTH];  // [0] next; [0..6] bag remainder; [7..13] following bag
  int32_t hold_piece;                // type, -1 = empty
  int32_t hold_lock;                 // spawns before hold is usable again; 0 = usable

  // --- piece timers and per-piece flags ---
  int32_t gravity_counter;
  int32_t lock_timer;              // -1 = lock this frame
  int32_t infinity_extension;      // grace frames bought on the ground
  int32_t move_infinity_used;      // grace bought by shifts during this piece
  int32_t turn_infinity_used;      // grace bought by turns during this piece
  int32_t ground_down_frames;      // down held on the ground with no shift held
  int32_t line_clear_timer;
  int32_t are_timer;
  int32_t level_wait_timer;        // the appearance delay counts only below the level's ARE
  int32_t last_shift_direction;    // -1 left, +1 right, 0 after a spawn preview
  int32_t shifted_this_frame;
  int32_t rotated_this_frame;
  int32_t irs_applied;             // the spawn used an initial rotation: swallow one turn
  int32_t just_spawned;            // initial-hold window
  int32_t tspin_flag;
  int32_t tspin_mini_flag;

  // --- clear and chain state ---
  int32_t b2b_chain;
  int32_t ren_chain;               // REN number = ren_chain - 1
  int32_t last_clear_lines;        // 0..4
  int32_t cleared_rows[CLEARED_ROWS_MAX];  // grid rows being cleared, -1 = none
  int32_t lowest_cleared_row;
  int32_t cascade_chain;           // 1 while a cascade re-clear runs
  int32_t cascade_block_cleared;
  int32_t levelup_block_cleared;
  double cascade_gauge;            // 0.0 .. 200.0
  int32_t special_piece_countdown;

  // --- counters (the condition variables read these) ---
  int32_t level;                   // current level block; set by the menu, not by the reset
  int32_t point;
  int32_t leftover;
  int32_t l_time;
  int32_t t_time;
  int32_t score;
  int32_t l_tetrimino;
  int32_t t_tetrimino;
  int32_t l_line;
  int32_t t_line;
  int32_t tetrimino_per_minute;
  int32_t line_per_minute;
  int32_t l_tetris;
  int32_t t_tetris;
  int32_t l_b2b;
  int32_t t_b2b;
  int32_t l_tspin;
  int32_t t_tspin;
  int32_t l_ren;
  int32_t t_ren;
  int32_t rank;                    // -1 = none
  int32_t l_maxren;
  int32_t t_maxren;
  int32_t rand_game;
  int32_t rand_level;
  int32_t rand_line;
  int32_t rand_tetrimino;
  int32_t rand_frame;

  // --- per-minute rate rings ---
  RateRing spawn_expiry;
  RateRing line_expiry;

  // --- level and course state ---
  int32_t start_level_index;
  int32_t course_complete;
  int32_t block_applied[IF_BLOCK_COUNT];  // per conditional block: applied while it holds
  int32_t level_fresh;             // from level start until the level's first spawn
  int32_t initial_field_loaded;
  int32_t level_start_ms;
  int32_t end_frames;
  int32_t field_clear_frames;

  // --- gimmick state ---
  int32_t gimmick_active[GIMMICK_COUNT];
  int32_t obstacle_notice_flags;   // bit 0 warned, 1 start handled, 2 and 3 the two bells
  int32_t warning_frames;
  int32_t copy_garbage_timer;
  int32_t random_garbage_timer;
  int32_t random_hole_column;
  int32_t random_hole_width;
  int32_t random_hole_repeats;
  int32_t random_hole_level_stamp;
  int32_t lift_rows;
  int32_t quake_x;
  int32_t quake_y;
  int32_t quake_target_x;
  int32_t quake_target_y;
  int32_t alternate_hide_phase;
  int32_t random_colour_map[RANDOM_COLOUR_ENTRIES];  // 0..5 colours 0..6, 6 is 0..7
  int32_t exchange_accumulator[EXCHANGE_RULE_COUNT];
  int32_t exchange_state[EXCHANGE_RULE_COUNT];            // 1 = type A first, 2 = type B first

  // --- display hand-offs (the panel and effects keep them afterwards) ---
  int32_t score_display;
  int32_t point_display;
  int32_t gain_display_frames;
  int32_t point_gain;
  int32_t score_gain;
  int32_t clear_kind;
  int32_t level_bonus_frames;
  int32_t level_bonus;
  int32_t level_banner_frames;
  int32_t last_lock_x;
  int32_t last_lock_y;
  int32_t last_lock_type;
  LockFlash lock_flash[LOCK_FLASH_MAX];

  // --- record flags (the result screen shows them) ---
  int32_t new_best_score;
  int32_t new_best_time;
  int32_t new_best_level;
  int32_t new_best_point;
  int32_t new_best_rank;
};

// ---------------------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------------------

// The one game in play.
extern PlayState play_state;

// ---------------------------------------------------------------------------------------
// Functions
// ---------------------------------------------------------------------------------------

// Empties every cell, then writes WALL into columns 0..9 and 20..29 of every row and into
// the play columns of the floor rows 51..59.
void reset_field();

// The game-start reset: every counter, timer, flag, overlay, ring and gimmick value to its
// start value, the scene code and pause state to 0, the field emptied, the random colour map
// and the five random condition values drawn. `level` is read (start level, the level's ARE)
// and not changed. The queue and generator are set afterwards by start_generator. The caller
// also resets the drawing side's effect pools (ambient backdrop and play effects), which play
// code cannot reach.
void reset_game_state();

// The level block of the current level (the level index clamped to 0..99).
const LevelBlock& current_level_block();

// True while gimmick `gimmick` (0..29) is in force; false for any other index.
bool gimmick_on(int32_t gimmick);

// The live value of condition variable `code` (0..39); -1 for any other code. The conditions
// module reads them (variable_value); this is the play side's name for the same reader.
int32_t condition_value(int32_t code);

// True for the 20 x 10 visible cells (grid rows 31..50, columns 10..19): the overlays exist
// only there.
bool visible(int32_t row, int32_t column);

// The cell at grid (row, column); WALL for anything outside the grid, so probing beyond the
// edges of the grid behaves like probing a wall.
int32_t field_cell(int32_t row, int32_t column);

// Pushes T-TIME + 3600 into a rate ring: the head advances (wrapping) and then the entry is
// written.
void push_rate(RateRing& ring);
