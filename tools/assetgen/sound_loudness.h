// Loudness as listeners hear it (the broadcast meter: K-weighting, 400 ms blocks, gating)
// and the sample-level measures the sound checks use.
#pragma once

#include <cstdint>  // int32_t, int64_t

// Integrated loudness in LUFS of interleaved samples (1 or 2 channels) at `rate`: each
// channel K-weighted, mean squares over 400 ms blocks overlapping by 75 %, blocks below
// -70 LUFS dropped, then blocks more than 10 LU below the mean of the rest dropped.
// Returns -70 or lower for silence and for sounds shorter than one block.
double integrated_loudness(const float* samples, int64_t frames, int32_t channels, int32_t rate);
