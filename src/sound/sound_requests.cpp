// The request flags and the once-a-frame flush that hands the requested effects and voices to
// the kit, with the REN rules of the effect set and the looping game-over and clear effects.
#include "sound/sound_requests.h"

#include <cstdint>  // INT32_MAX

#include "media/sound.h"
#include "sound/sound_control.h"
#include "sound/sound_slots.h"

SoundRequests sound_requests = {};

namespace {

void count_play(int32_t& count) {
  if (count < INT32_MAX) count += 1;
}

// Whether effect slot i loops: the game-over and clear effects when their set names a loop
// start for them.
int32_t loops(int32_t slot) {
  if (slot == SE_GAMEOVER) return effect_set.gameover_loop_start >= 0 ? 1 : 0;
  if (slot == SE_GAMECLEAR) return effect_set.gameclear_loop_start >= 0 ? 1 : 0;
  return 0;
}

}  // namespace

void flush_sounds() {
  const int32_t ren_count = effect_set.ren_sound_count;
  for (int32_t i = 0; i < SE_SLOTS; ++i) {
    if (!sound_requests.se_request[i]) continue;
    // A set without REN sounds keeps REN requests waiting rather than dropping them.
    if (i > SE_REN_BASE && ren_count <= 0) continue;
    const int32_t slot = i > SE_REN_BASE + ren_count ? SE_REN_BASE + ren_count : i;
    sound_play(effect_set.se_handle[slot], loops(slot));
    count_play(sound_requests.se_played[slot]);
    sound_requests.se_request[i] = 0;
  }
  for (int32_t i = 0; i < VOICE_SLOTS; ++i) {
    if (!sound_requests.voice_request[i]) continue;
    sound_play(voice_set.voice_handle[i], 0);
    count_play(sound_requests.voice_played[i]);
    sound_requests.voice_request[i] = 0;
  }
}
