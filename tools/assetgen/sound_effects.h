// The two effect sets: the named effects and the rising REN sounds, how each set is made,
// and writing a set folder (the sounds and its info.txt).
#pragma once

#include <cstdint>  // int32_t, int64_t

#include "sound_pcm.h"

constexpr int32_t EFFECT_NAMED_COUNT = 26;
constexpr int32_t EFFECT_REN_COUNT = 20;
constexpr int32_t EFFECT_GAMEOVER = 15;
constexpr int32_t EFFECT_GAMECLEAR = 16;
// The file names of the named effects, in slot order.
extern const char* const EFFECT_NAMES[EFFECT_NAMED_COUNT];

// One made effect: its samples, the peak it is set to, and where it loops from (-1: once).
struct Effect {
  Pcm pcm;
  double peak_db = -3;
  int64_t loop_start = -1;
};

// A set's makers: named effect `slot` 0..25, and the REN sound of chain length 1..20.
struct EffectSetMakers {
  Effect (*named)(int32_t slot);
  Effect (*ren)(int32_t ren);
};
// Bright and electronic, from the synthesiser (set 00).
Effect make_bright_effect(int32_t slot);
Effect make_bright_ren(int32_t ren);
// Soft and acoustic, from soundfont instruments (set 01).
Effect make_soft_effect(int32_t slot);
Effect make_soft_ren(int32_t ren);

// Makes and writes dat/se/setNN: every named effect, the REN sounds and info.txt. Returns
// the number of files written, or -1.
int32_t write_effect_set(int32_t set_number, const EffectSetMakers& makers);
