// Drawing images onto the current target: at a point, mirrored, stretched, rotated and scaled
// about the centre or a pivot, mapped onto four corners, or a part of an image.
#pragma once

#include <cstdint>  // int32_t

// Every draw obeys the drawing state (canvas.h). transparent 1 honours the image's alpha
// channel; 0 draws it opaque. An invalid handle or target draws nothing. Angles are radians,
// clockwise on screen. Scaled, rotated and mapped draws sample with the current filter;
// axis-aligned ones (stretched, mirrored, float positions) repeat the image's edge pixels
// when filtering, so adjoining cells show no seams; rotated and mapped ones fade out at
// their edges under bilinear filtering.

// The image with its top-left corner at (x, y).
void draw_image(int32_t x, int32_t y, int32_t handle, int32_t transparent);
// The same at a float position: with nearest filtering the image lands on the nearest whole
// pixel; with bilinear filtering it is resampled between pixels.
void draw_image_f(double x, double y, int32_t handle, int32_t transparent);
// The image flipped left to right, top-left corner at (x, y).
void draw_image_mirrored(double x, double y, int32_t handle, int32_t transparent);
// The image stretched into (x1, y1)-(x2, y2); x2 < x1 or y2 < y1 flips it.
void draw_image_stretched(double x1, double y1, double x2, double y2, int32_t handle, int32_t transparent);
// The image scaled by scale and turned by angle about its centre, its centre at (x, y).
void draw_image_rotated(double x, double y, double scale, double angle, int32_t handle, int32_t transparent,
                        int32_t mirrored);
// The point (pivot_x, pivot_y) of the unscaled image placed at (x, y); the image scaled by
// scale and turned by angle about that point.
void draw_image_rotated_pivot(double x, double y, double pivot_x, double pivot_y, double scale, double angle,
                              int32_t handle, int32_t transparent, int32_t mirrored);
// The image's top-left, top-right, bottom-right and bottom-left corners placed at the four
// points (a projective mapping: straight lines stay straight).
void draw_image_quad(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     int32_t handle, int32_t transparent);
// The part (src_x, src_y, width, height) of the image, its top-left at (x, y). The part is
// cut to the image.
void draw_image_part(int32_t x, int32_t y, int32_t src_x, int32_t src_y, int32_t width, int32_t height,
                     int32_t handle, int32_t transparent);
