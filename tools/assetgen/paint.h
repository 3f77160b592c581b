// Drawing helpers over cairo for the generated images: pictures with alpha, cells of a sheet,
// rounded boxes, gradients, soft glows by blurring, text in the game's display face, and a
// small deterministic random sequence.
#pragma once

#include <cairo.h>

#include <cstdint>  // int32_t, uint32_t

#include "palette.h"

// A picture being drawn: a cairo image surface (premultiplied ARGB) and its context.
struct Picture {
  cairo_surface_t* surface;
  cairo_t* cr;
  int32_t width, height;
};

// A transparent picture of width x height.
Picture picture_new(int32_t width, int32_t height);
// A picture filled with one opaque colour.
Picture picture_filled(int32_t width, int32_t height, Rgb colour);
// Writes the picture as PNG at root/relative and frees it. Returns 1, or -1 on failure.
int32_t picture_save(Picture& picture, const char* relative);
// Frees the picture without saving it.
void picture_free(Picture& picture);

// Draws into cell (column, row) of a sheet of cells of width x height: translates the
// origin to the cell's corner and clips to it until cell_end.
void cell_begin(cairo_t* cr, int32_t column, int32_t row, int32_t width, int32_t height);
void cell_end(cairo_t* cr);

void set_colour(cairo_t* cr, Rgb colour, double alpha = 1.0);
// The path of a box with rounded corners.
void rounded_box(cairo_t* cr, double x, double y, double w, double h, double radius);
// A linear gradient from (x0, y0) to (x1, y1) through evenly spaced stops.
cairo_pattern_t* linear_ramp(double x0, double y0, double x1, double y1, const Rgb* stops, int32_t count,
                             double alpha = 1.0);
// A round glow at (x, y): colour at the centre fading to nothing at radius.
void radial_glow(cairo_t* cr, double x, double y, double radius, Rgb colour, double alpha);

// Blurs the picture in place with three box passes of the given radius (a close match of a
// Gaussian), alpha and colour alike.
void blur(Picture& picture, int32_t radius);
// Draws source over target at (x, y) with the given operator and opacity.
void composite(Picture& target, const Picture& source, double x, double y, cairo_operator_t op, double alpha);
// A copy of the picture.
Picture picture_copy(const Picture& picture);

// Text in the display face (a bold, condensed sans) at a pixel size; the path is left in the
// context for the caller to fill or stroke. Returns the text's advance width.
double text_path(cairo_t* cr, const char* text, double x, double baseline, double size, bool condensed = true);
// The advance width text_path would give.
double text_width(cairo_t* cr, const char* text, double size, bool condensed = true);

// A deterministic sequence of pseudo-random numbers (a 32-bit linear congruential generator:
// the same seed gives the same picture on every machine).
struct Random {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  // 0 <= value < 1
  double unit() { return (next() & 0xFFFFFF) / 16777216.0; }
  // lo <= value < hi
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
};
