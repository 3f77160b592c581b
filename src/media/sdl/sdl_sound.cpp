// The SDL backend's sound: the output device, Ogg Vorbis files decoded into the output's format
// or held compressed, and their plays handed to the mixer on the audio thread (sdl_mixer.cpp).
#include <climits>  // INT_MAX

#include "media/ogg.h"
#include "media/sdl/sdl_sound.h"

SdlAudio SDL_AUDIO = {};

namespace {

SdlSound* live(int32_t handle) {
  const int32_t slot = sound_handle_slot(SDL_AUDIO.handles, handle);
  return slot < 0 ? nullptr : &SDL_AUDIO.sounds[slot];
}

SDL_AudioStream* converter_from(int32_t channels, int32_t rate) {
  return SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, SOUND_CHANNELS,
                            SOUND_RATE);
}

// Decodes a whole file into the output's format. Returns false when it cannot be read.
bool load_decoded(SdlSound& s, const char* path) {
  DecodedSound decoded;
  if (ogg_decode_file(path, &decoded) < 0) return false;
  const int64_t in_bytes = decoded.frames * decoded.channels * 2;
  SDL_AudioStream* convert = decoded.channels <= 8 && in_bytes <= INT_MAX / 4
                                 ? converter_from(decoded.channels, decoded.rate)
                                 : nullptr;
  bool done = false;
  if (convert != nullptr && SDL_AudioStreamPut(convert, decoded.samples, static_cast<int>(in_bytes)) == 0 &&
      SDL_AudioStreamFlush(convert) == 0) {
    const int out_bytes = SDL_AudioStreamAvailable(convert);
    s.samples = static_cast<int16_t*>(SDL_malloc(out_bytes > 0 ? static_cast<size_t>(out_bytes) : 1));
    if (s.samples != nullptr && out_bytes > 0 && SDL_AudioStreamGet(convert, s.samples, out_bytes) == out_bytes) {
      s.frames = out_bytes / (2 * SOUND_CHANNELS);
      done = true;
    }
  }
  s.file_rate = decoded.rate;
  SDL_FreeAudioStream(convert);
  ogg_free(&decoded);
  return done;
}

// Keeps a file compressed in memory with its decoder open. Returns false when it cannot be read.
bool load_streamed(SdlSound& s, const char* path) {
  size_t size = 0;
  s.file.bytes = static_cast<uint8_t*>(SDL_LoadFile(path, &size));
  if (s.file.bytes == nullptr) return false;
  s.file.size = size;
  if (memory_vorbis_open(s.file, s.vorbis) != 0) {
    SDL_free(s.file.bytes);
    s.file.bytes = nullptr;
    return false;
  }
  const vorbis_info* info = ov_info(&s.vorbis, -1);
  s.file_rate = info != nullptr ? static_cast<int32_t>(info->rate) : 0;
  s.file_frames = ov_pcm_total(&s.vorbis, -1);
  if (info != nullptr && info->channels <= 8) s.convert = converter_from(info->channels, s.file_rate);
  return s.convert != nullptr;
}

// Frees what a load made (also of a load that failed half way) and empties the record.
void free_sound(SdlSound& s) {
  SDL_free(s.samples);
  if (s.file.bytes != nullptr) {
    ov_clear(&s.vorbis);
    SDL_free(s.file.bytes);
  }
  SDL_FreeAudioStream(s.convert);
  s = {};
}

}  // namespace

int32_t sound_open() {
  if (SDL_AUDIO.open) return 1;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return -1;
  SDL_AUDIO.lock = SDL_CreateMutex();
  if (SDL_AUDIO.lock == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return -1;
  }
  SDL_AUDIO.output_frames = 0;
  // The exact format is asked for and kept (no changes allowed): SDL converts for the device
  // if it must, and the mixer can rely on 16-bit stereo at 44.1 kHz.
  SDL_AudioSpec want = {};
  want.freq = SOUND_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = SOUND_CHANNELS;
  want.samples = SOUND_BUFFER_FRAMES;
  want.callback = mixer_fill;
  SDL_AUDIO.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (SDL_AUDIO.device == 0) {
    SDL_DestroyMutex(SDL_AUDIO.lock);
    SDL_AUDIO.lock = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return -1;
  }
  SDL_PauseAudioDevice(SDL_AUDIO.device, 0);  // a device starts paused
  SDL_AUDIO.open = 1;
  return 1;
}

