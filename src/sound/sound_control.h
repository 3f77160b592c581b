// The sound calls game logic makes directly rather than by request flags: the music track
// (start, keep when unchanged, stop) and stopping one sound effect that is still playing.
#pragma once

#include <cstdint>  // int32_t

constexpr int32_t MUSIC_PATH_BYTES = 256;

struct MusicState {
  char music_path[MUSIC_PATH_BYTES];  // the track playing now, "" when none
};
extern MusicState music;

// Starts `path` looping at volume 0..255 from loop_start (samples). Returns 1 if a new
// track was started, 0 if path is the track already playing (it goes on unchanged).
// Playback itself arrives with the sound module; until then only the track is tracked.
int32_t start_music(const char* path, int32_t volume, int32_t loop_start);
// Stops and releases the current track and forgets its path.
void stop_music();
// Stops sound effect `slot` if it is playing (the warning when the obstacles start).
void stop_se(int32_t slot);
// Sets the loaded effects' and voices' volumes from the SE VOL and VOICE VOL settings.
void apply_volumes();
// Loads sound-effect set `setting` % 100 in place of the current one (SE SET).
void load_sound_set(int32_t setting);
