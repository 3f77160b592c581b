// The thirteen voice clips that announce special clears, decoded from "dat/voice".
#include <cstdio>  // snprintf

#include "media/sound.h"
#include "sound/sound_control.h"
#include "sound/sound_slots.h"

namespace {

constexpr VoiceSet empty_voice_set() {
  VoiceSet v = {};
  for (int32_t& handle : v.voice_handle) handle = SOUND_INVALID;
  return v;
}

}  // namespace

VoiceSet voice_set = empty_voice_set();

void load_voices() {
  char path[MUSIC_PATH_BYTES];
  for (int32_t slot = 0; slot < VOICE_SLOTS; ++slot) {
    sound_release(voice_set.voice_handle[slot]);
    std::snprintf(path, sizeof path, "dat/voice/%s.ogg", VOICE_NAMES[slot]);
    voice_set.voice_handle[slot] = sound_load(path, SOUND_DECODED);
  }
}
