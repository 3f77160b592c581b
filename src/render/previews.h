// The hold box and the three next previews above the well: rotation 0 of each piece, sized
// by how many rows it spans, upside down when the view turns the previews over.
#pragma once

#include <cstdint>  // int32_t

// The rows of a preview and the cell size: top and bottom are the first and last box rows
// that hold a cell, height = bottom - top + 1. The large kind (hold, next 1) draws 16-pixel
// cells up to two rows, 12 for three, 9 for four; the small kind (next 2 and 3) 12 below four
// rows, else 9.
struct PreviewLayout {
  int32_t top, bottom, height;
  int32_t cell;
};
PreviewLayout preview_layout(int32_t type, bool large);

// The hold box and next 1..3, each under its own brightness, unless a shutter or a hide
// switch covers it.
void draw_hold_and_next();
