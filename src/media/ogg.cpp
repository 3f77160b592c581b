// Ogg Vorbis through libvorbisfile: the header test the headless kit uses and the whole-file
// decoding behind decoded sounds. Samples come out 16-bit in the machine's byte order.
#include "media/ogg.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>   // FILE
#include <cstdlib>  // malloc, realloc, free
#include <cstring>  // memcpy

namespace {

// Bytes asked of the decoder per read; it returns at most one packet's worth anyway.
constexpr int32_t READ_BYTES = 16384;
constexpr int BIG_ENDIAN_OUTPUT = (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) ? 1 : 0;

}  // namespace

int32_t ogg_probe(const char* path) {
  if (path == nullptr || path[0] == '\0') return -1;
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return -1;
  OggVorbis_File vf;
  // ov_test reads the headers only; on success vf owns the file and ov_clear closes it.
  if (ov_test(file, &vf, nullptr, 0) != 0) {
    std::fclose(file);
    return -1;
  }
  ov_clear(&vf);
  return 1;
}

int32_t ogg_decode_file(const char* path, DecodedSound* out) {
  *out = {};
  if (path == nullptr || path[0] == '\0') return -1;
  OggVorbis_File vf;
  if (ov_fopen(path, &vf) != 0) return -1;
  const vorbis_info* info = ov_info(&vf, -1);
  if (info == nullptr || info->channels < 1) {
    ov_clear(&vf);
    return -1;
  }
  const int32_t channels = info->channels;
  const int64_t frame_bytes = 2 * static_cast<int64_t>(channels);
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  int64_t capacity = (total > 0 ? total : 4096) * frame_bytes;
  char* bytes = static_cast<char*>(std::malloc(static_cast<size_t>(capacity)));
  int64_t used = 0;
  bool failed = bytes == nullptr;
  char block[READ_BYTES];
  while (!failed) {
    int link = 0;
    const long n = ov_read(&vf, block, READ_BYTES, BIG_ENDIAN_OUTPUT, 2, 1, &link);
    if (n == 0) break;
    if (n == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    const vorbis_info* now = ov_info(&vf, link);
    if (n < 0 || now == nullptr || now->channels != channels) {
      failed = used == 0 || n >= 0;  // a damaged tail keeps what was decoded before it
      break;
    }
    if (used + n > capacity) {
      capacity = (used + n) * 2;
      char* grown = static_cast<char*>(std::realloc(bytes, static_cast<size_t>(capacity)));
      if (grown == nullptr) {
        failed = true;
        break;
      }
      bytes = grown;
    }
    std::memcpy(bytes + used, block, static_cast<size_t>(n));
    used += n;
  }
  const int32_t rate = static_cast<int32_t>(info->rate);
  ov_clear(&vf);
  if (failed || used == 0) {
    std::free(bytes);
    return -1;
  }
  out->samples = reinterpret_cast<int16_t*>(bytes);
  out->frames = used / frame_bytes;
  out->channels = channels;
  out->rate = rate;
  return 1;
}

void ogg_free(DecodedSound* sound) {
  std::free(sound->samples);
  *sound = {};
}
