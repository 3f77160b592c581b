// Voice clips: espeak-ng speaks each call slowly and low; the shaping then makes it an
// announcer: doubled rate with clean upsampling, a chest-and-presence EQ, a little drive,
// firm compression and a short room.
#include "voice_clips.h"

#include <espeak-ng/speak_lib.h>

#include <cmath>    // std::sin, std::cos, std::fabs
#include <cstdio>   // snprintf, fprintf
#include <cstring>  // strlen
#include <vector>   // std::vector

#include "sound_pcm.h"
#include "sound_save.h"

namespace {
struct VoiceCall {
  const char* name;  // the file name the game loads
  const char* text;  // what the announcer says, spelled for the speech engine
};
const VoiceCall CALLS[VOICE_COUNT] = {
    {"v_2", "Double!"},
    {"v_3", "Triple!"},
    {"v_4", "Quadruple!"},
    {"v_t", "Tee spin!"},
    {"v_tm", "Tee spin mini!"},
    {"v_t1", "Tee spin single!"},
    {"v_t2", "Tee spin double!"},
    {"v_t3", "Tee spin triple!"},
    {"v_btm", "Back to back, tee spin mini!"},
    {"v_bt1", "Back to back, tee spin single!"},
    {"v_bt2", "Back to back, tee spin double!"},
    {"v_bt3", "Back to back, tee spin triple!"},
    {"v_b4", "Back to back, quadruple!"},
};

// A low, firm male voice, a little slower than conversation.
constexpr const char* VOICE_NAME = "en-us+m3";
constexpr int32_t SPEECH_RATE = 150;   // words a minute
constexpr int32_t SPEECH_PITCH = 38;   // 0..100
constexpr int32_t SPEECH_RANGE = 70;   // pitch movement 0..100

std::vector<short> SPOKEN;  // what the callback has received for the current call

int collect(short* samples, int count, espeak_EVENT*) {
  if (samples) SPOKEN.insert(SPOKEN.end(), samples, samples + count);
  return 0;
}

// Doubles the sample rate with a windowed-sinc half-band interpolator.
Pcm upsample_twice(const std::vector<short>& in) {
  constexpr int32_t TAPS = 24;
  double h[TAPS];
  constexpr double PI = 3.14159265358979323846;
  for (int32_t k = 0; k < TAPS; ++k) {
    const double x = k + 0.5;
    const double window = 0.42 + 0.5 * std::cos(PI * x / TAPS) + 0.08 * std::cos(2 * PI * x / TAPS);
    h[k] = std::sin(PI * x) / (PI * x) * window;
  }
  const int64_t n = static_cast<int64_t>(in.size());
  auto at = [&](int64_t i) { return i >= 0 && i < n ? in[i] / 32768.0 : 0.0; };
  Pcm out = make_pcm(1, 2 * n);
  for (int64_t i = 0; i < n; ++i) {
    out.samples[2 * i] = static_cast<float>(at(i));
    double odd = 0;
    for (int32_t k = 0; k < TAPS; ++k) odd += h[k] * (at(i - k) + at(i + 1 + k));
    out.samples[2 * i + 1] = static_cast<float>(odd);
  }
  return out;
}

// Cuts the engine's leading and trailing silence, keeping a little air.
void trim_silence(Pcm& pcm) {
  const int64_t frames = pcm.frames();
  int64_t first = 0, last = frames - 1;
  while (first < frames && std::fabs(pcm.samples[first]) < 0.004f) ++first;
  while (last > first && std::fabs(pcm.samples[last]) < 0.004f) --last;
  first = first > 220 ? first - 220 : 0;
  last = last + 441 < frames ? last + 441 : frames - 1;
  pcm.samples.assign(pcm.samples.begin() + first, pcm.samples.begin() + last + 1);
}

Pcm shape(const std::vector<short>& spoken) {
  Pcm pcm = upsample_twice(spoken);
  trim_silence(pcm);
  apply_filter(pcm, make_filter(FilterKind::HIGHPASS, 90, 0.7));
  apply_filter(pcm, make_filter(FilterKind::LOW_SHELF, 180, 0.7, 4));
  apply_filter(pcm, make_filter(FilterKind::PEAK, 450, 1.0, -3));
  apply_filter(pcm, make_filter(FilterKind::PEAK, 2800, 0.8, 5));
  apply_filter(pcm, make_filter(FilterKind::HIGH_SHELF, 7000, 0.7, 3));
  normalise_peak(pcm, -1);
  saturate(pcm, 0.3);
  compress(pcm, -16, 4, 3, 90);
  // Stereo with a short, bright room; the tail gets room to ring out.
  pcm = with_channels(pcm, 2);
  set_length(pcm, pcm.frames() + seconds_to_frames(0.35));
  add_room(pcm, 0.3, 0.45, 0.2);
  return pcm;
}
}  // namespace

int32_t write_voices() {
  if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0) {
    std::fprintf(stderr, "assetgen: espeak-ng can't start\n");
    return -1;
  }
  espeak_SetSynthCallback(collect);
  if (espeak_SetVoiceByName(VOICE_NAME) != EE_OK) {
    std::fprintf(stderr, "assetgen: espeak-ng has no voice %s\n", VOICE_NAME);
    espeak_Terminate();
    return -1;
  }
  espeak_SetParameter(espeakRATE, SPEECH_RATE, 0);
  espeak_SetParameter(espeakPITCH, SPEECH_PITCH, 0);
  espeak_SetParameter(espeakRANGE, SPEECH_RANGE, 0);
  espeak_SetParameter(espeakVOLUME, 100, 0);
  int32_t files = 0;
  for (const VoiceCall& call : CALLS) {
    SPOKEN.clear();
    espeak_Synth(call.text, std::strlen(call.text) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    if (SPOKEN.empty()) {
      std::fprintf(stderr, "assetgen: espeak-ng said nothing for %s\n", call.name);
      break;
    }
    char relative[64];
    std::snprintf(relative, sizeof relative, "dat/voice/%s.ogg", call.name);
    SoundFinish finish;
    finish.peak_db = -1.5;
    finish.fade_out_ms = 20;
    if (save_sound(relative, shape(SPOKEN), finish) != 1) break;
    ++files;
  }
  espeak_Terminate();
  return files == VOICE_COUNT ? files : -1;
}
