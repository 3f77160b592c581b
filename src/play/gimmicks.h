// Field gimmicks, the game-logic side: activation, garbage rises, the lift, shadow and sudden
// appear, quake offsets, clear field and clear for big, the initial field, alternate hide.
#pragma once

#include <cstdint>  // int32_t

// Recomputes every gimmick_active flag from the level's timed and first flags and the
// course's natural ones (timed flags count from L-TIME >= OBSTACLE).
void recompute_gimmicks();
// True when a rise or lift step must wait: the coming piece would touch the field one cell
// scale lower.
bool rise_refused();
// Copy rise: the field moves up and the new bottom row copies the old one as garbage
// (every block, or all but one hole). Returns 1 if the field rose.
int32_t copy_rise();
// Random rise: the field moves up and the new bottom row is garbage with a hole of random
// width and column, a pattern that may repeat. Returns 1 if the field rose.
int32_t random_rise();
// The spawn phase's rise events: each garbage kind whose timer ran out rises as often as
// the course says, reloading its timer after each rise that happened.
void run_rise_events();
// The lift: a step when due (the floor rises one wall row), and its undo at a new level.
void lift_step_if_due();
void undo_lift();
// Shadow and sudden appear, once per piece: hides or shows blocks by their age.
void update_hidden_cells();
// One frame of quake: new targets once per period, offsets gliding towards them.
void quake_step();
// Clear for big, else clear field, when on: empties its range (bottom row first, ten frames
// apart), sets field_clear_frames and switches itself off for the level. Returns 1 if one ran.
int32_t run_clear_field();
// Toggles the alternate-hide phase when T-TETRIMINO reaches a multiple of its interval.
void alternate_hide_step();
