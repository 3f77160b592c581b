// Comparing games by their rules state: the play state without the display countdowns that
// drawing consumes (the rolling score and point displays, the gain, bonus and level banner
// countdowns, the explosion delays and the lock-flash list, whose free slots drawing decides).
#pragma once

#include <memory>

#include "play/play_state.h"

// A copy of the play state with every display countdown set to 0.
std::unique_ptr<PlayState> rules_state(const PlayState& state);
// True when two play states agree on everything but their display countdowns.
bool same_rules_state(const PlayState& a, const PlayState& b);
