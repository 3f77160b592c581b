// Loaders of the small data files a course names: shape sets and rotation sets (into the
// course header's shape_cells / shape_bottom_row / rotation_offsets) and the initial well.
#pragma once

#include <cstdint>  // int32_t

// Reads a shape file into shape set `set` (clamped to 0..9) of course.course_header: the set
// is zeroed, then up to 112 lines of four blank-separated cells are read (line i is row i % 4
// of rotation state (i / 4) % 4 of tetrimino i / 16), then shape_bottom_row is recomputed
// (a state whose box is empty keeps its old entry). Returns 0, or -1 when the file cannot be
// opened (the set is then all zero).
int32_t load_shape_file(const char* path, int32_t set);

// Reads a rotation file into rotation set `set` (clamped to 0..9): the set is zeroed, then up
// to 56 lines of sixteen "x,y" pairs are read (line l belongs to tetrimino l / 8; lines 0..3
// are counter-clockwise turns out of state 0..3, lines 4..7 clockwise). Returns 0 or -1.
int32_t load_rotation_file(const char* path, int32_t set);

// Writes up to 20 lines of ten blank-separated cell codes into the visible well of the play
// state's field (line j is grid row 31 + j, columns 10..19); codes outside 0..24 and missing
// numbers leave their cells. Returns 0, or -1 when the file cannot be opened (the well is
// untouched).
int32_t load_initial_field(const char* path);
