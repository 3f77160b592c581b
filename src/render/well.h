// The well and everything made of blocks in it: the settled blocks with their special-block
// overlays and lift rows, the active piece with its clones, the ghosts, the surface line and
// the curtains that shade the well and the next area.
#pragma once

#include <cstdint>  // int32_t

// The settled blocks of the visible rows, the cascade and level-up overlays with their
// rings, and the rows the lift has walled. Drawn under the brightness the caller set.
void draw_field_blocks();
// The active piece and its clone copies, under the brightness the caller set.
void draw_active_piece();
// A ghost of the active piece (with its clones) d rows below it; d = 0 draws it in place.
void draw_ghost(int32_t d);
// The line along every edge between an empty cell and a block that shows.
void draw_surface_line();
// The field and next curtains, darkening by the DARKNESS setting.
void draw_curtains();

// The special-block overlay: the overlay image stretched into (x1, y1)-(x2, y2), then the
// ring turned by frames × π / 40 at (cx, cy), added with the given strength. Leaves the blend
// and filter as it found them.
void draw_special_overlay(double x1, double y1, double x2, double y2, int32_t overlay, int32_t ring,
                          double cx, double cy, double scale, int32_t frames, int32_t add);

// The copies of the active piece the clones ask for, and the alpha of the copies on even
// and odd frames of t_time. The real piece is always drawn opaque.
struct CloneAlpha {
  int32_t even, odd;
};
CloneAlpha clone_alpha();
