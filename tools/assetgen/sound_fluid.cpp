// FluidSynth offline rendering: one synthesiser per call, events applied between blocks of
// samples at their exact frame, float output (no dither, so no randomness).
#include "sound_fluid.h"

#include <fluidsynth.h>

#include <algorithm>  // std::stable_sort, std::min
#include <cstdio>     // fprintf
#include <mutex>      // std::mutex, std::lock_guard

namespace {
// Creating synthesisers touches FluidSynth's shared tables; calls from several generator
// threads take turns here. Rendering itself runs in parallel.
std::mutex FLUID_SETUP;

// Discards every message it receives, silencing the warning, info and debug levels registered
// below.
void quiet_log(int, const char*, void*) {}

void apply(fluid_synth_t* synth, const MidiEvent& e) {
  switch (e.kind) {
    case MidiKind::NOTE_ON: fluid_synth_noteon(synth, e.channel, e.a, e.b); break;
    case MidiKind::NOTE_OFF: fluid_synth_noteoff(synth, e.channel, e.a); break;
    case MidiKind::PROGRAM: fluid_synth_program_change(synth, e.channel, e.a); break;
    case MidiKind::CONTROL: fluid_synth_cc(synth, e.channel, e.a, e.b); break;
    // The 14-bit bend value is a as the low 7 bits and b as the high; a = 0, b = 64 gives 8192.
    case MidiKind::BEND: fluid_synth_pitch_bend(synth, e.channel, e.a | (e.b << 7)); break;
  }
}
}  // namespace

// The events arrive by value, so sorting them leaves the caller's vector untouched; the result is
// stereo, or an empty 0-channel buffer when the soundfont fails to load.
Pcm render_midi(std::vector<MidiEvent> events, int64_t frames, const FluidRoom& room) {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  {
    std::lock_guard<std::mutex> lock(FLUID_SETUP);
    fluid_set_log_function(FLUID_WARN, quiet_log, nullptr);
    fluid_set_log_function(FLUID_INFO, quiet_log, nullptr);
    fluid_set_log_function(FLUID_DBG, quiet_log, nullptr);
    settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", SOUND_RATE);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setint(settings, "synth.polyphony", 256);
    fluid_settings_setnum(settings, "synth.gain", 0.25);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setnum(settings, "synth.reverb.room-size", room.size);
    fluid_settings_setnum(settings, "synth.reverb.damp", room.damping);
    fluid_settings_setnum(settings, "synth.reverb.width", room.width);
    fluid_settings_setnum(settings, "synth.reverb.level", room.level);
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    synth = new_fluid_synth(settings);
    // A failed soundfont load discards the synth here, so the check below handles both failures
    // the same way.
    if (synth && fluid_synth_sfload(synth, SOUNDFONT_PATH, 1) == FLUID_FAILED) {
      delete_fluid_synth(synth);
      synth = nullptr;
    }
  }
  if (!synth) {
    std::fprintf(stderr, "assetgen: cannot load the soundfont %s\n", SOUNDFONT_PATH);
    delete_fluid_settings(settings);
    return make_pcm(0, 0);
  }
  // Orders by frame, and at equal frames by the lower MidiKind value; the stable sort keeps the
  // caller's order among events of the same frame and kind.
  std::stable_sort(events.begin(), events.end(), [](const MidiEvent& x, const MidiEvent& y) {
    return x.frame != y.frame ? x.frame < y.frame : x.kind < y.kind;
  });
  Pcm out = make_pcm(2, frames);
  std::vector<float> left(4096), right(4096);
  size_t next = 0;
  int64_t at = 0;
  // Each pass applies every event due by `at`, then renders only up to the next event or 4096
  // frames; e.g. an event at frame 5000 gives blocks of 4096 and 904 before it is applied.
  while (at < frames) {
    while (next < events.size() && events[next].frame <= at) apply(synth, events[next++]);
    int64_t until = frames;
    if (next < events.size()) until = std::min(until, events[next].frame);
    const int64_t n = std::min<int64_t>(until - at, 4096);
    fluid_synth_write_float(synth, static_cast<int>(n), left.data(), 0, 1, right.data(), 0, 1);
    for (int64_t i = 0; i < n; ++i) {
      // The output interleaves left at even indices and right at odd ones.
      out.samples[(at + i) * 2] = left[i];
      out.samples[(at + i) * 2 + 1] = right[i];
    }
    at += n;
  }
  {
    // Teardown takes the same lock as setup.
    std::lock_guard<std::mutex> lock(FLUID_SETUP);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
  }
  return out;
}
