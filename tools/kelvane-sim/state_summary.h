// The state summary: one JSON line describing the game after a frame (scene, pause, and the
// play figures as they come to exist).
#pragma once

#include <cstdint>

#include "json_line.h"

// Appends the summary's fields after `frames` frames have run.
void add_state_summary(JsonLine* j, int32_t frames);
