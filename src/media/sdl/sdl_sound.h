// What the SDL backend's two sound files share: the record of the loaded sounds, and the mixer
// that plays every sound on the audio thread.
#pragma once

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>  // int16_t, int32_t, int64_t

#include "media/sound.h"          // SOUND_SLOTS
#include "media/sound_handles.h"  // SoundHandleTable

// A compressed file held in memory, read by the Vorbis decoder through callbacks.
struct MemoryFile {
  uint8_t* bytes;  // from SDL_LoadFile
  size_t size;
  size_t position;
};

struct SdlSound {
  int32_t how;         // SOUND_DECODED or SOUND_STREAMED
  int32_t volume;      // 0..255
  int32_t loop_start;  // samples at the file's rate, as set
  int32_t file_rate;

  // Decoded: the whole sound in the output's format.
  int16_t* samples;
  int64_t frames;

  // Streamed: the compressed file, its decoder and the converter to the output's format.
  MemoryFile file;
  OggVorbis_File vorbis;
  SDL_AudioStream* convert;
  int64_t file_frames;  // length in samples at the file's rate

  // The mixer's play of this sound (one at a time: playing it again starts it over): set by
  // the game under SDL_AUDIO.lock, read and advanced by the audio thread under the same lock.
  int32_t mixing;       // 1 while the mixer plays it
  int32_t looping;      // over and over, or once
  int64_t position;     // decoded: the next frame to mix
  int64_t loop_frame;   // where a loop starts again: output frames (decoded), file samples (streamed)
  int32_t input_ended;  // streamed, once: the decoder has reached the end
};

// The backend's one record: the handle table, the sounds by slot, the output device, the lock
// the game holds whenever it changes what the audio thread reads, and the audio clock.
struct SdlAudio {
  SoundHandleTable handles;
  SdlSound sounds[SOUND_SLOTS];
  SDL_AudioDeviceID device;  // 0 while closed
  SDL_mutex* lock;
  int32_t open;
  int64_t output_frames;  // frames handed to the output, counted by the hook
};
extern SdlAudio SDL_AUDIO;

// The mixer. Runs on the audio thread as the output's callback: fills the buffer with every
// sound whose `mixing` is set, added together in slot order, and counts the buffer.
void mixer_fill(void* unused, Uint8* stream, int bytes);
// Starts a sound in the mixer from its beginning; the caller holds SDL_AUDIO.lock.
void mixer_start(SdlSound& sound, int32_t looping);
// Opens a compressed file held in memory for decoding. Returns 0 as ov_open does.
int memory_vorbis_open(MemoryFile& file, OggVorbis_File& vorbis);
