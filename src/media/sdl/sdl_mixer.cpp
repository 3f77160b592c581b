// The mixer on the audio thread: every play (effects, voices, streamed music decoded as it
// plays) added into the output's buffer, a looping one joined from its end to its loop start
// to the sample.
#include <climits>  // INT16_MIN, INT16_MAX
#include <cstring>  // memcpy, memset

#include "media/sdl/sdl_sound.h"

namespace {

constexpr int BIG_ENDIAN_OUTPUT = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
constexpr int32_t FRAME_BYTES = 2 * SOUND_CHANNELS;
// Frames a streamed sound is read in per step, and bytes asked of the decoder per read.
constexpr int32_t SCRATCH_FRAMES = 1024;
constexpr int32_t DECODE_BYTES = 4096;
// Seeks to the loop start in a row that may give no sample before the sound counts as empty.
constexpr int32_t EMPTY_LOOPS_MAX = 2;

// Adds count samples scaled by volume (0..255) into out, saturating.
void add_scaled(int16_t* out, const int16_t* in, int64_t count, int32_t volume) {
  for (int64_t i = 0; i < count; ++i) {
    int32_t sum = out[i] + in[i] * volume / SOUND_VOLUME_MAX;
    out[i] = static_cast<int16_t>(sum < INT16_MIN ? INT16_MIN : (sum > INT16_MAX ? INT16_MAX : sum));
  }
}

void mix_decoded(SdlSound& s, int16_t* out, int32_t frames) {
  int32_t done = 0;
  while (done < frames) {
    if (s.position >= s.frames) {
      if (!s.looping || s.frames == 0) {
        s.mixing = 0;
        return;
      }
      s.position = s.loop_frame;
    }
    const int64_t left = s.frames - s.position;
    const int32_t n = left < frames - done ? static_cast<int32_t>(left) : frames - done;
    add_scaled(out + static_cast<int64_t>(done) * SOUND_CHANNELS, s.samples + s.position * SOUND_CHANNELS,
               static_cast<int64_t>(n) * SOUND_CHANNELS, s.volume);
    s.position += n;
    done += n;
  }
}

// Reads up to frames output frames of a streamed sound, decoding and converting as needed and
// seeking back to the loop start at the end. Returns the frames read; fewer means it ended.
int32_t read_stream(SdlSound& s, int16_t* out, int32_t frames) {
  int32_t got = 0;
  int32_t empty_loops = 0;
  char block[DECODE_BYTES];
  while (got < frames) {
    const int bytes = SDL_AudioStreamGet(s.convert, out + static_cast<int64_t>(got) * SOUND_CHANNELS,
                                         (frames - got) * FRAME_BYTES);
    if (bytes > 0) {
      got += bytes / FRAME_BYTES;
      continue;
    }
    if (bytes < 0 || s.input_ended) break;
    int link = 0;
    const long n = ov_read(&s.vorbis, block, DECODE_BYTES, BIG_ENDIAN_OUTPUT, 2, 1, &link);
    if (n > 0) {
      if (SDL_AudioStreamPut(s.convert, block, static_cast<int>(n)) < 0) break;
      empty_loops = 0;
    } else if (n == OV_HOLE) {
      continue;  // a gap in the data: decoding goes on after it
    } else if (n == 0 && s.looping && empty_loops < EMPTY_LOOPS_MAX) {
      ++empty_loops;
      if (ov_pcm_seek(&s.vorbis, s.loop_frame) != 0) break;
    } else {
      // The end of a sound played once (or a damaged one): let the converter give out its tail.
      s.input_ended = 1;
      SDL_AudioStreamFlush(s.convert);
    }
  }
  return got;
}

void mix_streamed(SdlSound& s, int16_t* out, int32_t frames) {
  static int16_t scratch[SCRATCH_FRAMES * SOUND_CHANNELS];  // the audio thread's alone
  int32_t done = 0;
  while (done < frames) {
    const int32_t want = frames - done < SCRATCH_FRAMES ? frames - done : SCRATCH_FRAMES;
    const int32_t got = read_stream(s, scratch, want);
    add_scaled(out + static_cast<int64_t>(done) * SOUND_CHANNELS, scratch, static_cast<int64_t>(got) * SOUND_CHANNELS,
               s.volume);
    done += got;
    if (got < want) {
      s.mixing = 0;
      return;
    }
  }
}

// --- the compressed file in memory, for the decoder -----------------------------------------

size_t memory_read(void* into, size_t size, size_t count, void* source) {
  MemoryFile& f = *static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  const size_t left = f.size - f.position;
  const size_t items = count < left / size ? count : left / size;
  std::memcpy(into, f.bytes + f.position, items * size);
  f.position += items * size;
  return items;
}

int memory_seek(void* source, ogg_int64_t offset, int whence) {
  MemoryFile& f = *static_cast<MemoryFile*>(source);
  const ogg_int64_t base = whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? static_cast<ogg_int64_t>(f.position)
                                                                         : static_cast<ogg_int64_t>(f.size));
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(f.size)) return -1;
  f.position = static_cast<size_t>(to);
  return 0;
}

long memory_tell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->position); }

}  // namespace

void mixer_fill(void*, Uint8* stream, int bytes) {
  std::memset(stream, 0, static_cast<size_t>(bytes));  // 16-bit silence
  int16_t* out = reinterpret_cast<int16_t*>(stream);
  const int32_t frames = bytes / FRAME_BYTES;
  SDL_LockMutex(SDL_AUDIO.lock);
  for (int32_t slot = 0; slot < SOUND_SLOTS; ++slot) {
    SdlSound& s = SDL_AUDIO.sounds[slot];
    if (!s.mixing) continue;
    if (s.how == SOUND_STREAMED) {
      mix_streamed(s, out, frames);
    } else {
      mix_decoded(s, out, frames);
    }
  }
  SDL_AUDIO.output_frames += frames;
  SDL_UnlockMutex(SDL_AUDIO.lock);
}

void mixer_start(SdlSound& s, int32_t looping) {
  s.mixing = 0;  // until the play is set up; a sound that cannot rewind stays silent
  s.looping = looping ? 1 : 0;
  s.input_ended = 0;
  // A loop start before the beginning or at or past the end loops the whole sound.
  const bool whole = s.loop_start < 0;
  if (s.how == SOUND_STREAMED) {
    if (ov_pcm_seek(&s.vorbis, 0) != 0) return;
    SDL_AudioStreamClear(s.convert);
    s.loop_frame = whole || s.loop_start >= s.file_frames ? 0 : s.loop_start;
  } else {
    s.position = 0;
    const int64_t frame = static_cast<int64_t>(s.loop_start) * SOUND_RATE / s.file_rate;
    s.loop_frame = whole || frame >= s.frames ? 0 : frame;
  }
  s.mixing = 1;
}

int memory_vorbis_open(MemoryFile& file, OggVorbis_File& vorbis) {
  const ov_callbacks callbacks = {memory_read, memory_seek, nullptr, memory_tell};
  file.position = 0;
  return ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks);
}
