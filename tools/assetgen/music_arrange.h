// Turning a parsed score into note events: explicit notes, chord-driven pads, arpeggios and
// bass lines with simple voice leading, and drum rows, with a light accent on the beats.
#pragma once

#include <cstdint>  // int32_t, int64_t
#include <string>   // std::string
#include <vector>   // std::vector

#include "music_score.h"
#include "sound_fluid.h"

// Length of a run of blocks, in steps.
int64_t section_steps(const Score& score, const std::vector<int32_t>& blocks);
// Frames from the start of a section to its step `step` at the score's tempo.
int64_t step_frame(const Score& score, int64_t step);
// The programs and controllers of every part, at frame 0.
void setup_events(const Score& score, std::vector<MidiEvent>& events);
// Adds the notes of `blocks` played from `start_frame`. Returns 1, or -1 with a reason.
int32_t arrange_section(const Score& score, const std::vector<int32_t>& blocks, int64_t start_frame,
                        std::vector<MidiEvent>& events, std::string& error);
