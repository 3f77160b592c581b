// Scoring a lock: lines, T-spins, back-to-back, REN, points and the level goal, score, rank
// and live records, and the sound and voice calls of a clear.
#pragma once

#include <cstdint>  // int32_t, int64_t, INT32_MAX

// Career totals raised during play (system save words 30 + 6 x category + k).
enum CareerTotal : int32_t {
  CAREER_PIECES = 0,
  CAREER_LINES = 1,
  CAREER_TETRISES = 2,
  CAREER_B2B = 3,
  CAREER_TSPINS = 4,
  CAREER_RENS = 5,
};

// Score and points are 32-bit; a course with huge tables saturates them instead of
// wrapping round to a negative score.
inline int32_t saturate(int64_t v) {
  return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v));
}

// Scores a lock (or a cascade chain step) that made `rows` full field rows: every count,
// chain, sound, voice, the points and score, the level goal, rank and records, the clear
// display; advances the level when the goal was reached. Returns rows unchanged.
int32_t score_lock(int32_t rows);
