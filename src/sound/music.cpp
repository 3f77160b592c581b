// The music: one streamed track at a time, looping from its loop start, kept running while
// levels name the same file, and the track of the current level.
#include <cstdint>  // int64_t
#include <cstdio>   // snprintf
#include <cstring>  // strcmp

#include "course/course_data.h"
#include "media/sound.h"
#include "play/play_state.h"  // current_level_block
#include "save/system_save.h"
#include "sound/sound_control.h"

MusicState music = {SOUND_INVALID, ""};

int32_t start_music(const char* path, int32_t volume, int32_t loop_start) {
  if (path == nullptr) path = "";
  if (std::strcmp(path, music.music_path) == 0) return 0;
  stop_music();
  music.music_handle = sound_load(path, SOUND_STREAMED);
  sound_set_volume(music.music_handle, volume);
  sound_set_loop_start(music.music_handle, loop_start);
  sound_play(music.music_handle, 1);
  std::snprintf(music.music_path, sizeof music.music_path, "%s", path);
  return 1;
}

void stop_music() {
  sound_release(music.music_handle);
  music.music_handle = SOUND_INVALID;
  music.music_path[0] = '\0';
}

void start_level_music() {
  const CourseHeader& h = course.course_header;
  const int32_t slot = current_level_block().play_bgm;
  if (slot < 0 || slot >= BGM_SLOT_COUNT) return;  // no music slot named: the music goes on
  // BGM VOL (percent) scales the slot's volume, which is the kit volume at full BGM VOL. The
  // product is taken wide so that outlandish course values cannot overflow.
  const int64_t volume = static_cast<int64_t>(setting_value(SETTING_BGM_VOLUME)) * h.bgm_slot_volume[slot] / 100;
  start_music(h.bgm_path[slot], sound_volume_clamp(volume), h.bgm_loop_start[slot]);
}
