// The small synthesiser behind the bright effect set: band-limited oscillators with pitch
// glides, FM, a resonant low-pass sweep and an envelope, summed into a buffer; plus echo.
#pragma once

#include "sound_pcm.h"

enum class Wave { SINE, TRIANGLE, SQUARE, SAW, NOISE };

// One note of the synthesiser. Times are in seconds from the start of the buffer.
struct Tone {
  double at = 0, length = 0.1;
  double hz = 440, hz_end = 0;  // pitch, gliding exponentially to hz_end over the length
  Wave wave = Wave::SINE;
  double level = 1;
  double attack = 0.002;  // linear rise
  double decay = 0;       // exponential fall time constant after the attack (0 = held)
  double release = 0.02;  // cosine fade at the end of the length
  double fm_ratio = 0, fm_index = 0, fm_decay = 0;  // sine modulator: ratio, depth, its fall
  double cutoff = 0, cutoff_end = 0, resonance = 0.7;  // low-pass sweep (0 = open)
  double vibrato_hz = 0, vibrato_semitones = 0;
  double detune_cents = 0;  // a second voice this far above, for width and shimmer
};

// Adds the tone into pcm (every channel alike); the buffer grows when the tone runs past it.
void add_tone(Pcm& pcm, const Tone& tone);
// Feedback echo: `delay` seconds, `feedback` 0..1 per repeat, mixed in at `mix`. The buffer
// grows by `tail` seconds so the repeats can ring out.
void add_echo(Pcm& pcm, double delay, double feedback, double mix, double tail);
