// The loaded course: course header, 100 level blocks, 100 layer records, the default snapshot
// every course starts from, and the course-wide values the parser derives. Any module may read it.
#pragma once

#include <cstdint>  // int32_t

// ---------------------------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------------------------

constexpr int32_t LEVEL_COUNT = 100;          // levels 0..99 per course
constexpr int32_t LAYER_COUNT = 100;          // background layers 0..99
constexpr int32_t IF_BLOCK_COUNT = 100;       // conditional blocks 0..99
constexpr int32_t GIMMICK_COUNT = 30;         // gimmick index = gimmick keyword code - 30
constexpr int32_t TETRIMINO_COUNT = 7;        // t j l z s i o
constexpr int32_t SHAPE_STATES = 4;           // rotation states 0..3 of a shape set
constexpr int32_t SHAPE_SET_COUNT = 10;       // shape sets 0..9
constexpr int32_t ROTATION_SET_COUNT = 10;    // rotation sets 0..9
constexpr int32_t ROTATION_LINES = 56;        // 8 lines per tetrimino in a rotation set
constexpr int32_t ROTATION_TESTS = 16;        // offsets tried per turn
constexpr int32_t BGM_SLOT_COUNT = 10;        // music slots 0..9
constexpr int32_t RANK_COUNT = 100;           // rank names and thresholds 0..99
constexpr int32_t TEXT_LINE_COUNT = 6;        // free text lines of the title menu
constexpr int32_t EXCHANGE_RULE_COUNT = 10;   // piece-exchange rules
constexpr int32_t ERROR_ROW_CAPACITY = 40;    // rejected lines recorded per parse
constexpr int32_t CLAUSE_COUNT = 5;           // clauses per condition
constexpr int32_t KEYWORD_COUNT = 200;        // keyword codes 0..199
constexpr int32_t KEYWORD_NAME_BYTES = 20;
constexpr int32_t VARIABLE_COUNT = 40;        // condition variables 0..39
constexpr int32_t COMPARISON_COUNT = 6;       // comparisons 0..5
constexpr int32_t NAME_BYTES = 16;            // variable and comparison names
constexpr int32_t PATH_BYTES = 256;           // paths and long texts, zero included
constexpr int32_t SHORT_TEXT_BYTES = 32;      // index title, text lines, rank names
constexpr int32_t LAYER_MOTION_CHANNELS = 5;  // [0] angle [1] speed [2] scale [3] x [4] y

// Gimmick index: the gimmick keyword's code minus 30. Entries 26..29 exist in every 30-entry
// table but no keyword names them.
enum Gimmick : int32_t {
  GIMMICK_CLEARFIELD = 0,
  GIMMICK_LEVELUP = 1,
  GIMMICK_EXORCISE = 2,
  GIMMICK_CLEARFORBIG = 3,
  GIMMICK_BIG = 4,
  GIMMICK_NOHOLD = 5,
  GIMMICK_BOOST = 6,
  GIMMICK_COPYGARBAGE = 7,
  GIMMICK_RANDOMGARBAGE = 8,
  GIMMICK_SHUTTER = 9,
  GIMMICK_SHADOW = 10,
  GIMMICK_SUDDENAPPEAR = 11,
  GIMMICK_RANDOMCOLOR = 12,
  GIMMICK_MONOCHROME = 13,
  GIMMICK_REVERSE = 14,
  GIMMICK_DARK = 15,
  GIMMICK_ALTERNATEHIDE = 16,
  GIMMICK_SNOW = 17,
  GIMMICK_LIFT = 18,
  GIMMICK_PRESS = 19,
  GIMMICK_QUAKE = 20,
  GIMMICK_BLACKOUT = 21,
  GIMMICK_ZEROGRAVITY = 22,
  GIMMICK_CLONE = 23,
  GIMMICK_CASCADE = 24,
  GIMMICK_DROPEFFECT = 25,
};

