// The request flags and their flush. Sound output itself comes with the sound module; until
// then requests are taken and cleared so frames behave as they will with sound.
#include "media/sound_requests.h"

SoundRequests sound_requests = {};

void flush_se_requests() {
  for (int32_t i = 0; i < SE_SLOTS; ++i) sound_requests.se_request[i] = 0;
}

void play_voice(int32_t) {}
