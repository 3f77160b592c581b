// What the SDL backend's two sound files share: the record of the loaded sounds, and the loop
// mixer that plays streamed and looping sounds inside SDL_mixer's music hook.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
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

  // Decoded: the whole sound in the output's format, and a mixer chunk over the same samples
  // for plays that do not loop.
  int16_t* samples;
  int64_t frames;
  Mix_Chunk* chunk;
  int32_t channel;  // the mixer channel of the last one-shot play, -1 before any

  // Streamed: the compressed file, its decoder and the converter to the output's format.
  MemoryFile file;
  OggVorbis_File vorbis;
  SDL_AudioStream* convert;
  int64_t file_frames;  // length in samples at the file's rate

  // The loop mixer's play of this sound: set by the game under SDL_AUDIO.lock, read and
  // advanced by the audio thread under the same lock.
  int32_t mixing;       // 1 while the loop mixer plays it
  int32_t looping;      // over and over, or once
  int64_t position;     // decoded: the next frame to mix
  int64_t loop_frame;   // where a loop starts again: output frames (decoded), file samples (streamed)
  int32_t input_ended;  // streamed, once: the decoder has reached the end
};

// The backend's one record: the handle table, the sounds by slot, the lock the game holds
// whenever it changes what the audio thread reads, and the audio clock.
struct SdlAudio {
  SoundHandleTable handles;
  SdlSound sounds[SOUND_SLOTS];
  SDL_mutex* lock;
  int32_t open;
  int64_t output_frames;  // frames handed to the output, counted by the hook
};
extern SdlAudio SDL_AUDIO;

// The loop mixer. Runs on the audio thread as SDL_mixer's music hook: adds every sound whose
// `mixing` is set into the buffer, before SDL_mixer adds its channels on top.
void loop_mixer_hook(void* unused, Uint8* stream, int bytes);
// Starts a sound in the loop mixer from its beginning; the caller holds SDL_AUDIO.lock.
void loop_mixer_start(SdlSound& sound, int32_t looping);
// Opens a compressed file held in memory for decoding. Returns 0 as ov_open does.
int memory_vorbis_open(MemoryFile& file, OggVorbis_File& vorbis);
