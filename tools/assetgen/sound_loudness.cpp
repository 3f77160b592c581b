// The loudness meter: K-weighting filters built for any sample rate from their analogue
// prototypes, block energies, and the absolute and relative gates.
#include "sound_loudness.h"

#include <cmath>   // std::tan, std::pow, std::log10
#include <vector>  // std::vector

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr double SILENCE_LUFS = -70.0;

// One second-order section in transposed direct form; z1 and z2 carry state from sample to sample,
// so a Section must see one channel's samples in order. a[0] is set but never read.
struct Section {
  double b[3], a[3];
  double z1 = 0, z2 = 0;
  double run(double x) {
    const double y = b[0] * x + z1;
    z1 = b[1] * x - a[1] * y + z2;
    z2 = b[2] * x - a[2] * y;
    return y;
  }
};

// The high shelf (the head's effect) and the high-pass of the weighting, at `rate`.
void k_weighting(int32_t rate, Section& shelf, Section& high_pass) {
  double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
  // The shelf is designed through the bilinear transform with tan prewarping, so its response
  // holds at any rate, and every coefficient is divided by a0 so run needs no leading coefficient.
  double k = std::tan(PI * f0 / rate);
  const double vh = std::pow(10.0, gain_db / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q + k * k;
  shelf.b[0] = (vh + vb * k / q + k * k) / a0;
  shelf.b[1] = 2.0 * (k * k - vh) / a0;
  shelf.b[2] = (vh - vb * k / q + k * k) / a0;
  shelf.a[0] = 1.0;
  shelf.a[1] = 2.0 * (k * k - 1.0) / a0;
  shelf.a[2] = (1.0 - k / q + k * k) / a0;
  f0 = 38.13547087602444, q = 0.5003270373238773;
  k = std::tan(PI * f0 / rate);
  a0 = 1.0 + k / q + k * k;
  high_pass.b[0] = 1.0, high_pass.b[1] = -2.0, high_pass.b[2] = 1.0;
  high_pass.a[0] = 1.0;
  high_pass.a[1] = 2.0 * (k * k - 1.0) / a0;
  high_pass.a[2] = (1.0 - k / q + k * k) / a0;
}

// Zero energy maps to -1000 so a silent block never passes either gate.
double to_lufs(double energy) { return energy > 0 ? -0.691 + 10.0 * std::log10(energy) : -1000.0; }
}  // namespace

double integrated_loudness(const float* samples, int64_t frames, int32_t channels, int32_t rate) {
  // At 44100 Hz a block is 17640 frames and a hop 4410; frames past the last whole hop are never
  // measured.
  const int64_t block = rate * 4 / 10, hop = rate / 10;
  if (frames < block || channels < 1) return -1000.0;
  // Squared weighted samples summed over channels, then summed per 100 ms hop.
  const int64_t hops = frames / hop;
  std::vector<double> hop_energy(static_cast<size_t>(hops), 0.0);
  // Each channel gets freshly built filters, so no filter state leaks from one channel into the
  // next; channel energies are summed without weights.
  for (int32_t c = 0; c < channels; ++c) {
    Section shelf, high_pass;
    k_weighting(rate, shelf, high_pass);
    for (int64_t f = 0; f < hops * hop; ++f) {
      const double y = high_pass.run(shelf.run(samples[f * channels + c]));
      hop_energy[static_cast<size_t>(f / hop)] += y * y;
    }
  }
  std::vector<double> blocks;
  // Each block is four consecutive hops, so blocks start 100 ms apart: one second at 44100 Hz
  // gives 10 hops and 7 blocks.
  for (int64_t h = 0; h + 4 <= hops; ++h) {
    const double sum = hop_energy[h] + hop_energy[h + 1] + hop_energy[h + 2] + hop_energy[h + 3];
    blocks.push_back(sum / static_cast<double>(block));
  }
  double total = 0;
  int64_t count = 0;
  for (double e : blocks)
    if (to_lufs(e) > SILENCE_LUFS) total += e, ++count;
  if (count == 0) return -1000.0;
  // The relative threshold sits 10 LU under the loudness of the mean energy of the blocks that
  // passed the absolute gate, so a mean of -20 LUFS sets it at -30.
  const double relative_gate = to_lufs(total / static_cast<double>(count)) - 10.0;
  total = 0, count = 0;
  for (double e : blocks)
    if (to_lufs(e) > SILENCE_LUFS && to_lufs(e) > relative_gate) total += e, ++count;
  return count ? to_lufs(total / static_cast<double>(count)) : -1000.0;
}
