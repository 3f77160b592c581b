// Locking a piece into the field: placing its cells, finding the full rows it made, emptying
// and collapsing those rows (plain, zero-gravity and cascade with chains); the cascade gauge.
#pragma once

#include <cstdint>  // int32_t

// Writes the active piece into the field (the special piece leaves one cascade block), sets
// the overlays and lock flashes of its visible cells, and lists the full rows it made in
// cleared_rows with their explosion data. Returns the number of full rows (0..4, 0..8 big).
int32_t lock_piece();
// Empties the first `count` rows listed in cleared_rows, noting cascade and level-up blocks
// among them, and sets lowest_cleared_row to the largest of them. Returns count.
int32_t clear_rows(int32_t count);
// Lets the field fall after the line-clear delay: nothing under zero gravity, every empty
// visible row removed normally, or column-wise from the cascade start row. A cascade that
// fills rows again scores and empties them as a chain step and reloads the line-clear
// delay. Returns the rows of that chain step (0 = none: the clear is over).
int32_t collapse_rows();
// Writes the explosion data of a cleared visible row: colour per cell, and a delay of 10
// inside columns first..last (grid columns), growing by one per two columns outside.
void set_row_explosion(int32_t row, int32_t first, int32_t last);
// Adds to the cascade gauge while the CASCADE setting is on; with it off the gauge is
// emptied instead.
void cascade_gauge_add(double amount);
// Runs at every queue advance: caps the gauge at 200 and, when it holds 100 or more and no
// special piece is on its way, marks the third coming piece as the special piece.
void pay_out_cascade_gauge();
