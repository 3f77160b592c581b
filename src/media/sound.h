// The kit's sound roles: Ogg Vorbis files loaded decoded into memory or kept compressed and
// streamed, a volume and a loop start per sound, playing once or looping, stopping, release.
#pragma once

#include <cstdint>  // int32_t, int64_t

// Handles are small non-negative integers: slot + SOUND_SLOTS × reuse count of the slot, so a
// stale copy of a released handle never names the sound that later took its slot. Every call
// takes an invalid, stale or released handle quietly and does nothing with it.
constexpr int32_t SOUND_INVALID = -1;
constexpr int32_t SOUND_SLOTS = 128;

// How a file is kept: decoded whole into memory (short effects and voices, ready at once), or
// kept compressed in memory and decoded while it plays (music).
constexpr int32_t SOUND_DECODED = 0;
constexpr int32_t SOUND_STREAMED = 1;

constexpr int32_t SOUND_VOLUME_MAX = 255;
// A volume worked out in wide arithmetic, brought into 0..255.
constexpr int32_t sound_volume_clamp(int64_t volume) {
  return volume < 0 ? 0 : (volume > SOUND_VOLUME_MAX ? SOUND_VOLUME_MAX : static_cast<int32_t>(volume));
}

// The output every sound is mixed into: 16-bit stereo at 44.1 kHz, handed to the device in
// buffers of SOUND_BUFFER_FRAMES (about 12 ms), so a sound started after a frame is drawn is
// heard within the next frame.
constexpr int32_t SOUND_RATE = 44100;
constexpr int32_t SOUND_CHANNELS = 2;
constexpr int32_t SOUND_BUFFER_FRAMES = 512;

// Opens the audio output. Returns 1, or -1 when there is none: the game then runs silent, and
// every load gives SOUND_INVALID.
int32_t sound_open();
// Stops everything, releases every sound and closes the output.
void sound_close();

// Loads an Ogg Vorbis file (how: SOUND_DECODED or SOUND_STREAMED). A new sound has the full
// volume and loop start 0. Returns a handle, or SOUND_INVALID when the file is missing, is
// not Ogg Vorbis, the output is closed or the slots are exhausted.
int32_t sound_load(const char* path, int32_t how);
// Stops and releases a sound.
void sound_release(int32_t handle);
// Volume 0..255 (values outside are clamped), linear in amplitude. A playing sound changes at
// once.
void sound_set_volume(int32_t handle, int32_t volume);
// Where a looping sound starts again when it reaches its end, in sample frames of the file
// (at the file's own rate). 0 loops the whole sound; a value below 0 or at or beyond the end
// does the same. Takes effect at the next play.
void sound_set_loop_start(int32_t handle, int32_t sample);
// Plays a sound from its beginning, once (looping 0) or over and over (1). A sound is one
// voice: playing it while it plays starts it again from the beginning.
void sound_play(int32_t handle, int32_t looping);
// Stops a sound if it is playing.
void sound_stop(int32_t handle);
// Sample frames the output has mixed since it opened: the audio clock. After closing, the
// count the closed output ended with (0 before any output opened).
int64_t sound_output_frames();
