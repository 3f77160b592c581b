// Writing an effect set folder: the 26 named effects, REN 1..20 and the info.txt that tells
// the game where the game-over and clear effects loop from and how many REN sounds there are.
#include "sound_effects.h"

#include <cstdio>  // snprintf

#include "assetgen.h"
#include "sound_save.h"

const char* const EFFECT_NAMES[EFFECT_NAMED_COUNT] = {
    "t_tetrimino", "j_tetrimino", "l_tetrimino", "z_tetrimino", "s_tetrimino", "i_tetrimino", "o_tetrimino",
    "lockdown",    "hold",        "canthold",    "close",       "single",      "double",      "triple",
    "tetris",      "gameover",    "gameclear",   "levelup",     "select",      "cancel",      "decide",
    "warning",     "obstacle",    "notice_0",    "notice_1",    "cascade_max"};

namespace {
int32_t save_effect(const char* relative, Effect effect) {
  SoundFinish finish;
  finish.peak_db = effect.peak_db;
  finish.loop_start = effect.loop_start;
  return save_sound(relative, effect.pcm, finish);
}
}  // namespace

int32_t write_effect_set(int32_t set_number, const EffectSetMakers& makers) {
  char relative[ASSET_PATH_BYTES];
  int64_t loop_starts[2] = {-1, -1};
  int32_t files = 0;
  for (int32_t slot = 0; slot < EFFECT_NAMED_COUNT; ++slot) {
    Effect effect = makers.named(slot);
    if (slot == EFFECT_GAMEOVER || slot == EFFECT_GAMECLEAR) loop_starts[slot - EFFECT_GAMEOVER] = effect.loop_start;
    std::snprintf(relative, sizeof relative, "dat/se/set%02d/%s.ogg", set_number, EFFECT_NAMES[slot]);
    if (save_effect(relative, std::move(effect)) != 1) return -1;
    ++files;
  }
  for (int32_t ren = 1; ren <= EFFECT_REN_COUNT; ++ren) {
    std::snprintf(relative, sizeof relative, "dat/se/set%02d/ren%02d.ogg", set_number, ren);
    if (save_effect(relative, makers.ren(ren)) != 1) return -1;
    ++files;
  }
  // One line, ending in CR LF like every text file the game reads.
  char line[64];
  std::snprintf(line, sizeof line, "%lld,%lld,%d\r\n", static_cast<long long>(loop_starts[0]),
                static_cast<long long>(loop_starts[1]), EFFECT_REN_COUNT);
  std::snprintf(relative, sizeof relative, "dat/se/set%02d/info.txt", set_number);
  if (asset_save_text(relative, line) != 1) return -1;
  return files + 1;
}
