// The direct sound calls: the music track by path and stopping a sound effect. The kit's
// playback is not attached yet, so these keep the bookkeeping the game's rules depend on.
#include "sound/sound_control.h"

#include <cstring>  // strcmp, strncpy

MusicState music;

int32_t start_music(const char* path, int32_t volume, int32_t loop_start) {
  (void)volume;
  (void)loop_start;
  if (path == nullptr) path = "";
  if (std::strcmp(path, music.music_path) == 0) return 0;
  std::strncpy(music.music_path, path, MUSIC_PATH_BYTES - 1);
  music.music_path[MUSIC_PATH_BYTES - 1] = 0;
  return 1;
}

void stop_music() { music.music_path[0] = 0; }

void stop_se(int32_t slot) { (void)slot; }

void apply_volumes() {}

void load_sound_set(int32_t setting) { (void)setting; }
