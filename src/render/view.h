// What the play screen derives each frame before drawing: the view flags from the gimmicks in
// force, the #DARK hiding test, the screen rectangle of a well cell and the block image of a
// colour under the BLOCK setting and the colour overrides.
#pragma once

#include <cstdint>  // int32_t

// A screen rectangle, right and bottom edges excluded.
struct CellRect {
  int32_t x1, y1, x2, y2;
};

// Recomputes render.view from gimmick_active and the current level block.
void compute_view_flags();

// True while #DARK is in force and its value k (0..10) is non-zero: that group of layers is
// left out of the countdown and play screens.
bool dark_hides(int32_t k);

// True while the well is drawn scaled (big mode or either press): blocks are then filtered.
bool well_scaled();

// The screen rectangle of a block of size cells at field grid (row, column): pressed,
// upside down and shaken as the view says. Divisions truncate toward zero.
CellRect well_cell_rect(int32_t row, int32_t column, int32_t size);

// The image cell (0..7) of colour index 0..7 under the BLOCK setting; ghosts add 8.
int32_t block_cell(int32_t colour);

// The colour index a drawing slot shows for colour c: forced to 7 by monochrome, else
// replaced (slots 0..5) or shifted (the field) by the random colour map.
int32_t slot_colour(int32_t slot, int32_t colour);

// Paused: the pause menu is open or the resume countdown runs (pause_state ≠ 0). Resuming:
// the countdown runs (pause_state ≥ 60) and the well shows again, darkened.
bool screen_paused();
bool screen_resuming();

// The quake's shake of everything anchored to the well, held within a few screens so that
// no course value can overflow the pixel arithmetic (the well is off screen long before).
int32_t quake_offset_x();
int32_t quake_offset_y();

// The brightness from a course's r, g, b triple.
void set_brightness_rgb(const int32_t* rgb);
