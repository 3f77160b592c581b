// Pieces against the field: the cell scale of big mode, the collision test, the drop
// distance, and turning a piece with its three methods, kicks and the T-spin test.
#pragma once

#include <cstdint>  // int32_t

// Cell scale s: 2 while the big gimmick is active (each shape cell covers 2 x 2 field cells),
// else 1.
int32_t cell_scale();
// Vertical step vs: 2 in big mode when the level's first #BIG value is non-zero, else 1.
int32_t vertical_step();
// Horizontal step hs: 2 in big mode when the level's second #BIG value is non-zero, else 1.
int32_t horizontal_step();

// The shape value of box cell (row, column) of a type and rotation in the current level's
// shape set; 0 = empty. Out-of-range indices read as empty.
int32_t shape_cell(int32_t type, int32_t rotation, int32_t row, int32_t column);

// The lowest box row holding a block of a type and rotation in the current level's shape set.
int32_t shape_bottom(int32_t type, int32_t rotation);

// True when a filled shape cell (r, c) of the type and rotation meets a non-zero field cell at
// grid row y + (extra_rows + r) x s and column x + c x s (one sample per cell in big mode).
// Cells beyond the grid count as wall. extra_rows is 1 only for the rise test.
bool collides(int32_t type, int32_t rotation, int32_t x, int32_t y, int32_t extra_rows);

// Rows the active piece can move straight down: the smallest d in 0..19 at which the piece
// would collide at row piece_y + s + d, or 19 when none of the 20 tests collides.
int32_t drop_distance();

// True while the active piece stands in the boost zone of an active #BOOST: its lowest shape
// row at or below the boost row.
bool in_boost_zone();

// Turns the active piece by direction (-1 counter-clockwise, +1 clockwise), trying in place,
// the connected shift search and the kick table as the type's rotation type allows, then runs
// the T-spin test. Swallowed once after an initial rotation at spawn. Returns 1 if it turned.
int32_t rotate(int32_t direction);
