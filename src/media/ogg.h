// Ogg Vorbis files for the kit's sound backends and tools: telling whether a file is one,
// and decoding one whole into 16-bit samples.
#pragma once

#include <cstdint>  // int16_t, int32_t, int64_t

// A whole sound as 16-bit samples, interleaved by channel, at the file's own rate.
struct DecodedSound {
  int16_t* samples;  // frames × channels values, from malloc; ogg_free releases them
  int64_t frames;
  int32_t channels;
  int32_t rate;
};

// 1 when path opens as an Ogg Vorbis file (headers only, nothing decoded), else -1.
int32_t ogg_probe(const char* path);
// Decodes a file whole. Returns 1, or -1 (out zeroed, nothing to free) when the file is
// missing, not Ogg Vorbis, damaged before its first sample, or changes its channel count.
int32_t ogg_decode_file(const char* path, DecodedSound* out);
// Frees decoded samples and zeroes the record.
void ogg_free(DecodedSound* sound);
