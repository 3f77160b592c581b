// The request flags and their flush. Sound output itself comes with the sound module; until
// then requests are taken and cleared so frames behave as they will with sound.
#include "sound/sound_requests.h"

#include <cstdint>  // INT32_MAX

SoundRequests sound_requests = {};

void flush_se_requests() {
  for (int32_t i = 0; i < SE_SLOTS; ++i) {
    if (sound_requests.se_request[i] != 0 && sound_requests.se_played[i] < INT32_MAX) {
      sound_requests.se_played[i] += 1;
    }
    sound_requests.se_request[i] = 0;
  }
}

void play_voice(int32_t slot) {
  if (slot < 0 || slot >= VOICE_SLOTS) return;
  if (sound_requests.voice_played[slot] < INT32_MAX) sound_requests.voice_played[slot] += 1;
}
