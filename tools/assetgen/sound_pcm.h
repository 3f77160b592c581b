// Sound buffers and the signal processing every generated sound shares: fades, levels,
// filters, a small room reverb, a compressor, a noise source and the loop fold.
#pragma once

#include <cstdint>  // int32_t, int64_t, uint32_t
#include <vector>   // std::vector

// Every generated sound runs at this rate.
constexpr int32_t SOUND_RATE = 44100;

// Interleaved float samples, nominally -1..1.
struct Pcm {
  int32_t channels = 1;
  std::vector<float> samples;
  int64_t frames() const { return channels ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// A buffer of `frames` silent frames.
Pcm make_pcm(int32_t channels, int64_t frames);
inline int64_t seconds_to_frames(double seconds) { return static_cast<int64_t>(seconds * SOUND_RATE + 0.5); }
double db_to_gain(double db);
double midi_to_hz(double note);

// Largest absolute sample.
double peak_of(const Pcm& pcm);
void scale(Pcm& pcm, double gain);
// Scales so that the peak sits at `peak_db` dBFS (silence stays silence).
void normalise_peak(Pcm& pcm, double peak_db);
// Raised-cosine fades over the first `in_ms` and the last `out_ms` milliseconds.
void fade_ends(Pcm& pcm, double in_ms, double out_ms);
// Shortens to `frames` (or pads with silence).
void set_length(Pcm& pcm, int64_t frames);
// Downmixes or duplicates channels to `channels` (1 or 2).
Pcm with_channels(const Pcm& pcm, int32_t channels);

// A looping sound is rendered as one continuous performance: the part before the loop,
// then the loop body twice. The file keeps the lead-in and the *second* body, which carries
// the ringing of the first one, so when playback jumps from the end back to the loop start
// the sound already holds the tails a real repeat would have. Returns the folded buffer.
Pcm fold_loop(const Pcm& rendered, int64_t lead_frames, int64_t body_frames);

// A second-order filter section (the usual audio cookbook designs).
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1[2] = {0, 0}, z2[2] = {0, 0};  // state per channel
  float run(float x, int32_t channel);
};
enum class FilterKind { LOWPASS, HIGHPASS, BANDPASS, PEAK, LOW_SHELF, HIGH_SHELF };
Biquad make_filter(FilterKind kind, double hz, double q, double gain_db = 0);
// Runs the filter over the whole buffer in place.
void apply_filter(Pcm& pcm, Biquad filter);

// A small, smooth room: parallel damped combs into series all-passes per channel, mixed in
// at `wet` (0..1). `size` 0..1 scales the delays and the decay.
void add_room(Pcm& pcm, double size, double damping, double wet);
// Feed-forward compressor on the louder channel's envelope.
void compress(Pcm& pcm, double threshold_db, double ratio, double attack_ms, double release_ms);
// Gentle saturation that adds warmth and brightness; `drive` 0..1.
void saturate(Pcm& pcm, double drive);

// A small deterministic noise source (xorshift), uniform -1..1.
struct Noise {
  uint32_t state = 0x9E3779B9u;
  float next();
};
