// Writes generated sounds: fades, peak level, encoding, and a decode of the written file to
// hold the peak limit (the encoder can overshoot a peak by a fraction of a decibel).
#include "sound_save.h"

#include <cstdio>  // fprintf

#include "assetgen.h"
#include "sound_ogg.h"

int32_t save_sound(const char* relative, Pcm pcm, const SoundFinish& finish) {
  char path[ASSET_PATH_BYTES];
  if (asset_path(relative, path) != 1) return -1;
  fade_ends(pcm, finish.fade_in_ms, finish.loop_start >= 0 ? 0 : finish.fade_out_ms);
  if (finish.peak_db < 0) normalise_peak(pcm, finish.peak_db);
  for (int32_t attempt = 0; attempt < 4; ++attempt) {
    if (write_ogg(path, pcm, finish.quality, finish.loop_start) != 1) return -1;
    Pcm decoded;
    if (read_ogg(path, decoded, nullptr, nullptr) != 1) return -1;
    const double peak = peak_of(decoded);
    const double limit = db_to_gain(SOUND_PEAK_LIMIT_DB - 0.1);
    if (peak <= limit) return 1;
    scale(pcm, limit / peak * 0.98);
  }
  std::fprintf(stderr, "assetgen: %s stays above the peak limit\n", relative);
  return -1;
}
