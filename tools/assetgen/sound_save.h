// Saving a finished sound into the game folder: level, fades and Ogg Vorbis, checked by
// decoding it again.
#pragma once

#include <cstdint>  // int32_t, int64_t

#include "sound_pcm.h"

// Peak limit every generated file keeps after encoding, in dBFS.
constexpr double SOUND_PEAK_LIMIT_DB = -1.0;

// How a sound is finished before it is written.
struct SoundFinish {
  double peak_db = 0;       // peak to normalise to; 0 = keep the level as it is
  double fade_in_ms = 5;    // fades at the start and (when the sound plays once) the end
  double fade_out_ms = 8;
  int64_t loop_start = -1;  // -1 plays once; otherwise the end flows into this frame
  float quality = 0.5f;     // Vorbis quality
};

// Finishes pcm and writes it to the game folder at `relative`. A looping sound keeps its end
// as it is, since the end must run on into the loop start. If encoding pushes the peak past
// the limit, the sound is lowered and encoded again. Returns 1 or -1.
int32_t save_sound(const char* relative, Pcm pcm, const SoundFinish& finish);
