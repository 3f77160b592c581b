// key.txt and pad.txt beside the program: the keyboard and joypad maps of the fifteen
// actions as one line of comma-separated numbers, no mask, no check, no line end.
#pragma once

#include <cstdint>  // int32_t

constexpr const char* KEY_FILE_PATH = "key.txt";
constexpr const char* PAD_FILE_PATH = "pad.txt";

// Put the defaults into the map, then take the file's numbers in order up to the first one
// that does not parse; a missing file is created with the default line. What an interrupted
// write left beside the file is removed first.
void read_key_file();
void read_pad_file();
// Write the current map ("%d" then ",%d" fourteen times, no line end); a failed write leaves
// the change in memory only.
void write_key_file();
void write_pad_file();
// Put the defaults into the map and write the default line.
void reset_key_file();
void reset_pad_file();

// Parses up to count numbers of "N,N,N..." into out, stopping at the first mismatch; numbers
// may have leading white space and a sign, and are clamped into 32 bits. Returns how many
// were taken. The entries after them are left as they were.
int32_t parse_map_line(const char* line, int32_t* out, int32_t count);
// Formats count numbers as "N,N,..." into out (out_bytes with its zero). Returns the length.
int32_t format_map_line(const int32_t* map, int32_t count, char* out, int32_t out_bytes);
