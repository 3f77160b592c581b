// The headless kit's sound: a load only checks that the file is Ogg Vorbis and keeps its
// path; volumes, loop starts, plays and stops are recorded for tests to read.
#include <cstdio>  // snprintf

#include "media/headless.h"
#include "media/ogg.h"
#include "media/sound.h"
#include "media/sound_handles.h"

namespace {

// One record per handle slot, indexed by the slot the handle table returns; open lets sound_load
// work only between sound_open and sound_close.
struct HeadlessSoundState {
  SoundHandleTable handles;
  HeadlessSound sounds[SOUND_SLOTS];
  int32_t open;
};
HeadlessSoundState AUDIO = {};

// A handle the table does not find live gives a negative slot and so nullptr, which every
// recording call checks before writing.
HeadlessSound* live(int32_t handle) {
  const int32_t slot = sound_handle_slot(AUDIO.handles, handle);
  return slot < 0 ? nullptr : &AUDIO.sounds[slot];
}

}  // namespace

int32_t sound_open() {
  AUDIO.open = 1;
  return 1;
}

void sound_close() {
  // Freeing every slot makes all handles stale; the records stay until the next load into their
  // slot clears them.
  for (int32_t slot = 0; slot < SOUND_SLOTS; ++slot) sound_handle_free(AUDIO.handles, slot);
  AUDIO.open = 0;
}

int32_t sound_load(const char* path, int32_t how) {
  if (!AUDIO.open || ogg_probe(path) < 0) return SOUND_INVALID;
  int32_t slot = 0;
  const int32_t handle = sound_handle_take(AUDIO.handles, &slot);
  if (handle == SOUND_INVALID) return SOUND_INVALID;
  HeadlessSound& s = AUDIO.sounds[slot];
  // Clearing the record resets play_count, playing, looping and loop_start for each load; any how
  // other than SOUND_STREAMED is kept as SOUND_DECODED.
  s = {};
  std::snprintf(s.path, sizeof s.path, "%s", path);
  s.how = how == SOUND_STREAMED ? SOUND_STREAMED : SOUND_DECODED;
  s.volume = SOUND_VOLUME_MAX;
  return handle;
}

void sound_release(int32_t handle) { sound_handle_free(AUDIO.handles, sound_handle_slot(AUDIO.handles, handle)); }

void sound_set_volume(int32_t handle, int32_t volume) {
  if (HeadlessSound* s = live(handle)) s->volume = sound_volume_clamp(volume);
}

void sound_set_loop_start(int32_t handle, int32_t sample) {
  if (HeadlessSound* s = live(handle)) s->loop_start = sample;
}

void sound_play(int32_t handle, int32_t looping) {
  HeadlessSound* s = live(handle);
  if (s == nullptr) return;
  s->playing = 1;
  s->looping = looping ? 1 : 0;
  ++s->play_count;
}

void sound_stop(int32_t handle) {
  if (HeadlessSound* s = live(handle)) s->playing = 0;
}

int64_t sound_output_frames() { return 0; }

const HeadlessSound* headless_sound(int32_t handle) { return live(handle); }

int32_t headless_sound_count() {
  int32_t count = 0;
  // Sums the handle table's in_use bytes.
  for (uint8_t used : AUDIO.handles.in_use) count += used;
  return count;
}