void sound_close() {
  if (!SDL_AUDIO.open) return;
  // The output closes first: once it returns, the audio thread has ended and the mixer has
  // counted every buffer it handed to the device, so the sounds can go without the lock.
  SDL_CloseAudioDevice(SDL_AUDIO.device);
  SDL_AUDIO.device = 0;
  for (int32_t slot = 0; slot < SOUND_SLOTS; ++slot) {
    if (!SDL_AUDIO.handles.in_use[slot]) continue;
    free_sound(SDL_AUDIO.sounds[slot]);
    sound_handle_free(SDL_AUDIO.handles, slot);
  }
  SDL_DestroyMutex(SDL_AUDIO.lock);
  SDL_AUDIO.lock = nullptr;
  SDL_AUDIO.open = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int32_t sound_load(const char* path, int32_t how) {
  if (!SDL_AUDIO.open || path == nullptr || path[0] == '\0') return SOUND_INVALID;
  int32_t slot = 0;
  const int32_t handle = sound_handle_take(SDL_AUDIO.handles, &slot);
  if (handle == SOUND_INVALID) return SOUND_INVALID;
  // The slot is not mixing, so the audio thread does not read it while it fills.
  SdlSound& s = SDL_AUDIO.sounds[slot];
  s = {};
  s.how = how == SOUND_STREAMED ? SOUND_STREAMED : SOUND_DECODED;
  s.volume = SOUND_VOLUME_MAX;
  const bool loaded = s.how == SOUND_STREAMED ? load_streamed(s, path) : load_decoded(s, path);
  if (!loaded || s.file_rate <= 0) {
    free_sound(s);
    sound_handle_free(SDL_AUDIO.handles, slot);
    return SOUND_INVALID;
  }
  return handle;
}

void sound_release(int32_t handle) {
  SdlSound* s = live(handle);
  if (s == nullptr) return;
  sound_stop(handle);
  free_sound(*s);
  sound_handle_free(SDL_AUDIO.handles, handle % SOUND_SLOTS);
}

void sound_set_volume(int32_t handle, int32_t volume) {
  SdlSound* s = live(handle);
  if (s == nullptr) return;
  SDL_LockMutex(SDL_AUDIO.lock);
  s->volume = sound_volume_clamp(volume);
  SDL_UnlockMutex(SDL_AUDIO.lock);
}

void sound_set_loop_start(int32_t handle, int32_t sample) {
  if (SdlSound* s = live(handle)) s->loop_start = sample;
}

void sound_play(int32_t handle, int32_t looping) {
  SdlSound* s = live(handle);
  if (s == nullptr) return;
  SDL_LockMutex(SDL_AUDIO.lock);
  mixer_start(*s, looping);  // a play still running starts over
  SDL_UnlockMutex(SDL_AUDIO.lock);
}

void sound_stop(int32_t handle) {
  SdlSound* s = live(handle);
  if (s == nullptr) return;
  SDL_LockMutex(SDL_AUDIO.lock);
  s->mixing = 0;
  SDL_UnlockMutex(SDL_AUDIO.lock);
}

int64_t sound_output_frames() {
  if (!SDL_AUDIO.open) return SDL_AUDIO.output_frames;  // the closed output's final count
  SDL_LockMutex(SDL_AUDIO.lock);
  const int64_t frames = SDL_AUDIO.output_frames;
  SDL_UnlockMutex(SDL_AUDIO.lock);
  return frames;
}
