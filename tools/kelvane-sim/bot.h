// The simulator's player: each frame it looks at the piece and the well, chooses a placement
// for the current piece (or the one the hold would give) by a standard evaluation of the
// resulting well, and presses the keys bound to the actions that get it there.
#pragma once

#include <cstdint>

// Forgets the current plan (a new game).
void bot_reset();
// Chooses this frame's key presses and sets them as the headless keyboard state. Call
// before the frame runs.
void bot_press_keys();

// One placement's evaluation of a well given as 10 column heights etc.; exposed for tests.
struct WellFeatures {
  int32_t aggregate_height;
  int32_t holes;
  int32_t bumpiness;
  int32_t lines;
  int32_t wells;
};
// Features of a well of `rows` rows x 10 columns (row 0 at the top; non-zero = filled), after
// removing its full rows (counted in `lines`).
WellFeatures well_features(const int8_t* cells, int32_t rows);
// The evaluation the bot maximises.
double well_score(const WellFeatures& f);
