// Effect set 01, soft and acoustic: marimba, kalimba, harp, vibraphone, wood and bells from
// the General MIDI soundfont, in a small warm room.
#include <vector>  // std::vector

#include "sound_effects.h"
#include "sound_fluid.h"

namespace {
// General MIDI programs (counted from 0) and percussion keys the set plays.
enum Program : uint8_t {
  CELESTA = 8, GLOCKENSPIEL = 9, MUSIC_BOX = 10, VIBRAPHONE = 11, MARIMBA = 12, TUBULAR_BELLS = 14,
  HARP = 46, TIMPANI = 47, STRINGS = 48, FRENCH_HORN = 60, KALIMBA = 108
};
enum Percussion : uint8_t {
  BASS_DRUM = 35, CRASH = 49, CABASA = 69, MARACAS = 70, HIGH_WOOD = 76, LOW_WOOD = 77, TRIANGLE = 81
};

// The notes of one effect. Each melodic program gets its own channel; percussion uses the
// drum channel. The render is cut at `length` seconds.
struct Score {
  std::vector<MidiEvent> events;
  uint8_t channels = 0;
  uint8_t program_channel[128] = {};
  bool has_program[128] = {};

  uint8_t channel_for(uint8_t program) {
    if (!has_program[program]) {
      has_program[program] = true;
      program_channel[program] = channels == DRUM_CHANNEL ? ++channels : channels;
      events.push_back({0, MidiKind::PROGRAM, program_channel[program], program, 0});
      ++channels;
    }
    return program_channel[program];
  }
  void play(double at, double length, uint8_t program, int32_t key, int32_t velocity) {
    add(at, length, channel_for(program), key, velocity);
  }
  void hit(double at, uint8_t key, int32_t velocity) { add(at, 0.2, DRUM_CHANNEL, key, velocity); }
  void add(double at, double length, uint8_t channel, int32_t key, int32_t velocity) {
    const uint8_t k = static_cast<uint8_t>(key), v = static_cast<uint8_t>(velocity);
    events.push_back({seconds_to_frames(at), MidiKind::NOTE_ON, channel, k, v});
    events.push_back({seconds_to_frames(at + length), MidiKind::NOTE_OFF, channel, k, 0});
  }
};

const FluidRoom SOFT_ROOM = {0.45, 0.55, 0.8, 0.45};

Effect render(Score& score, double length, double peak_db) {
  Effect e;
  e.pcm = render_midi(score.events, seconds_to_frames(length), SOFT_ROOM);
  e.peak_db = peak_db;
  return e;
}

// A looping effect: the score holds the lead-in and the body twice; the file keeps the
// lead-in and the second body.
Effect render_looping(Score& score, double lead, double body, double peak_db) {
  Effect e = render(score, lead + 2 * body, peak_db);
  e.pcm = fold_loop(e.pcm, seconds_to_frames(lead), seconds_to_frames(body));
  e.loop_start = seconds_to_frames(lead);
  return e;
}

const int32_t PIECE_NOTES[7] = {64, 60, 67, 62, 69, 72, 74};
}  // namespace

