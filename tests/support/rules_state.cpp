// The play state seen without the display countdowns drawing consumes.
#include "support/rules_state.h"

#include <cstring>

std::unique_ptr<PlayState> rules_state(const PlayState& state) {
  auto copy = std::make_unique<PlayState>(state);
  copy->score_display = 0;
  copy->point_display = 0;
  copy->gain_display_frames = 0;
  copy->level_bonus_frames = 0;
  copy->level_banner_frames = 0;
  for (auto& row : copy->explosion_cells) {
    for (ExplosionCell& cell : row) cell.delay = 0;
  }
  for (LockFlash& flash : copy->lock_flash) flash = {};  // which slot a flash takes depends on drawing
  return copy;
}

bool same_rules_state(const PlayState& a, const PlayState& b) {
  return std::memcmp(rules_state(a).get(), rules_state(b).get(), sizeof(PlayState)) == 0;
}
