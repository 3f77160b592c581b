// Drawing plain shapes onto the current target: boxes, lines with thickness and ovals,
// filled or outlined, in a colour made by make_colour.
#pragma once

#include <cstdint>  // int32_t, uint32_t

// Shapes obey the drawing state like images do (the colour is an opaque source; the
// brightness multiplies it). A pixel belongs to a shape when its centre lies inside it.

// The box (x1, y1)-(x2, y2), right and bottom edges excluded (corners in any order).
// Outlined: its one-pixel border.
void draw_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t filled);
// A line from (x1, y1) to (x2, y2), the end point excluded, thickness pixels wide: the pixels
// whose centres lie in the band along the line through the centres of the two end pixels.
// A horizontal or vertical line of thickness 1 is exactly the pixels from start to end.
void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t thickness);
// Largest radius an oval is drawn with (larger ones are drawn with it).
constexpr int32_t OVAL_MAX_RADIUS = 32767;
// The oval centred on pixel (x, y) with radii rx, ry (it spans 2·rx + 1 pixels across).
// Outlined: the ring thickness pixels wide inside its edge.
void draw_oval(int32_t x, int32_t y, int32_t rx, int32_t ry, uint32_t colour, int32_t filled, int32_t thickness);