// Condition-variable codes, in the fixed order courses rely on.
enum ConditionVariable : int32_t {
  VAR_LEVEL = 0,
  VAR_POINT = 1,
  VAR_POINTMAX = 2,
  VAR_TARGET = 3,
  VAR_LEFTOVER = 4,
  VAR_L_TIME = 5,
  VAR_T_TIME = 6,
  VAR_OBSTACLE = 7,
  VAR_SCORE = 8,
  VAR_HIGHESTSCORE = 9,
  VAR_L_TETRIMINO = 10,
  VAR_T_TETRIMINO = 11,
  VAR_L_LINE = 12,
  VAR_T_LINE = 13,
  VAR_TETRIMINO_PER_MINUTE = 14,
  VAR_LINE_PER_MINUTE = 15,
  VAR_L_TETRIS = 16,
  VAR_T_TETRIS = 17,
  VAR_L_B2B = 18,
  VAR_T_B2B = 19,
  VAR_L_TSPIN = 20,
  VAR_T_TSPIN = 21,
  VAR_L_REN = 22,
  VAR_T_REN = 23,
  VAR_NUMERATOR = 24,
  VAR_DENOMINATOR = 25,
  VAR_LDT = 26,
  VAR_LCT = 27,
  VAR_ARE = 28,
  VAR_DAS = 29,
  VAR_RANK = 30,
  VAR_SCOREPPM = 31,
  VAR_T_TIMEPPM = 32,
  VAR_L_MAXREN = 33,
  VAR_T_MAXREN = 34,
  VAR_RAND_GAME = 35,
  VAR_RAND_LEVEL = 36,
  VAR_RAND_LINE = 37,
  VAR_RAND_TETRIMINO = 38,
  VAR_RAND_FRAME = 39,
};

// Comparison codes of a clause: live value (left) against the clause's value (right).
enum Comparison : int32_t {
  CMP_LESS = 0,           // "<"
  CMP_LESS_EQUAL = 1,     // "<="
  CMP_GREATER = 2,        // ">"
  CMP_GREATER_EQUAL = 3,  // ">="
  CMP_EQUAL = 4,          // "=="
  CMP_NOT_EQUAL = 5,      // "!="
};

// ---------------------------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------------------------

// One test of a condition. A negative variable or comparison makes the clause ignored (it holds).
struct ConditionClause {
  int32_t variable;    // condition-variable code 0..39, -1 = none or unknown name
  int32_t comparison;  // comparison code 0..5, -1 = none or unknown
  int32_t value;
};

// Where a tetrimino appears, in visible coordinates, in normal and in BIG mode.
struct EmergePosition {
  int32_t column;
  int32_t row;
  int32_t big_column;
  int32_t big_row;
};

// One animated channel of a layer.
struct LayerMotion {
  double value;
  double velocity;
  double initial_velocity;
  double minimum;
  double maximum;
  double acceleration;
  int32_t mode;
};