Effect make_soft_effect(int32_t slot) {
  Score s;
  switch (slot) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6:
      s.play(0, 0.2, MARIMBA, PIECE_NOTES[slot], 62);
      return render(s, 0.35, -12);
    case 7:  // lockdown: a wooden knock over a soft drum
      s.hit(0, LOW_WOOD, 85);
      s.hit(0, BASS_DRUM, 55);
      return render(s, 0.3, -6);
    case 8:  // hold: a quick harp flick upwards
      {
      const int32_t flick[] = {67, 71, 74};
      for (int32_t i = 0; i < 3; ++i) s.play(i * 0.03, 0.3, HARP, flick[i], 80);
    }
      return render(s, 0.5, -9);
    case 9:  // canthold: two low, rubbing marimba notes
      for (int32_t i = 0; i < 2; ++i) {
        s.play(i * 0.1, 0.15, MARIMBA, 48, 75);
        s.play(i * 0.1, 0.15, MARIMBA, 49, 70);
      }
      return render(s, 0.4, -8);
    case 10:  // close: a soft drum and a shaken rattle
      s.hit(0, BASS_DRUM, 70);
      s.hit(0, CABASA, 60);
      s.hit(0.05, MARACAS, 50);
      return render(s, 0.45, -6);
    case 11:
      s.play(0, 0.6, VIBRAPHONE, 79, 85);
      s.play(0, 0.6, VIBRAPHONE, 84, 75);
      return render(s, 1.0, -4);
    case 12:
      s.play(0, 0.6, VIBRAPHONE, 76, 85);
      s.play(0.08, 0.6, VIBRAPHONE, 84, 85);
      return render(s, 1.1, -3);
    case 13:
      {
        const int32_t rise[] = {72, 76, 79};
        for (int32_t i = 0; i < 3; ++i) s.play(i * 0.06, 0.7, HARP, rise[i], 90);
      }
      s.play(0.18, 0.7, VIBRAPHONE, 84, 85);
      return render(s, 1.2, -2);
    case 14: {  // four lines: a harp glissando into a glockenspiel chord
      const int32_t gliss[] = {60, 62, 64, 67, 69, 72, 74, 76, 79, 81, 84, 86};
      for (int32_t i = 0; i < 12; ++i) s.play(i * 0.035, 0.8, HARP, gliss[i], 70 + i * 3);
      for (int32_t key : {84, 88, 91}) s.play(0.42, 0.9, GLOCKENSPIEL, key, 90);
      s.play(0.42, 1.0, VIBRAPHONE, 72, 80);
      return render(s, 1.7, -1.5);
    }
    case EFFECT_GAMEOVER: {  // a music box running down, then a slow lullaby figure
      const double lead = 1.6, body = 2.4;
      const int32_t line[] = {76, 72, 69, 64};
      for (int32_t i = 0; i < 4; ++i) s.play(i * 0.35, 0.5, MUSIC_BOX, line[i], 80);
      const int32_t figure[] = {57, 64, 60, 64};
      for (int32_t r = 0; r < 2; ++r)
        for (int32_t i = 0; i < 4; ++i) s.play(lead + r * body + i * 0.6, 0.5, CELESTA, figure[i], 55);
      return render_looping(s, lead, body, -3);
    }
    case EFFECT_GAMECLEAR: {  // a horn call over strings, then a harp that keeps turning
      const double lead = 2.0, body = 2.4;
      const int32_t call[] = {67, 72, 76, 79};
      for (int32_t i = 0; i < 4; ++i) s.play(i * 0.15, i == 3 ? 1.1 : 0.15, FRENCH_HORN, call[i], 95);
      for (int32_t key : {60, 64, 67, 72}) s.play(0.45, 1.3, STRINGS, key, 70);
      const int32_t turn[] = {72, 76, 79, 84, 79, 76};
      for (int32_t r = 0; r < 2; ++r)
        for (int32_t i = 0; i < 12; ++i) s.play(lead + r * body + i * 0.2, 0.35, HARP, turn[i % 6], 60);
      return render_looping(s, lead, body, -2);
    }
    case 17:  // levelup: three glockenspiel steps up
      {
        const int32_t steps[] = {79, 84, 88};
        for (int32_t i = 0; i < 3; ++i) s.play(i * 0.08, 0.5, GLOCKENSPIEL, steps[i], 90);
      }
      return render(s, 0.9, -3);
    case 18:
      s.hit(0, HIGH_WOOD, 55);
      return render(s, 0.15, -10);
    case 19:
      s.hit(0, LOW_WOOD, 65);
      return render(s, 0.2, -8);
    case 20:
      s.play(0, 0.3, KALIMBA, 72, 80);
      s.play(0.06, 0.4, KALIMBA, 79, 85);
      return render(s, 0.55, -6);
    case 21:  // warning: bells twice, 2.5 s apart like the on-screen warning
      for (int32_t r = 0; r < 2; ++r) {
        s.play(r * 2.5, 1.2, TUBULAR_BELLS, 76, 100);
        s.play(r * 2.5 + 0.4, 1.2, TUBULAR_BELLS, 71, 100);
      }
      return render(s, 4.8, -4);
    case 22:  // obstacle: timpani and drum with a cymbal
      s.play(0, 1.0, TIMPANI, 41, 120);
      s.hit(0, BASS_DRUM, 110);
      s.hit(0, CRASH, 60);
      return render(s, 1.3, -2.5);
    case 23:
      s.hit(0, TRIANGLE, 80);
      return render(s, 0.8, -6);
    case 24:
      s.hit(0, TRIANGLE, 75);
      s.hit(0.15, TRIANGLE, 85);
      return render(s, 1.0, -6);
    case 25: {  // cascade_max: a harp run and a high glockenspiel note
      const int32_t run[] = {72, 74, 76, 79, 81, 84, 86, 88};
      for (int32_t i = 0; i < 8; ++i) s.play(i * 0.045, 0.6, HARP, run[i], 75 + i * 4);
      s.play(0.36, 0.8, GLOCKENSPIEL, 96, 90);
      return render(s, 1.3, -3);
    }
  }
  return render(s, 0.1, -12);
}

Effect make_soft_ren(int32_t ren) {
  // Kalimba up the major scale from C4, a step per REN, a little brighter as the chain grows.
  static const int32_t SCALE[7] = {0, 2, 4, 5, 7, 9, 11};
  const int32_t k = ren - 1;
  const int32_t key = 60 + 12 * (k / 7) + SCALE[k % 7];
  Score s;
  s.play(0, 0.3, KALIMBA, key, 70 + k);
  if (ren >= 10) s.play(0.03, 0.3, KALIMBA, key + 12, 45 + k);
  return render(s, 0.5, -7 + 3.0 * k / 19);
}
