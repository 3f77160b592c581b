// Signal processing shared by the generated effects, voices and music: levels, fades,
// the loop fold, cookbook filters, the room reverb, the compressor and the noise source.
#include "sound_pcm.h"

#include <algorithm>  // std::max, std::min
#include <cmath>      // std::pow, std::sin, std::cos, std::fabs, std::tanh

namespace {
constexpr double PI = 3.14159265358979323846;
}

// A negative frame count gives an empty buffer.
Pcm make_pcm(int32_t channels, int64_t frames) {
  Pcm pcm;
  pcm.channels = channels;
  pcm.samples.assign(static_cast<size_t>(std::max<int64_t>(frames, 0) * channels), 0.0f);
  return pcm;
}

// -6 dB gives about 0.501 and 0 dB gives 1.
double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }

// Note 69 is 440 Hz and each semitone multiplies by 2^(1/12), so note 60 gives about 261.6 Hz.
double midi_to_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// An empty buffer gives 0.
double peak_of(const Pcm& pcm) {
  double peak = 0;
  for (float s : pcm.samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

void scale(Pcm& pcm, double gain) {
  for (float& s : pcm.samples) s = static_cast<float>(s * gain);
}

void normalise_peak(Pcm& pcm, double peak_db) {
  const double peak = peak_of(pcm);
  // With peak_db -1 and a peak of 0.5 the gain is 0.891 / 0.5, about 1.78.
  if (peak > 0) scale(pcm, db_to_gain(peak_db) / peak);
}

void fade_ends(Pcm& pcm, double in_ms, double out_ms) {
  const int64_t frames = pcm.frames();
  // Both fade lengths clamp to the buffer; 5 ms rounds to 221 frames. When the fades overlap, the
  // shared frames get both gains.
  const int64_t in = std::min<int64_t>(frames, seconds_to_frames(in_ms / 1000.0));
  const int64_t out = std::min<int64_t>(frames, seconds_to_frames(out_ms / 1000.0));
  for (int64_t i = 0; i < in; ++i) {
    // The first frame gets gain 0, and the gain nears 1 at the end of the fade.
    const double g = 0.5 - 0.5 * std::cos(PI * static_cast<double>(i) / static_cast<double>(in));
    for (int32_t c = 0; c < pcm.channels; ++c) pcm.samples[i * pcm.channels + c] *= static_cast<float>(g);
  }
  for (int64_t i = 0; i < out; ++i) {
    // The last frame lands on exactly zero.
    const double g = 0.5 - 0.5 * std::cos(PI * static_cast<double>(i) / static_cast<double>(out));
    const int64_t f = frames - 1 - i;
    for (int32_t c = 0; c < pcm.channels; ++c) pcm.samples[f * pcm.channels + c] *= static_cast<float>(g);
  }
}

// Truncates at the end or appends silent frames there.
void set_length(Pcm& pcm, int64_t frames) { pcm.samples.resize(static_cast<size_t>(frames * pcm.channels), 0.0f); }

Pcm with_channels(const Pcm& pcm, int32_t channels) {
  if (pcm.channels == channels) return pcm;
  Pcm out = make_pcm(channels, pcm.frames());
  for (int64_t f = 0; f < pcm.frames(); ++f) {
    if (channels == 1) {
      double sum = 0;
      for (int32_t c = 0; c < pcm.channels; ++c) sum += pcm.samples[f * pcm.channels + c];
      // The downmix averages the channels, so two equal channels keep their level.
      out.samples[f] = static_cast<float>(sum / pcm.channels);
    } else {
      // Going up, every output channel copies the source's first channel.
      for (int32_t c = 0; c < channels; ++c) out.samples[f * channels + c] = pcm.samples[f * pcm.channels];
    }
  }
  return out;
}

Pcm fold_loop(const Pcm& rendered, int64_t lead_frames, int64_t body_frames) {
  Pcm out = make_pcm(rendered.channels, lead_frames + body_frames);
  const int32_t ch = rendered.channels;
  const int64_t have = rendered.frames();
  for (int64_t f = 0; f < lead_frames + body_frames; ++f) {
    // Frames of the lead-in copy straight across; later ones skip the first body. With lead 100
    // and body 1000, output frame 100 reads rendered frame 1100.
    const int64_t from = f < lead_frames ? f : f + body_frames;
    // A render shorter than lead plus two bodies leaves the rest of the output silent.
    if (from >= have) break;
    for (int32_t c = 0; c < ch; ++c) out.samples[f * ch + c] = rendered.samples[from * ch + c];
  }
  return out;
}

float Biquad::run(float x, int32_t channel) {
  // Transposed direct form II with z1 and z2 kept per channel index, so one Biquad filters
  // interleaved channels independently.
  const double y = b0 * x + z1[channel];
  z1[channel] = b1 * x - a1 * y + z2[channel];
  z2[channel] = b2 * x - a2 * y;
  return static_cast<float>(y);
}

Biquad make_filter(FilterKind kind, double hz, double q, double gain_db) {
  // w is the design frequency in radians per sample, clamped to 0.49 of the rate (21609 Hz) to
  // stay under Nyquist; alpha sets the bandwidth from q, and a is the square root of the linear
  // gain, read only by PEAK and the two shelves.
  const double w = 2 * PI * std::min(hz, SOUND_RATE * 0.49) / SOUND_RATE;
  const double cw = std::cos(w), sw = std::sin(w);
  const double alpha = sw / (2 * q);
  const double a = std::pow(10.0, gain_db / 40.0);
  double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (kind) {
    case FilterKind::LOWPASS:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case FilterKind::HIGHPASS:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case FilterKind::BANDPASS:
      b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case FilterKind::PEAK:
      b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a, a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
      break;
    case FilterKind::LOW_SHELF: {
      const double s = 2 * std::sqrt(a) * alpha;
      b0 = a * ((a + 1) - (a - 1) * cw + s), b1 = 2 * a * ((a - 1) - (a + 1) * cw), b2 = a * ((a + 1) - (a - 1) * cw - s);
      a0 = (a + 1) + (a - 1) * cw + s, a1 = -2 * ((a - 1) + (a + 1) * cw), a2 = (a + 1) + (a - 1) * cw - s;
      break;
    }
    case FilterKind::HIGH_SHELF: {
      const double s = 2 * std::sqrt(a) * alpha;
      b0 = a * ((a + 1) + (a - 1) * cw + s), b1 = -2 * a * ((a - 1) + (a + 1) * cw), b2 = a * ((a + 1) + (a - 1) * cw - s);
      a0 = (a + 1) - (a - 1) * cw + s, a1 = 2 * ((a - 1) - (a + 1) * cw), a2 = (a + 1) - (a - 1) * cw - s;
      break;
    }
  }
  Biquad f;
  // Every coefficient is divided by a0, so run works with a leading denominator of 1.
  f.b0 = b0 / a0, f.b1 = b1 / a0, f.b2 = b2 / a0, f.a1 = a1 / a0, f.a2 = a2 / a0;
  return f;
}

// The filter comes by value, so its state starts from whatever the caller's Biquad holds and the
// caller's copy is left unchanged.
void apply_filter(Pcm& pcm, Biquad filter) {
  for (int64_t f = 0; f < pcm.frames(); ++f)
    for (int32_t c = 0; c < pcm.channels; ++c) {
      float& s = pcm.samples[f * pcm.channels + c];
      s = filter.run(s, c);
    }
}

namespace {
// One damped feedback comb of the room.
struct Comb {
  std::vector<float> line;
  size_t at = 0;
  float low = 0;
  // Returns the sample delayed by the line length, smooths it with a one-pole low-pass (more
  // damping gives a darker tail) and feeds that back in at feedback.
  float run(float x, float feedback, float damping) {
    const float out = line[at];
    low = out * (1 - damping) + low * damping;
    line[at] = x + low * feedback;
    at = (at + 1) % line.size();
    return out;
  }
};
struct AllPass {
  std::vector<float> line;
  size_t at = 0;
  // Feedback is fixed at 0.5; the output is the delayed value minus the input.
  float run(float x) {
    const float held = line[at];
    const float out = held - x;
    line[at] = x + held * 0.5f;
    at = (at + 1) % line.size();
    return out;
  }
};
}  // namespace

void add_room(Pcm& pcm, double size, double damping, double wet) {
  // Mutually prime delays (in samples at 44.1 kHz); the right channel is spread a little.
  static const int32_t COMBS[4] = {1116, 1277, 1422, 1557};
  static const int32_t PASSES[2] = {556, 341};
  // size 0..1 maps length to 0.35..1.0 and feedback to 0.70..0.96; at size 0.55 the first comb is
  // 789 samples long and feedback is about 0.843.
  const double length = 0.35 + 0.65 * size;
  const float feedback = static_cast<float>(0.70 + 0.26 * size);
  const int64_t frames = pcm.frames();
  for (int32_t c = 0; c < pcm.channels; ++c) {
    Comb combs[4];
    AllPass passes[2];
    // Each channel gets fresh lines, 23 samples longer per channel index, so left and right tails
    // decorrelate.
    for (int32_t i = 0; i < 4; ++i) combs[i].line.assign(static_cast<size_t>(COMBS[i] * length) + 23 * c, 0.0f);
    for (int32_t i = 0; i < 2; ++i) passes[i].line.assign(static_cast<size_t>(PASSES[i]) + 23 * c, 0.0f);
    for (int64_t f = 0; f < frames; ++f) {
      float& s = pcm.samples[f * pcm.channels + c];
      // The input is scaled down by 0.015 because four combs with feedback near 1 add a great deal
      // of gain.
      const float in = s * 0.015f;
      float sum = 0;
      for (Comb& comb : combs) sum += comb.run(in, feedback, static_cast<float>(damping));
      for (AllPass& pass : passes) sum = pass.run(sum);
      // At wet 1 the dry part drops only to half, while the reverb is added at the full wet
      // amount.
      s = static_cast<float>(s * (1 - wet * 0.5) + sum * wet);
    }
  }
}

void compress(Pcm& pcm, double threshold_db, double ratio, double attack_ms, double release_ms) {
  // One-pole smoothing coefficients: the envelope covers about 63 % of a step in attack_ms or
  // release_ms, and attack is chosen whenever the level rises above the envelope.
  const double attack = std::exp(-1.0 / (attack_ms * 0.001 * SOUND_RATE));
  const double release = std::exp(-1.0 / (release_ms * 0.001 * SOUND_RATE));
  double envelope = 0;
  for (int64_t f = 0; f < pcm.frames(); ++f) {
    double level = 0;
    for (int32_t c = 0; c < pcm.channels; ++c)
      level = std::max(level, static_cast<double>(std::fabs(pcm.samples[f * pcm.channels + c])));
    envelope = level > envelope ? attack * envelope + (1 - attack) * level : release * envelope + (1 - release) * level;
    const double env_db = 20 * std::log10(std::max(envelope, 1e-9));
    const double over = env_db - threshold_db;
    // Only the excess over the threshold is reduced: at threshold -12, ratio 4 and an envelope of
    // -6 dBFS, over is 6 and the gain is -4.5 dB.
    const double gain = over > 0 ? db_to_gain(-over * (1 - 1 / ratio)) : 1.0;
    // Every channel gets the same gain, so the stereo image does not shift.
    for (int32_t c = 0; c < pcm.channels; ++c) pcm.samples[f * pcm.channels + c] *= static_cast<float>(gain);
  }
}

void saturate(Pcm& pcm, double drive) {
  const double k = 1 + drive * 4;
  // norm keeps a full-scale sample at exactly 1; drive 0 leaves the sound unchanged and drive 1
  // gives the pure tanh curve with k at 5.
  const double norm = 1 / std::tanh(k);
  for (float& s : pcm.samples) s = static_cast<float>(s * (1 - drive) + std::tanh(k * s) * norm * drive);
}

float Noise::next() {
  // From a nonzero state these xorshift steps never reach zero; dividing by 2^31 and subtracting 1
  // maps the 32-bit state into -1 up to just under 1.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(static_cast<double>(state) / 2147483648.0 - 1.0);
}