// Course-wide settings, texts, tables and the conditional-block table.
// Texts are zero-terminated CP932 bytes, as read from the course file.
struct CourseHeader {
  char title[PATH_BYTES];
  char genre[PATH_BYTES];
  char subtitle[PATH_BYTES];
  char artist[PATH_BYTES];
  char subartist[PATH_BYTES];
  char index_title[SHORT_TEXT_BYTES];   // short title of the title menu
  int32_t select_limit;                 // start levels offered: best level reached minus this
  int32_t rec_highest_score;            // non-zero: the course records its best score
  int32_t rec_fastest_time;             // ... its fastest clear
  int32_t rec_max_level;                // ... the highest level reached
  int32_t rec_max_point;                // ... the highest point count
  int32_t rec_max_rank;                 // ... the best rank
  int32_t rec_clear_times;              // ... counts clears
  int32_t natural_obstacle[GIMMICK_COUNT];  // per gimmick: in force the whole game
  char rank_name[RANK_COUNT][SHORT_TEXT_BYTES];
  int32_t rank_base[RANK_COUNT];        // threshold of rank n
  int32_t rank_form_comparison;         // comparison code of the rank rule, -1 unknown
  int32_t rank_form_variable;           // variable code of the rank rule, -1 unknown
  int32_t rank_form[4];                 // [0] rank_count [1] recompute on score change
                                        // [2] rank 0 at game over [3] best rank only from level 0
  int32_t first_tetrimino[TETRIMINO_COUNT];  // allowed as the first piece of a game
  int32_t exchange_tetrimino[EXCHANGE_RULE_COUNT][6];
  char bgm_path[BGM_SLOT_COUNT][PATH_BYTES];
  int32_t bgm_loop_start[BGM_SLOT_COUNT];   // samples
  int32_t bgm_slot_volume[BGM_SLOT_COUNT];
  char layer_path[LAYER_COUNT][PATH_BYTES];
  int32_t layer_path_source[LAYER_COUNT];   // outside 0..99 (default -1): the layer's own path
  char text[TEXT_LINE_COUNT][SHORT_TEXT_BYTES];
  int32_t error_rows[ERROR_ROW_CAPACITY];   // line numbers of rejected lines (#SHOWERRORROW)
  char font_face[PATH_BYTES];
  int32_t font_thickness;
  int32_t ready_text_x;                     // centring positions computed at game start
  int32_t warning_text_x;
  int32_t level_text_x;
  // Shape sets: [set][tetrimino][rotation state][row][column]; 0 empty, else a block.
  int32_t shape_cells[SHAPE_SET_COUNT][TETRIMINO_COUNT][SHAPE_STATES][4][4];
  // Rotation sets: [set][line][test][x, y]; line = tetrimino * 8 + (0..3 counter-clockwise
  // out of state 0..3, 4..7 clockwise out of state 0..3); y grows downwards.
  int32_t rotation_offsets[ROTATION_SET_COUNT][ROTATION_LINES][ROTATION_TESTS][2];
  char shape_path[SHAPE_SET_COUNT][PATH_BYTES];
  char rotation_path[ROTATION_SET_COUNT][PATH_BYTES];
  int32_t shape_blackout[SHAPE_SET_COUNT][2][TETRIMINO_COUNT];
  // Lowest row 0..3 of each shape box that holds a block (computed by load_shape_file).
  int32_t shape_bottom_row[SHAPE_SET_COUNT][TETRIMINO_COUNT][SHAPE_STATES];
  int32_t shape_tspin_info[SHAPE_SET_COUNT][3];
  int32_t shape_tspin_point[SHAPE_SET_COUNT][32];
  int32_t shape_tspin_mini[SHAPE_SET_COUNT][8];
  int32_t if_section_offset[IF_BLOCK_COUNT];  // byte offset of the line after the #IF data line
  ConditionClause if_condition[IF_BLOCK_COUNT][CLAUSE_COUNT];
};

