// Natural shapes shared by the mask sets (soft white on black) and the drop sprites
// (coloured): petals, drops, leaves, snow crystals, fish, wings and birds. Each builds a
// cairo path about the current origin (or strokes it, for the crystals); the caller places,
// turns and fills it.
#pragma once

#include <cairo.h>

#include <cstdint>  // int32_t

// A petal from the origin up to (0, -length), widest at two thirds, with a notch at the tip
// when notch > 0.
void petal_path(cairo_t* cr, double length, double width, double notch);
// A drop whose round end (radius r) is centred on the origin, its point upwards.
void drop_path(cairo_t* cr, double r);
// A pointed leaf from the origin up to (0, -length).
void leaf_path(cairo_t* cr, double length, double width);
// A five-lobed leaf centred on the origin.
void lobed_leaf_path(cairo_t* cr, double r);
// Strokes a six-armed snow crystal of radius r (variant 0..3 changes the branches) with the
// current source and line width scaled to r.
void crystal_stroke(cairo_t* cr, double r, int32_t variant);
// A fish facing left, its body centred on the origin, length along x.
void fish_path(cairo_t* cr, double length, double height, int32_t variant);
// A wing from its root at the origin out to (reach_x, reach_y), as wide as breadth.
void wing_path(cairo_t* cr, double reach_x, double reach_y, double breadth);
// A bird seen from the side, flying right (to +x), centred on the origin, wings raised.
void bird_path(cairo_t* cr, double span, int32_t variant);
// A butterfly seen from above, heading up, centred on the origin.
void butterfly_path(cairo_t* cr, double size);
// A five-petalled blossom centred on the origin.
void blossom_path(cairo_t* cr, double r);
