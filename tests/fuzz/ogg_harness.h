// One fuzz input as a sound file: probed the way the headless kit tells an Ogg Vorbis file,
// and decoded whole the way every decoded sound (effects and voices) is loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "media/ogg.h"

namespace ogg_fuzz {

// Where the sum of a decoded sound's samples goes, so that reading them is never optimised away.
inline volatile int64_t sample_sink = 0;

// What a decoded sound must look like, or "" when it does: a refused file leaves the record
// zeroed, a decoded one holds at least one frame of a channel count and rate Vorbis allows.
inline std::string fault_in(int32_t result, const DecodedSound& sound) {
  if (result < 0) {
    if (sound.samples != nullptr || sound.frames != 0 || sound.channels != 0 || sound.rate != 0) return "refused but not zeroed";
    return "";
  }
  if (result != 1) return "result " + std::to_string(result);
  if (sound.samples == nullptr || sound.frames < 1) return "decoded without samples";
  if (sound.channels < 1 || sound.channels > 255) return "channels " + std::to_string(sound.channels);
  if (sound.rate < 1) return "rate " + std::to_string(sound.rate);
  return "";
}

// Writes the input to path, probes and decodes it, touches every sample (so a short buffer
// shows under the sanitizers) and frees it. Returns fault_in's verdict.
inline std::string run_once(const uint8_t* data, size_t size, const char* path) {
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return "cannot write " + std::string(path);
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  ogg_probe(path);
  DecodedSound sound;
  const int32_t result = ogg_decode_file(path, &sound);
  std::string fault = fault_in(result, sound);
  if (result == 1 && fault.empty()) {
    int64_t sum = 0;
    for (int64_t i = 0; i < sound.frames * sound.channels; ++i) sum += sound.samples[i];
    sample_sink = sum;
  }
  ogg_free(&sound);
  if (sound.samples != nullptr || sound.frames != 0) fault = "not zeroed after free";
  return fault;
}

}  // namespace ogg_fuzz
