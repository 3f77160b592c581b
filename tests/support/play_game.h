// Whole games on the play scenario's course for play-frame tests: started the way the start
// screen starts them (record loaded, game reset, generator seeded, scene 200), then run frame
// by frame with held actions.
#pragma once

#include <cstdint>
#include <string>

#include "support/temp_folder.h"

// Settings at their defaults (CASCADE on), the course record loaded from (created in) a
// temporary folder, reset_game_state at the current level, the generator seeded, and the
// scene set to level begin. The record file lives in `folder` as "course.save".
void start_game(const TempFolder& folder, uint32_t seed = 1);

// One play frame with the named actions held (names as hold_actions takes them). The sound
// requests are cleared first, so afterwards they hold what this frame asked for.
void play_one(const std::string& held = "");
// Runs play frames until the scene code equals `scene` (checked before each frame) or
// `limit` frames ran; returns the frames run, or -1 if the scene never came.
int32_t play_until(int32_t scene, int32_t limit, const std::string& held = "");
