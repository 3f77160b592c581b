// Locking a piece into the field: placing its cells, finding the full rows it made, scoring
// the lock and clearing and collapsing rows; and the cascade gauge that pays out on the queue.
#pragma once

#include <cstdint>  // int32_t

// Writes the active piece into the field and lists the full rows it made in cleared_rows.
// Returns the number of full rows found (0..4, 0..8 in big mode).
int32_t lock_piece();

// Runs when the queue advances: caps the cascade gauge and, when it is full enough and no
// special piece is on its way, marks the third piece from now as the special piece.
void pay_out_cascade_gauge();