// The rules of one level; level_blocks[n] holds level n.
struct LevelBlock {
  int32_t line_clear_point[5];      // points for a lock clearing 0..4 lines
  int32_t back_to_back_point[4];    // back-to-back bonus for 1..4 lines
  int32_t tspin_point[5];           // [0] no lines, [1] mini, then by lines
  int32_t ren_point[4];
  int32_t progress_condition[5];    // per 0..4 lines: 0 = such a clear cannot finish the level
  int32_t preliminary_bell[2];      // point distances before point_max of the notice bells
  int32_t smooth_drop;
  int32_t soft_drop_interval;
  int32_t back_number[3];           // [0] black plane [1] white plane [2] mask set
  int32_t score_base;               // score per point
  int32_t gravity_numerator;        // NUMERATOR
  int32_t gravity_denominator;      // DENOMINATOR
  int32_t lock_delay;               // LDT, frames
  int32_t line_clear_delay;         // LCT, frames
  int32_t spawn_delay;              // ARE, frames
  int32_t auto_shift_delay;         // DAS, frames
  int32_t point_max;                // POINTMAX
  int32_t target_time;              // TARGET, frames
  int32_t obstacle_start;           // OBSTACLE: L-TIME at which the level's gimmicks start
  int32_t obstacle_flag[GIMMICK_COUNT];   // per gimmick: in force from obstacle_start
  int32_t first_obstacle[GIMMICK_COUNT];  // per gimmick: in force from the level's first frame
  int32_t clear_field[4];
  int32_t level_up[2];              // [0] levels to advance [1] non-zero: POINT = 0 then
  ConditionClause level_up_clause[CLAUSE_COUNT];
  int32_t exorcise[3];
  int32_t clear_for_big[4];
  int32_t big[2];
  int32_t no_hold;
  int32_t boost[4];
  int32_t copy_garbage[4];
  int32_t random_garbage[5];
  int32_t shutter[4];
  int32_t shadow;
  int32_t sudden_appear;
  int32_t random_color[7];
  int32_t monochrome[7];
  int32_t reverse[3];
  int32_t dark[11];
  int32_t alternate_hide[3];
  int32_t snow[16];
  int32_t lift[2];
  int32_t press[2];
  int32_t quake[10];
  int32_t blackout[8];
  int32_t zero_gravity[2];
  int32_t clone[5];
  int32_t cascade[4];
  int32_t drop_effect[4];
  int32_t hide_obstacle[GIMMICK_COUNT];
  int32_t hide_text[7];
  int32_t hide_tetrimino[7];
  int32_t hide_field[8];
  int32_t hide_gage[3];
  int32_t hide_ghost[3];
  int32_t hide_surface;
  int32_t hide_hold;
  int32_t hide_next[3];
  int32_t hide_explosion;
  int32_t hide_back[3];
  int32_t hide_curtain[2];
  int32_t hide_frame;
  int32_t no_pause;
  int32_t level_up_wait_time;
  int32_t field_bright[3];
  int32_t tetrimino_bright[3];
  int32_t black_back_bright[3];
  int32_t white_back_bright[3];
  int32_t mask_back_bright[3];
  int32_t next_bright[3];
  int32_t hold_bright[3];
  int32_t ghost_bright[3];
  int32_t surface_color[3];
  int32_t explosion_bright[3];
  int32_t snow_color[3];
  int32_t pause_bright[3];
  int32_t flash_intensity;
  int32_t flash_time;
  int32_t flash_color[3];
  int32_t flash_max;
  int32_t flash_fill;
  int32_t surface_thickness[4];
  int32_t move_infinity_max;
  int32_t turn_infinity_max;
  int32_t infinity_delay;
  EmergePosition emerge[TETRIMINO_COUNT];
  int32_t rotation_type[TETRIMINO_COUNT];
  int32_t draw_layer[LAYER_COUNT];  // non-zero: layer n is drawn during this level
  int32_t use_shape;                // shape set 0..9
  int32_t use_rotation;             // rotation set 0..9
  int32_t play_bgm;                 // music slot 0..9
  int32_t apply_if[IF_BLOCK_COUNT]; // non-zero: conditional block n is watched in this level
  char initial_field_path[PATH_BYTES];
  int32_t cascade_rate;
};

