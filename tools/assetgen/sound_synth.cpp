// Oscillators (sine, triangle, and square and saw with band-limited edges), FM, a
// state-variable low-pass with a swept cutoff, envelopes and a feedback echo.
#include "sound_synth.h"

#include <cmath>  // std::sin, std::exp, std::pow, std::tan, std::fmod

namespace {
constexpr double PI = 3.14159265358979323846;

// Smooths a waveform's jump at phase 0 (phase and step in cycles).
double blep(double phase, double step) {
  // A polynomial correction one step either side of the wrap: just past phase 0 it is -(1-t)^2,
  // just before 1 it is (t+1)^2, and 0 everywhere else.
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double oscillator(Wave wave, double phase, double step, Noise& noise) {
  switch (wave) {
    case Wave::SINE: return std::sin(2 * PI * phase);
    case Wave::TRIANGLE: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    // The raw saw jumps from +1 to -1 at the wrap; subtracting blep pulls both sides toward 0, so
    // the jump is spread over two samples and aliases far less.
    case Wave::SAW: return 2 * phase - 1 - blep(phase, step);
    case Wave::SQUARE: {
      double v = phase < 0.5 ? 1.0 : -1.0;
      // The square rises at phase 0 and falls at 0.5, so the correction is added at the first edge
      // and subtracted at the second, found by shifting the phase half a cycle.
      v += blep(phase, step);
      v -= blep(std::fmod(phase + 0.5, 1.0), step);
      return v;
    }
    case Wave::NOISE: return noise.next();
  }
  return 0;
}
}  // namespace

void add_tone(Pcm& pcm, const Tone& tone) {
  const int64_t start = seconds_to_frames(tone.at);
  const int64_t frames = seconds_to_frames(tone.length);
  if (pcm.frames() < start + frames) set_length(pcm, start + frames);
  Noise noise;
  // Seeding the noise from the frequency makes tones of the same pitch repeat the same noise, so
  // every run gives the same samples.
  noise.state ^= static_cast<uint32_t>(tone.hz * 1000);
  double phase[2] = {0, 0}, mod_phase = 0;
  double low = 0, band = 0;  // filter state (the two integrators)
  // Pitch glides exponentially over the tone: hz 440 to hz_end 880 is about 622 Hz halfway
  // through.
  const double glide = tone.hz_end > 0 ? std::log(tone.hz_end / tone.hz) : 0;
  const double cut_glide = tone.cutoff > 0 && tone.cutoff_end > 0 ? std::log(tone.cutoff_end / tone.cutoff) : 0;
  const int64_t attack = seconds_to_frames(tone.attack);
  const int64_t release = seconds_to_frames(tone.release);
  const int32_t voices = tone.detune_cents != 0 ? 2 : 1;
  for (int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / SOUND_RATE;
    const double progress = static_cast<double>(i) / static_cast<double>(frames);
    double hz = tone.hz * std::exp(glide * progress);
    if (tone.vibrato_hz > 0) hz *= std::pow(2.0, tone.vibrato_semitones / 12 * std::sin(2 * PI * tone.vibrato_hz * t));
    double mod = 0;
    if (tone.fm_index > 0) {
      // Phase modulation: the index decays with time constant fm_decay when one is set, and mod,
      // in radians, is turned into cycles when added to the phase below.
      const double index = tone.fm_decay > 0 ? tone.fm_index * std::exp(-t / tone.fm_decay) : tone.fm_index;
      mod = index * std::sin(2 * PI * mod_phase);
      mod_phase = std::fmod(mod_phase + hz * tone.fm_ratio / SOUND_RATE, 1.0);
    }
    double value = 0;
    for (int32_t v = 0; v < voices; ++v) {
      const double voice_hz = v == 0 ? hz : hz * std::pow(2.0, tone.detune_cents / 1200);
      const double step = voice_hz / SOUND_RATE;
      // The added 4.0 keeps the fmod argument positive while mod stays above -8π, since fmod keeps
      // the sign of a negative argument and the oscillators expect 0..1.
      double p = std::fmod(phase[v] + mod / (2 * PI) + 4.0, 1.0);
      value += oscillator(tone.wave, p, step, noise) / voices;
      phase[v] = std::fmod(phase[v] + step, 1.0);
    }
    if (tone.cutoff > 0) {
      const double fc = tone.cutoff * std::exp(cut_glide * progress);
      // Trapezoidal state-variable low-pass: the cutoff is clamped under 0.45 of the rate so tan
      // stays finite, and k is the inverse of resonance, so higher resonance means less damping.
      const double g = std::tan(PI * std::fmin(fc, SOUND_RATE * 0.45) / SOUND_RATE);
      const double k = 1.0 / tone.resonance;
      const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
      const double v3 = value - low;
      const double v1 = a1 * band + a2 * v3;
      const double v2 = low + a2 * band + a3 * v3;
      band = 2 * v1 - band;
      low = 2 * v2 - low;
      value = v2;
    }
    // Linear attack, exponential decay counted from the end of the attack, then a raised-cosine
    // release that reaches 0 on the last frame; a zero attack or release simply skips its branch.
    double envelope = i < attack ? static_cast<double>(i) / attack : 1.0;
    if (tone.decay > 0 && i >= attack) envelope *= std::exp(-(t - tone.attack) / tone.decay);
    const int64_t left = frames - 1 - i;
    if (left < release) envelope *= 0.5 - 0.5 * std::cos(PI * static_cast<double>(left) / release);
    const float sample = static_cast<float>(value * envelope * tone.level);
    // The tone is added into every channel, so several calls stack into one mix.
    for (int32_t c = 0; c < pcm.channels; ++c) pcm.samples[(start + i) * pcm.channels + c] += sample;
  }
}

void add_echo(Pcm& pcm, double delay, double feedback, double mix, double tail) {
  const int64_t d = seconds_to_frames(delay);
  // The buffer grows by tail first so repeats past the old end have room.
  set_length(pcm, pcm.frames() + seconds_to_frames(tail));
  Pcm wet = make_pcm(pcm.channels, pcm.frames());
  // wet reads only dry samples and earlier wet ones, so with delay 0.25 s (11025 frames) and
  // feedback 0.5 a dry sample returns at 11025 frames with gain 1 and at 22050 with 0.5, all
  // before mix.
  for (int64_t f = d; f < pcm.frames(); ++f)
    for (int32_t c = 0; c < pcm.channels; ++c) {
      const int64_t k = f * pcm.channels + c, back = (f - d) * pcm.channels + c;
      wet.samples[k] = static_cast<float>(pcm.samples[back] + wet.samples[back] * feedback);
    }
  for (size_t k = 0; k < pcm.samples.size(); ++k) pcm.samples[k] += static_cast<float>(wet.samples[k] * mix);
}
