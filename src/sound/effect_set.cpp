// The effect set (SE SET): the 26 named effects, the info file with the game-over and clear
// loop starts and the REN sound count, the REN sounds, and stopping one effect.
#include <cstdio>  // snprintf

#include "course/scanner.h"  // scan_format: the info line reads like a course data line
#include "media/files.h"
#include "media/sound.h"
#include "sound/sound_control.h"
#include "sound/sound_slots.h"

namespace {

constexpr EffectSet empty_effect_set() {
  EffectSet s = {};
  for (int32_t& handle : s.se_handle) handle = SOUND_INVALID;
  return s;
}

// "dat/se/setNN/info.txt", first line "%d,%d,%d": the game-over loop start, the clear loop
// start and the REN sound count. Values the line does not give keep what they were, and a
// missing file keeps all three.
void read_set_info(const char* folder) {
  char path[MUSIC_PATH_BYTES];
  std::snprintf(path, sizeof path, "%s/info.txt", folder);
  const int32_t file = file_open(path);
  if (file == 0) return;
  char line[LINE_MAX_BYTES + 1];
  file_read_line(file, line);
  file_close(file);
  ScanItem items[3] = {};
  const int32_t n = scan_format(line, "%d,%d,%d", items);
  if (n >= 1) effect_set.gameover_loop_start = items[0].integer;
  if (n >= 2) effect_set.gameclear_loop_start = items[1].integer;
  if (n >= 3) effect_set.ren_sound_count = items[2].integer;
}

}  // namespace

EffectSet effect_set = empty_effect_set();

void load_sound_set(int32_t setting) {
  char folder[32];
  std::snprintf(folder, sizeof folder, "dat/se/set%02d", setting % 100);
  for (int32_t& handle : effect_set.se_handle) {
    sound_release(handle);
    handle = SOUND_INVALID;
  }
  char path[MUSIC_PATH_BYTES];
  for (int32_t slot = 0; slot < SE_NAMED_COUNT; ++slot) {
    std::snprintf(path, sizeof path, "%s/%s.ogg", folder, SE_NAMES[slot]);
    effect_set.se_handle[slot] = sound_load(path, SOUND_DECODED);
  }
  read_set_info(folder);
  if (effect_set.gameover_loop_start >= 0) {
    sound_set_loop_start(effect_set.se_handle[SE_GAMEOVER], effect_set.gameover_loop_start);
  }
  if (effect_set.gameclear_loop_start >= 0) {
    sound_set_loop_start(effect_set.se_handle[SE_GAMECLEAR], effect_set.gameclear_loop_start);
  }
  int32_t& count = effect_set.ren_sound_count;
  count = count < 0 ? 0 : (count > REN_SOUND_MAX ? REN_SOUND_MAX : count);
  for (int32_t r = 1; r <= count; ++r) {
    std::snprintf(path, sizeof path, "%s/ren%02d.ogg", folder, r);
    effect_set.se_handle[SE_REN_BASE + r] = sound_load(path, SOUND_DECODED);
  }
}

void stop_se(int32_t slot) {
  if (slot >= 0 && slot < SE_SLOTS) sound_stop(effect_set.se_handle[slot]);
}
