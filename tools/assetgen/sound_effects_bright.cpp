// Effect set 00, bright and electronic: every effect built from synthesiser tones, pitched
// on one pentatonic palette so that effects heard together never clash.
#include <cmath>  // std::pow

#include "sound_effects.h"
#include "sound_synth.h"

namespace {
// A pitched tone of the set's usual shape.
Tone note(double at, double midi, double length, Wave wave, double level, double decay) {
  Tone t;
  t.at = at, t.length = length, t.hz = midi_to_hz(midi), t.wave = wave, t.level = level, t.decay = decay;
  return t;
}

// The set's bell: a sine carrier with a decaying inharmonic modulator. The modulation is
// kept moderate so that the high notes ring rather than hiss.
Tone bell(double at, double midi, double length, double level) {
  Tone t = note(at, midi, length, Wave::SINE, level, length * 0.35);
  t.fm_ratio = 3.5, t.fm_index = 1.1, t.fm_decay = length * 0.15;
  return t;
}

// A plucked square with a closing filter.
Tone pluck(double at, double midi, double length, double level) {
  Tone t = note(at, midi, length, Wave::SQUARE, level, length * 0.3);
  t.cutoff = midi_to_hz(midi) * 8, t.cutoff_end = midi_to_hz(midi) * 1.5, t.resonance = 1.1;
  return t;
}

Effect silence(double seconds) {
  Effect e;
  e.pcm = make_pcm(1, seconds_to_frames(seconds));
  return e;
}

// The piece sounds, one pitch per type (t j l z s i o) from the pentatonic palette.
const double PIECE_NOTES[7] = {76, 72, 79, 74, 81, 84, 86};

// A looping effect: a lead-in, then a body that repeats. Both are drawn by `draw` into one
// continuous buffer holding the lead-in and the body twice, then folded.
template <typename Draw>
Effect looping(double lead, double body, double peak_db, Draw draw) {
  Effect e = silence(lead + 2 * body);
  draw(e.pcm, lead, body);
  set_length(e.pcm, seconds_to_frames(lead + 2 * body));
  e.pcm = fold_loop(e.pcm, seconds_to_frames(lead), seconds_to_frames(body));
  e.peak_db = peak_db;
  e.loop_start = seconds_to_frames(lead);
  return e;
}

Effect arpeggio(const double* notes, int32_t count, double gap, double length, double peak_db) {
  Effect e = silence(0);
  for (int32_t i = 0; i < count; ++i) {
    add_tone(e.pcm, bell(i * gap, notes[i], length, 0.8));
    add_tone(e.pcm, note(i * gap, notes[i] - 12, length * 0.6, Wave::TRIANGLE, 0.25, length * 0.15));
  }
  add_echo(e.pcm, 0.11, 0.3, 0.28, 0.4);
  e.peak_db = peak_db;
  return e;
}
}  // namespace