// One animated background layer.
struct LayerRecord {
  int32_t draw_pass;
  int32_t blend_mode;
  int32_t blend_param;        // 0..255
  double spin_angle;          // radians
  double spin_speed;          // radians per frame
  double pivot_x;
  double pivot_y;
  LayerMotion motion[LAYER_MOTION_CHANNELS];  // [0] direction angle (radians) [1] speed
                                              // [2] scale [3] x [4] y
  int32_t clip[4];            // x1, y1, x2, y2
  int32_t rota_enabled;       // 1 once #LAYERINFO_ROTA was given
  int32_t use_spin_angle;     // non-zero: draw angle is spin_angle, else motion[0].value
  int32_t use_pivot;          // non-zero: rotate about pivot_x, pivot_y, else the centre
  int32_t act_enabled;        // 1 once #LAYERINFO_ACT was given: the channels animate
  int32_t turn;               // draw mirrored
  int32_t transparent;        // draw with the transparent colour
  int32_t follow_shake;       // add the well's shake offsets
};

constexpr int32_t CATALOGUE_ENTRIES = 1023;     // courses found under crs
constexpr int32_t CATALOGUE_TEXT_BYTES = 32768;  // at most 32767 used, the zero included

// The courses found on disk at start-up (OTHER COURSE), in order of discovery.
struct CourseCatalogue {
  char text[CATALOGUE_TEXT_BYTES];          // "\n" + relative path, per entry; zero-terminated
  int32_t entry_offset[CATALOGUE_ENTRIES];  // offset in text of entry i's first byte
  int32_t scan_position;                    // how far text has been indexed
  int32_t entry_count;
};

// The course module's one record: the live course, its snapshot and the parser's results.
struct CourseStore {
  CourseHeader course_header;
  LevelBlock level_blocks[LEVEL_COUNT];
  LayerRecord layers[LAYER_COUNT];
  int32_t layer_graphics[LAYER_COUNT];  // image handle per layer (loaded at game start);
                                        // IMAGE_INVALID (-1) when the layer has none
  int32_t layer_handles_valid;          // 1 once clear_layers has set the handles
  int32_t layer_frame;                  // frame value handed to the layer animation
  // The course as the default course file left it; every whole-file parse starts from it.
  CourseHeader default_course_header;
  LevelBlock default_level_blocks[LEVEL_COUNT];
  char course_dir[PATH_BYTES];    // folder of the last course parsed whole, with its final '/'
  char record_path[PATH_BYTES];   // the course record file of the loaded course
  char course_path[PATH_BYTES];   // the course file parsed whole last (conditional blocks read it)
  int32_t course_max_score;       // sum of score_base x point_max over the course's levels
  int32_t course_target_total;    // sum of target_time over the course's levels
  int32_t last_level;             // index of the last level (the whole-file parse's result)
  CourseCatalogue catalogue;      // filled once at start-up by scan_courses
  // (block_applied, one flag per conditional block, lives in the play state: it is game state.)
};

// ---------------------------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------------------------

extern CourseStore course;

// Name tables, indexed by code; unused keyword codes hold "" (which no keyword line matches).
extern const char (&keyword_names)[KEYWORD_COUNT][KEYWORD_NAME_BYTES];
extern const char variable_names[VARIABLE_COUNT][NAME_BYTES];
extern const char comparison_names[COMPARISON_COUNT][NAME_BYTES];

// ---------------------------------------------------------------------------------------------
// Functions
// ---------------------------------------------------------------------------------------------

// Path of the default course every course starts from, relative to the game folder.
constexpr const char* DEFAULT_COURSE_PATH = "dat/archive/default.kvcs";

// Start-up: sets both snapshots to their empty state (zeros; -1 in every layer_path_source,
// every if_condition clause and the LEVELUP clauses of level 0), parses the default course
// as a whole file and takes the snapshot from what it left.
void init_course_defaults();
// The first half of init_course_defaults alone: the empty snapshots, also copied into the
// live course, with no default course parsed (the course checker's --no-default).
void reset_course_snapshots();
// Copies the live header and level blocks into the snapshots.
void take_course_snapshot();
// Copies both snapshots back into the live header and level blocks.
void restore_course_defaults();
// Releases every layer image, sets every handle to IMAGE_INVALID (handle 0 is a real image in
// our kit), zero-fills every LayerRecord and sets layer_frame 0.
void clear_layers();
