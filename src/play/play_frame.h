// The play state machine: one frame of play by scene code (level begin, spawn, active piece,
// line clear, post-lock checks, appearance delay, game over, clear), the per-frame
// bookkeeping, the level advance and the per-minute rates.
#pragma once

#include <cstdint>  // int32_t

// Play phases: the scene code's last two digits.
constexpr int32_t SCENE_LEVEL_BEGIN = 200;
constexpr int32_t SCENE_SPAWN = 210;
constexpr int32_t SCENE_ACTIVE_PIECE = 211;
constexpr int32_t SCENE_LINE_CLEAR = 212;
constexpr int32_t SCENE_POST_LOCK = 213;
constexpr int32_t SCENE_APPEARANCE = 214;
constexpr int32_t SCENE_GAME_OVER = 220;
constexpr int32_t SCENE_GAME_OVER_PAUSE = 221;
constexpr int32_t SCENE_GAME_OVER_WAIT = 222;
constexpr int32_t SCENE_GAME_CLEAR = 230;
constexpr int32_t SCENE_GAME_CLEAR_PAUSE = 231;
constexpr int32_t SCENE_GAME_CLEAR_WAIT = 232;

// Frames the end screens rest before decide or cancel returns to the title.
constexpr int32_t END_PAUSE_FRAMES = 60;

// What play hands to the drawing side besides the play state, and the run's context.
struct PlayFlow {
  int32_t career_category;    // title item the game was started from (career totals' row)
  int32_t point_popups;       // point pop-ups asked for since the drawing side last took them
  int32_t popup_column;       // box position of the latest, relative to the visible field
  int32_t popup_row;
  int32_t backgrounds_stale;  // 1 when a level change needs other background planes
};
extern PlayFlow play_flow;

// One frame of play (scene codes 200..232, not paused): conditional blocks first, then the
// phase of the scene code with its same-frame chaining, then the frame bookkeeping after a
// running phase.
void play_frame();
// Advances the level by n (the level goal, a level-up block, or the level-up gimmick): time
// target and bonus, the new level's values, music, gimmicks and records; past the last level
// the course is complete instead. Writes the course record and the system save.
void advance_level(int32_t n);
// Recomputes TETRIMINO/M and LINE/M: the ring entries still in the future of T-TIME.
void recount_rates();
