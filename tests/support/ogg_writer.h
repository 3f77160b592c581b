// Small Ogg Vorbis files made on the spot for sound tests: any samples encoded with
// libvorbisenc, and a few test signals to encode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes interleaved 16-bit samples (frames × channels) as an Ogg Vorbis file at path,
// creating its folders. Returns true when written.
bool write_ogg(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate);
// A stereo tone of `frames` frames: a sine of hz with a slow sweep, so that every stretch of
// it differs from the others and a misplaced copy shows.
std::vector<int16_t> sweep_tone(int frames, int rate, double hz, int amplitude);
// Writes a short tone as path (creating folders); the content does not matter.
bool write_short_ogg(const std::string& path);
