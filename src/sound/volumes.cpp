// Effect and voice volumes from the SE VOL and VOICE VOL settings (percent of full volume).
// The music takes BGM VOL when a track starts (music.cpp).
#include <cstdint>  // int64_t

#include "media/sound.h"
#include "save/system_save.h"
#include "sound/sound_control.h"

namespace {

// A setting of 0..100 percent as a kit volume 0..255, truncated. Out-of-range settings from a
// hand-edited save stay within the kit's range instead of overflowing.
int32_t kit_volume(int32_t percent) {
  return sound_volume_clamp(static_cast<int64_t>(percent) * SOUND_VOLUME_MAX / 100);
}

}  // namespace

void apply_volumes() {
  const int32_t se = kit_volume(setting_value(SETTING_SE_VOLUME));
  const int32_t voice = kit_volume(setting_value(SETTING_VOICE_VOLUME));
  for (int32_t handle : effect_set.se_handle) sound_set_volume(handle, se);
  for (int32_t handle : voice_set.voice_handle) sound_set_volume(handle, voice);
}
