// Ogg Vorbis in and out for the generated sounds: a deterministic encoder (fixed stream
// serial, our own loop tag) and a whole-file decoder used to check what was written.
#pragma once

#include <cstdint>  // int32_t, int64_t

#include "sound_pcm.h"

// Writes pcm as Ogg Vorbis at `quality` (-0.1..1) to path, through a temporary file in the
// same folder. A loop_start of 0 or more is recorded as the comment LOOPSTART=n (samples).
// Returns 1, or -1 with a message on stderr.
int32_t write_ogg(const char* path, const Pcm& pcm, float quality, int64_t loop_start);
// Reads a whole Ogg Vorbis file. `loop_start` (may be null) gets its LOOPSTART comment or -1;
// `rate` (may be null) its sample rate. Returns 1, or -1 when the file can't be decoded.
int32_t read_ogg(const char* path, Pcm& pcm, int64_t* loop_start, int32_t* rate);
