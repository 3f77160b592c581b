// The sound module's records and the calls start-up, menus and play make: loading the effect
// set and the voices, their volumes, stopping an effect, and the music of the current level.
#pragma once

#include <cstdint>  // int32_t

#include "sound/sound_requests.h"  // SE_SLOTS, VOICE_SLOTS

constexpr int32_t MUSIC_PATH_BYTES = 256;

// The effect set in use (SE SET): a kit handle per slot, SOUND_INVALID where nothing loaded,
// and the three values of the set's info file.
struct EffectSet {
  int32_t se_handle[SE_SLOTS];
  int32_t gameover_loop_start;   // samples; -1 plays the game-over effect once
  int32_t gameclear_loop_start;  // the same for the course-clear effect
  int32_t ren_sound_count;       // REN sounds the set has, 0..20
};
extern EffectSet effect_set;

struct VoiceSet {
  int32_t voice_handle[VOICE_SLOTS];
};
extern VoiceSet voice_set;

struct MusicState {
  int32_t music_handle;               // the track playing now, SOUND_INVALID when none
  char music_path[MUSIC_PATH_BYTES];  // its path, "" when none
};
extern MusicState music;

// Loads effect set setting % 100 from "dat/se/setNN": the 26 named effects, the info file
// (two loop starts and the REN sound count; a missing file keeps the values held before),
// and the REN sounds. Every handle of the previous set is stopped and released first; a
// missing file leaves its slot silent.
void load_sound_set(int32_t setting);
// Loads the thirteen voice clips of "dat/voice", replacing any loaded before.
void load_voices();
// Sets every effect to the SE VOL setting and every voice to VOICE VOL (percent of full).
void apply_volumes();
// Stops effect `slot` if it is playing (the warning once the obstacles start, the looping
// game-over and clear effects when a course starts or the title is entered).
void stop_se(int32_t slot);

// Starts `path` streaming and looping at volume 0..255, from loop_start (samples) after its
// end. Returns 1 if a new track was started, 0 if path is the track already playing: it goes
// on without a restart and keeps its volume. A missing file plays nothing and still counts
// as the current track.
int32_t start_music(const char* path, int32_t volume, int32_t loop_start);
// Stops and releases the current track and forgets its path.
void stop_music();
// Starts the music slot the current level names (#PLAYBGM) at the BGM VOL setting times the
// slot's volume. A level naming no slot leaves the music as it is.
void start_level_music();
