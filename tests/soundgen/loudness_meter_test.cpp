// The loudness meter the music is levelled with: the reference tones of the broadcast
// loudness standard, and both gates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound_loudness.h"

namespace {
constexpr int32_t RATE = 44100;

// Interleaved tone segments: {seconds, dBFS per channel (below -200 is silence)}.
struct Segment {
  double seconds;
  double db;
};

std::vector<float> tone(int32_t channels, const std::vector<Segment>& segments, double hz = 997.0) {
  std::vector<float> samples;
  int64_t n = 0;
  for (const Segment& s : segments) {
    const double amplitude = s.db < -200 ? 0.0 : std::pow(10.0, s.db / 20.0);
    for (int64_t i = 0; i < static_cast<int64_t>(s.seconds * RATE); ++i, ++n)
      for (int32_t c = 0; c < channels; ++c)
        samples.push_back(static_cast<float>(amplitude * std::sin(2 * M_PI * hz * n / RATE)));
  }
  return samples;
}

TEST(LoudnessMeter, ReadsReferenceTonesAndGates) {
  struct Case {
    const char* what;
    int32_t channels;
    std::vector<Segment> segments;
    double lufs;
    double tolerance;  // the gated cases carry the blocks that straddle the change
  };
  const Case cases[] = {
      // A full-scale 997 Hz tone in one channel reads -3.01 LUFS; in two, 0.
      {"mono full scale", 1, {{5, 0}}, -3.01, 0.05},
      {"stereo full scale", 2, {{5, 0}}, 0.0, 0.05},
      {"stereo -20 dBFS", 2, {{5, -20}}, -20.0, 0.05},
      {"stereo -16 dBFS", 2, {{10, -16}}, -16.0, 0.05},
      // Silence falls below the absolute gate and does not pull the reading down (ungated,
      // it would read -23).
      {"tone then silence", 2, {{5, -20}, {5, -300}}, -20.0, 0.2},
      // A passage 20 dB quieter falls below the relative gate, 10 LU under the mean (with
      // the absolute gate alone it would read -23).
      {"loud then quiet", 2, {{6, -20}, {6, -40}}, -20.0, 0.2},
  };
  for (const Case& c : cases) {
    const std::vector<float> s = tone(c.channels, c.segments);
    const int64_t frames = static_cast<int64_t>(s.size()) / c.channels;
    EXPECT_NEAR(integrated_loudness(s.data(), frames, c.channels, RATE), c.lufs, c.tolerance) << c.what;
  }
}

TEST(LoudnessMeter, WeightsLowAndHighFrequenciesLikeTheEar) {
  // The weighting's high-pass makes a 30 Hz tone read quieter than the same level at
  // 1 kHz, and its shelf makes 5 kHz read louder.
  const std::vector<float> low = tone(2, {{5, -20}}, 30.0), high = tone(2, {{5, -20}}, 5000.0);
  const int64_t frames = static_cast<int64_t>(low.size()) / 2;
  EXPECT_LT(integrated_loudness(low.data(), frames, 2, RATE), -21.0);
  EXPECT_GT(integrated_loudness(high.data(), frames, 2, RATE), -19.0);
}

TEST(LoudnessMeter, ShortOrSilentSoundsReadAsSilence) {
  const std::vector<float> short_tone = tone(2, {{0.3, 0}});
  EXPECT_LE(integrated_loudness(short_tone.data(), static_cast<int64_t>(short_tone.size()) / 2, 2, RATE), -70.0);
  const std::vector<float> silence(2 * RATE * 3, 0.0f);
  EXPECT_LE(integrated_loudness(silence.data(), RATE * 3, 2, RATE), -70.0);
}
}  // namespace
