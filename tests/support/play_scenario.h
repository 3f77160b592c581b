// A small stage for play tests: a course with the usual seven shapes on level 0, fields drawn
// as text, and frames driven by the actions held in each, like an input script.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "course/course_data.h"
#include "play/play_state.h"

// Clears the course and the play state and sets up level 0 with the seven usual shapes in
// shape set 0 (type 0 t .. 6 o), rotation type 1 (turn in place) for all, gravity 1/60,
// LDT 30, DAS 10, spawn box at visible column 3, row 0, and T-spin data for t (corners of its
// 3 x 3 box, three needed, mini points on the flat side). Returns level 0's block for changes.
LevelBlock& reset_play_scenario();

// Fills the visible field from text rows, aligned to the bottom row 19: '.' is empty, a digit
// is that cell code, any other character an obstacle (8). Everything else is emptied.
void set_field(std::initializer_list<const char*> rows);

// The visible field as text rows 0..19 ('.' empty, otherwise the code's last digit).
std::string field_text();

// Puts a piece in play at grid position (x, y) with a rotation, its timers loaded as a spawn
// would (gravity DENOMINATOR, lock timer LDT).
void place_piece(int32_t type, int32_t rotation, int32_t x, int32_t y);

// Spawns `type` as the spawn phase would (sets just_spawned). Returns spawn_piece's result.
int32_t spawn(int32_t type);

// Sets the hold counts for the next frame: every action named in `held` ("left", "right",
// "down", "hard", "middle", "hold", "rotl1", "rotl2", "rotr1", "rotr2", "decide", "cancel",
// "up", joined by '+') counts one frame more, every other action drops to 0.
void hold_actions(const std::string& held);

// One frame of control: hold_actions(held), then control_active_piece. Returns its result.
int32_t control_frame(const std::string& held = "");

// Runs control frames with the same actions held until the piece locks or `limit` frames
// have run; returns the number of frames run (the locking frame included), or -1 when the
// piece never locked.
int32_t frames_until_lock(const std::string& held, int32_t limit);