Effect make_bright_effect(int32_t slot) {
  Effect e = silence(0);
  Pcm& p = e.pcm;
  switch (slot) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: {
      const double n = PIECE_NOTES[slot];
      add_tone(p, note(0, n, 0.09, Wave::TRIANGLE, 0.8, 0.035));
      add_tone(p, note(0, n + 12, 0.06, Wave::SINE, 0.25, 0.02));
      e.peak_db = -12;
      return e;
    }
    case 7: {  // lockdown: a short, dry thump with a click on top
      Tone thump = note(0, 0, 0.13, Wave::SINE, 1.0, 0.045);
      thump.hz = 190, thump.hz_end = 55;
      add_tone(p, thump);
      Tone click = note(0, 0, 0.035, Wave::NOISE, 0.35, 0.01);
      click.cutoff = 3000, click.cutoff_end = 600;
      add_tone(p, click);
      e.peak_db = -6;
      return e;
    }
    case 8: {  // hold: an upward flick
      Tone flick = note(0, 67, 0.16, Wave::SQUARE, 0.7, 0.07);
      flick.hz_end = midi_to_hz(79), flick.cutoff = 700, flick.cutoff_end = 5000;
      add_tone(p, flick);
      add_echo(p, 0.06, 0.25, 0.3, 0.15);
      e.peak_db = -9;
      return e;
    }
    case 9: {  // canthold: a low, muffled double buzz
      for (int32_t i = 0; i < 2; ++i) {
        Tone buzz = note(i * 0.1, 45, 0.07, Wave::SQUARE, 0.6, 0);
        buzz.cutoff = 1100, buzz.detune_cents = 60;
        add_tone(p, buzz);
      }
      set_length(p, seconds_to_frames(0.2));
      e.peak_db = -8;
      return e;
    }
    case 10: {  // close: the stack settles with a thud and a falling rush
      Tone thud = note(0, 0, 0.28, Wave::SINE, 1.0, 0.08);
      thud.hz = 120, thud.hz_end = 45;
      add_tone(p, thud);
      Tone rush = note(0, 0, 0.3, Wave::NOISE, 0.45, 0.09);
      rush.cutoff = 3500, rush.cutoff_end = 250;
      add_tone(p, rush);
      e.peak_db = -6;
      return e;
    }
    case 11: { const double n[] = {84}; return arpeggio(n, 1, 0, 0.45, -4); }
    case 12: { const double n[] = {79, 84}; return arpeggio(n, 2, 0.07, 0.5, -3); }
    case 13: { const double n[] = {76, 79, 84}; return arpeggio(n, 3, 0.06, 0.55, -2); }
    case 14: {  // four lines: a full arpeggio over an opening chord, with sparkle
      const double n[] = {72, 76, 79, 84, 88, 91};
      e = arpeggio(n, 6, 0.05, 0.7, -1.5);
      const double chord[] = {60, 64, 67, 72};
      for (double c : chord) {
        Tone pad = note(0.05, c, 1.0, Wave::SAW, 0.18, 0.5);
        pad.cutoff = 400, pad.cutoff_end = 6000, pad.detune_cents = 9, pad.attack = 0.02, pad.release = 0.3;
        add_tone(e.pcm, pad);
      }
      Tone sparkle = note(0.25, 0, 0.6, Wave::NOISE, 0.07, 0.2);
      sparkle.cutoff = 9000, sparkle.resonance = 3;
      add_tone(e.pcm, sparkle);
      return e;
    }
    case EFFECT_GAMEOVER:  // a falling minor line, then a slow breathing chord that loops
      return looping(1.6, 2.4, -3, [](Pcm& pcm, double lead, double body) {
        const double line[] = {76, 72, 69, 64};
        for (int32_t i = 0; i < 4; ++i) {
          Tone t = note(i * 0.3, line[i], 0.5, Wave::SQUARE, 0.35, 0.2);
          t.cutoff = 1800, t.cutoff_end = 500;
          add_tone(pcm, t);
          add_tone(pcm, note(i * 0.3, line[i] - 24, 0.5, Wave::SINE, 0.4, 0.25));
        }
        for (int32_t r = 0; r < 2; ++r) {
          const double chord[] = {45, 52, 57, 60};
          for (double c : chord) {
            Tone breath = note(lead + r * body, c, body, Wave::TRIANGLE, 0.22, 0);
            breath.attack = body * 0.45, breath.release = body * 0.5, breath.cutoff = 900;
            add_tone(pcm, breath);
          }
        }
      });
    case EFFECT_GAMECLEAR:  // a fanfare, then a quiet twinkling arpeggio that loops
      return looping(1.6, 2.4, -2, [](Pcm& pcm, double lead, double body) {
        const double rise[] = {72, 76, 79, 84};
        for (int32_t i = 0; i < 4; ++i) add_tone(pcm, bell(i * 0.1, rise[i], 0.4, 0.6));
        const double chord[] = {72, 76, 79, 84, 88};
        for (double c : chord) {
          Tone t = note(0.4, c, 1.2, Wave::SAW, 0.14, 0.45);
          t.cutoff = 5000, t.cutoff_end = 1200, t.detune_cents = 8, t.release = 0.4;
          add_tone(pcm, t);
        }
        const double twinkle[] = {84, 88, 91, 96, 91, 88, 84, 79};
        for (int32_t r = 0; r < 2; ++r)
          for (int32_t i = 0; i < 16; ++i) add_tone(pcm, bell(lead + r * body + i * 0.15, twinkle[i % 8], 0.14, 0.25));
      });
    case 17: {  // levelup: a rising sweep into a bright stab
      Tone sweep = note(0, 48, 0.36, Wave::SAW, 0.5, 0);
      sweep.hz_end = midi_to_hz(72), sweep.cutoff = 300, sweep.cutoff_end = 5000, sweep.release = 0.03;
      add_tone(p, sweep);
      const double chord[] = {72, 76, 79, 84};
      for (double c : chord) {
        Tone stab = note(0.36, c, 0.5, Wave::SQUARE, 0.22, 0.16);
        stab.detune_cents = 7, stab.cutoff = 6000, stab.cutoff_end = 1500;
        add_tone(p, stab);
      }
      add_echo(p, 0.12, 0.25, 0.25, 0.3);
      e.peak_db = -3;
      return e;
    }
    case 18:  // select: a tiny tick
      add_tone(p, note(0, 88, 0.04, Wave::TRIANGLE, 0.8, 0.012));
      e.peak_db = -10;
      return e;
    case 19:  // cancel: two steps down
      add_tone(p, note(0, 76, 0.06, Wave::TRIANGLE, 0.8, 0.03));
      add_tone(p, note(0.06, 69, 0.08, Wave::TRIANGLE, 0.8, 0.035));
      e.peak_db = -8;
      return e;
    case 20:  // decide: two steps up into a bell
      add_tone(p, note(0, 79, 0.06, Wave::TRIANGLE, 0.6, 0.03));
      add_tone(p, bell(0.06, 84, 0.25, 0.8));
      e.peak_db = -6;
      return e;
    case 21: {  // warning: two alarm swells, 2.5 s apart like the on-screen warning
      for (int32_t swell = 0; swell < 2; ++swell)
        for (int32_t i = 0; i < 4; ++i) {
          Tone t = note(swell * 2.5 + i * 0.25, i % 2 ? 71 : 76, 0.25, Wave::SQUARE, 0.5, 0);
          t.cutoff = 2400, t.detune_cents = 12, t.attack = 0.01, t.release = 0.04;
          add_tone(p, t);
        }
      set_length(p, seconds_to_frames(4.8));
      e.peak_db = -4;
      return e;
    }
    case 22: {  // obstacle: a heavy impact
      Tone crash = note(0, 0, 0.8, Wave::NOISE, 0.6, 0.22);
      crash.cutoff = 6000, crash.cutoff_end = 150;
      add_tone(p, crash);
      Tone boom = note(0, 0, 0.8, Wave::SINE, 1.0, 0.3);
      boom.hz = 95, boom.hz_end = 32;
      add_tone(p, boom);
      Tone growl = note(0, 33, 0.6, Wave::SAW, 0.3, 0.2);
      growl.cutoff = 700, growl.detune_cents = 25;
      add_tone(p, growl);
      e.peak_db = -2.5;
      return e;
    }
    case 23: { const double n[] = {88}; return arpeggio(n, 1, 0, 0.4, -6); }
    case 24: { const double n[] = {88, 91}; return arpeggio(n, 2, 0.12, 0.4, -6); }
    case 25: {  // cascade_max: a fast pentatonic run upwards with a shimmer
      const double run[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};
      for (int32_t i = 0; i < 11; ++i) add_tone(p, pluck(i * 0.04, run[i], 0.3, 0.45));
      Tone shimmer = note(0.3, 96, 0.7, Wave::SINE, 0.3, 0.3);
      shimmer.vibrato_hz = 7, shimmer.vibrato_semitones = 0.3;
      add_tone(p, shimmer);
      add_echo(p, 0.09, 0.35, 0.3, 0.3);
      e.peak_db = -3;
      return e;
    }
  }
  return e;
}

Effect make_bright_ren(int32_t ren) {
  // Up the major scale from C4, one step per REN, so a long chain is heard climbing; from
  // REN 8 the octave above joins, from REN 14 a bell on that octave. (Octaves keep the
  // note's pitch clear where a fifth would blur it.)
  static const int32_t SCALE[7] = {0, 2, 4, 5, 7, 9, 11};
  const int32_t k = ren - 1;
  const double n = 60 + 12 * (k / 7) + SCALE[k % 7];
  Effect e = silence(0);
  add_tone(e.pcm, pluck(0, n, 0.22, 0.7));
  add_tone(e.pcm, note(0, n - 12, 0.18, Wave::SINE, 0.3, 0.05));
  if (ren >= 8) add_tone(e.pcm, pluck(0.03, n + 12, 0.2, 0.25));
  if (ren >= 14) add_tone(e.pcm, bell(0.05, n + 12, 0.25, 0.2));
  e.peak_db = -7 + 3.0 * k / 19;
  return e;
}
