// Rendering note events through a General MIDI soundfont with FluidSynth, offline: no audio
// driver and no synthesis threads, so the same events always give the same samples.
#pragma once

#include <cstdint>  // int64_t, uint8_t
#include <vector>   // std::vector

#include "sound_pcm.h"

// The soundfont every generated note plays through.
constexpr const char* SOUNDFONT_PATH = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr uint8_t DRUM_CHANNEL = 9;

enum class MidiKind : uint8_t { NOTE_OFF, PROGRAM, CONTROL, BEND, NOTE_ON };
struct MidiEvent {
  int64_t frame;  // when, in frames from the start
  MidiKind kind;
  uint8_t channel;
  uint8_t a;  // key, program or controller
  uint8_t b;  // velocity or controller value
};

// The synthesiser's room: its own reverb, which the music and the acoustic effects share.
struct FluidRoom {
  double size = 0.55, damping = 0.35, width = 0.9, level = 0.55;
};

// Plays `events` (any order) and returns `frames` stereo frames. Events at the same frame
// apply note-offs first, then programs and controllers, then note-ons. Returns an empty
// buffer (0 channels) when the soundfont can't be loaded.
Pcm render_midi(std::vector<MidiEvent> events, int64_t frames, const FluidRoom& room);
