// The SDL backend's sound: the output opened through SDL_mixer, Ogg Vorbis files decoded into
// the output's format or held compressed, one-shot plays on SDL_mixer's channels, and
// looping or streamed plays handed to the loop mixer (sdl_loop_mixer.cpp).
#include <climits>  // INT_MAX

#include "media/ogg.h"
#include "media/sdl/sdl_sound.h"

SdlAudio SDL_AUDIO = {};

namespace {

// Mixer channels for one-shot plays: more than the game's effects and voices together.
constexpr int32_t MIXER_CHANNELS = 64;

SdlSound* live(int32_t handle) {
  const int32_t slot = sound_handle_slot(SDL_AUDIO.handles, handle);
  return slot < 0 ? nullptr : &SDL_AUDIO.sounds[slot];
}

// The mixer's chunk volume (0..128) for a kit volume (0..255), rounded up so that only 0 is
// silent.
int mixer_volume(int32_t volume) { return (volume * MIX_MAX_VOLUME + SOUND_VOLUME_MAX - 1) / SOUND_VOLUME_MAX; }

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
      s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.samples), static_cast<Uint32>(out_bytes));
      done = s.chunk != nullptr;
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
  if (s.chunk != nullptr) Mix_FreeChunk(s.chunk);  // halts any channel still playing it
  SDL_free(s.samples);
  if (s.file.bytes != nullptr) {
    ov_clear(&s.vorbis);
    SDL_free(s.file.bytes);
  }
  SDL_FreeAudioStream(s.convert);
  s = {};
}

// Ends a one-shot play of this sound if its channel is still playing it.
void halt_channel(const SdlSound& s) {
  if (s.chunk != nullptr && s.channel >= 0 && Mix_Playing(s.channel) && Mix_GetChunk(s.channel) == s.chunk) {
    Mix_HaltChannel(s.channel);
  }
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
  // The hook is in place before the output starts, so the audio clock counts every buffer.
  SDL_AUDIO.output_frames = 0;
  Mix_HookMusic(loop_mixer_hook, nullptr);
  // The exact format is asked for and kept (no changes allowed): SDL converts for the device
  // if it must, and the loop mixer can rely on 16-bit stereo at 44.1 kHz.
  if (Mix_OpenAudioDevice(SOUND_RATE, AUDIO_S16SYS, SOUND_CHANNELS, SOUND_BUFFER_FRAMES, nullptr, 0) != 0) {
    Mix_HookMusic(nullptr, nullptr);
    SDL_DestroyMutex(SDL_AUDIO.lock);
    SDL_AUDIO.lock = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return -1;
  }
  Mix_AllocateChannels(MIXER_CHANNELS);
  Mix_Volume(-1, MIX_MAX_VOLUME);  // each sound's volume is its chunk's
  SDL_AUDIO.open = 1;
  return 1;
}

void sound_close() {
  if (!SDL_AUDIO.open) return;
  // The output closes first: once it returns, the audio thread has ended and the hook has
  // counted every buffer it handed to the device, so the sounds can go without the lock.
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_HookMusic(nullptr, nullptr);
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
  s.channel = -1;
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
  if (s->chunk != nullptr) Mix_VolumeChunk(s->chunk, mixer_volume(s->volume));
}

void sound_set_loop_start(int32_t handle, int32_t sample) {
  if (SdlSound* s = live(handle)) s->loop_start = sample;
}

void sound_play(int32_t handle, int32_t looping) {
  SdlSound* s = live(handle);
  if (s == nullptr) return;
  halt_channel(*s);
  SDL_LockMutex(SDL_AUDIO.lock);
  s->mixing = 0;
  if (s->how == SOUND_STREAMED || looping) loop_mixer_start(*s, looping);
  SDL_UnlockMutex(SDL_AUDIO.lock);
  if (s->how == SOUND_DECODED && !looping) s->channel = Mix_PlayChannel(-1, s->chunk, 0);
}

void sound_stop(int32_t handle) {
  SdlSound* s = live(handle);
  if (s == nullptr) return;
  halt_channel(*s);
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
