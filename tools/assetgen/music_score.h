// The music score format: note data for one track as text, and the parsed score.
//
// A score is read line by line; a `#` that begins a word starts a comment. Pitches are note names with an
// octave, c4 = middle C (MIDI 60): `c4`, `f#3`, `bb5`. A step is a sixteenth note.
//
//   tempo BPM                  beats (quarter notes) a minute
//   meter BEATS                beats a bar (default 4); a bar has BEATS x 4 steps
//   part NAME PROGRAM [key=value ...]
//       PROGRAM: General MIDI program 1..128, or `drums` (the percussion channel).
//       volume=0..127 pan=0..127 (64 centre) reverb=0..127 velocity=1..127 gate=0..1
//       (share of a note's length it sounds) octave=N (where chord styles place notes).
//       style=notes (default: the blocks give its notes), pad, arp or bass (played from
//       the blocks' chords). pad: held chord voicings, struck at each chord, or where
//       rhythm=PATTERN has an `x` (one character a step, repeating; `.` keeps sounding,
//       `-` silence). arp: pattern="1 2 3 2 ..." picks voicing tones (1 = lowest, past
//       the top it goes on an octave up), one every rate=N steps. bass: pattern="R . 5 8"
//       one token every rate=N steps: R the chord's bass note, 3 5 7 its tones above the
//       root, 8 the root an octave up, `.` hold, `-` silence.
//   block NAME BARS [from OTHER]   starts a block of BARS bars (a copy of OTHER's lines)
//       chords CHORD[:STEPS] ...   chord symbols, a bar each unless STEPS is given: root
//                                  (C, F#, Bb), a quality (none, m, 7, maj7, m7, 6, m6, 9,
//                                  m9, maj9, add9, sus2, sus4, 7sus4, dim, m7b5, aug, 5)
//                                  and an optional /BASS note
//       NAME TOKEN ...             notes of a part: PITCH[+PITCH...][:STEPS], `r` rest,
//                                  `~` holds the previous notes longer; STEPS carries over
//                                  to later tokens (starting at 4); `^` before a token
//                                  plays it louder, `_` softer; `|` marks a bar and must
//                                  fall on one; a line ending in `|` goes on on the next
//       DRUM PATTERN               a drum row, one character a step, repeated to fill the
//                                  block (or, ending in `!`, played once from its start):
//                                  X accent, x hit, o soft, g ghost, `.` nothing
//                                  (drums: kick kick2 snare rim clap hat pedal open crash
//                                  ride bell tom1 tom2 tom3 tamb shaker cowbell clave wood
//                                  conga bongo triangle splash)
//       tacet PART ...             chord-style parts that rest in this block
//   intro BLOCK ...             the blocks played once before the loop (may be absent)
//   loop BLOCK ...              the blocks of the loop; the track's end flows back here
//
// Every line of a block must fill it exactly, or divide it and repeat.
#pragma once

#include <cstdint>  // int32_t
#include <map>      // std::map
#include <string>   // std::string
#include <vector>   // std::vector

enum class PartStyle { NOTES, PAD, ARP, BASS };

struct ScorePart {
  std::string name;
  int32_t program = 1;  // 1..128, or 0 for the percussion channel
  PartStyle style = PartStyle::NOTES;
  int32_t volume = 100, pan = 64, reverb = 40, velocity = 90, octave = 4, rate = 2;
  double gate = 0.92;
  std::string pattern, rhythm;
};

struct BlockLine {
  std::string text;
  int32_t line = 0;  // in the file, for messages
};

struct ScoreBlock {
  std::string name;
  int32_t bars = 0;
  std::map<std::string, BlockLine> lines;  // chords, parts and drum rows by name
  std::vector<std::string> tacet;
};

struct Score {
  double tempo = 0;
  int32_t meter = 4;
  std::vector<ScorePart> parts;
  std::vector<ScoreBlock> blocks;
  std::vector<int32_t> intro, loop;  // block indices
};

// Parses a score. Returns 1, or -1 with "line N: reason" in `error`.
int32_t parse_score(const std::string& text, Score& score, std::string& error);
