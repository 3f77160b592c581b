// What the ambient effect files share: the random draws every effect makes, the angle
// helpers, the drawing of mask images, and each effect's start-up fill and one painted frame.
#pragma once

#include <cstdint>  // int32_t

#include "render/ambient/ambient.h"

namespace ambient_parts {

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;

// A random integer 0..n from the game's generator.
int32_t draw_int(int32_t n);
// A random value in [-w/2, w/2] in steps of w/10000 (so "a ± d" is a + spread(2d)).
double spread(double w);
// t mod n brought into 0..n-1, so the clock's sign never turns a wheel backwards.
int32_t frame_mod(int32_t t, int32_t n);
// An angle brought into [0, 2π).
double wrap_angle(double a);
// The angle halfway from a to b along the shorter arc, in [0, 2π).
double mid_angle(double a, double b);
// a moved by the fraction f of the shorter arc towards b, in [0, 2π).
double ease_angle(double a, double b, double f);

// Mask image i (0..4) of the current set: scaled by scale and turned by angle about its
// centre, placed at (x, y).
void draw_centred(int32_t image, double x, double y, double scale, double angle);
// Mask image i with its point (px, py) placed at (x, y), scaled and turned about that point.
void draw_at_pivot(int32_t image, double x, double y, double px, double py, double scale,
                   double angle, int32_t mirrored);
// Mask image i with its corners on the four points (top-left, top-right, bottom-right,
// bottom-left).
void draw_on_quad(int32_t image, const double (&corners)[4][2]);

// Start-up fills, in the order init_ambient_effects calls them.
void birth_rosettes();
void birth_wanderers();
void birth_risers_and_swimmers();
void birth_flappers();
void birth_tumblers();
void birth_drifters();
void warm_up_drops();
void empty_growth_pools();

// One frame of each effect at clock t (moving its pool, and drawing it).
void paint_wheels(int32_t t);
void paint_rosettes(int32_t t);
void paint_wanderers(int32_t t);
void paint_drops(int32_t t);
void paint_risers_and_swimmers(int32_t t);
void paint_flappers(int32_t t);
void paint_tumblers(int32_t t);
void paint_stems(int32_t t);
void paint_drifters(int32_t t);
void paint_tree(int32_t t);

}  // namespace ambient_parts
