// Screenshots of chosen frames: --shot FRAME:FILE writes the composed 640 × 480 frame of the
// run's frame FRAME (0 = the first frame the run executes) as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Shot {
  int32_t frame;
  std::string path;
};

// Reads "FRAME:FILE"; false when FRAME is not a number >= 0 or FILE is empty. A relative FILE
// is taken from where the simulator was started.
bool parse_shot(const char* value, std::vector<Shot>* shots);
// Whether a shot is asked for at this frame.
bool shot_wanted(const std::vector<Shot>& shots, int32_t frame);
// Writes the back buffer to every shot asked for at this frame; false if a file could not be
// written (the message is printed).
bool take_shots(const std::vector<Shot>& shots, int32_t frame);
