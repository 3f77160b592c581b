// The canvas: the 640 x 480 back buffer every screen is composed into in software, and the
// drawing state every draw obeys (blend mode, brightness, filter, clip rectangle, target).
#pragma once

#include <cstdint>  // int32_t, uint32_t

#include "media/window.h"  // SCREEN_WIDTH, SCREEN_HEIGHT

// ---------------------------------------------------------------------------------------
// Blend modes, by the numbers the game and course files use. S is the source colour after
// the brightness, A the source's alpha (its alpha channel when drawn with transparency, 1
// when drawn opaque, times the fraction of the pixel the draw covers), p the parameter / 255
// and D the destination. All values are 0..1 here and 0..255 in memory.
//
//   0 none            D = S·A + D·(1 − A)           p is ignored; A = 0 skips, A = 1 replaces
//   1 alpha           D = S·a + D·(1 − a)           a = A·p
//   2 add             D = D + S·A·p                 saturating at 1
//   3 subtract        D = D − S·A·p                 saturating at 0
//   4 multiply        D = D·(S·A + (1 − A))         p is ignored: D = D·S for opaque sources
//   5 screen          D = D + s − D·s               s = S·A·p
//  10 invert          D = (1 − S)·a + D·(1 − a)     a = A·p; opaque at p = 255: D = 1 − S
//  11 multiply-alpha  D = D·((1 − a) + S·a)         a = A·p
//
// Any other number (6..9, 12 and up, negatives) draws as 1 (alpha) with its parameter.
// Parameters are clamped to 0..255.
//
// Arithmetic. Images are kept with premultiplied colours (colour × alpha). Brightness b and
// parameter are first combined into one factor per channel, f = [b·p / 255] (alpha channel:
// f = [p]; modes 0 and 4 use p = 255), and the stored source is scaled once: s = [S·f / 255].
// Every later product of two 0..255 values is divided by 255 rounding to the nearest value,
// halves up ([x / 255] below). Then per channel, with ia = 255 − a:
//   none, alpha, invert   D = min(255, s + [D·ia / 255])        (invert: s = a − s first)
//   add / subtract        D = min(255, D + s) / max(0, D − s)
//   multiply(-alpha)      D = [D·min(255, s + ia) / 255]
//   screen                D = D + s − [D·s / 255]
// A target without an alpha channel stays opaque under every mode. On a target with an
// alpha channel the alpha follows the same rule with source alpha a (a union for none, alpha,
// invert, add and screen), except that subtract and the multiplies leave it unchanged.
// An image with an alpha channel drawn without transparency shows its stored (premultiplied)
// colours, that is, as if it had been laid over black.
// ---------------------------------------------------------------------------------------
constexpr int32_t BLEND_NONE = 0;
constexpr int32_t BLEND_ALPHA = 1;
constexpr int32_t BLEND_ADD = 2;
constexpr int32_t BLEND_SUBTRACT = 3;
constexpr int32_t BLEND_MULTIPLY = 4;
constexpr int32_t BLEND_SCREEN = 5;
constexpr int32_t BLEND_INVERT = 10;
constexpr int32_t BLEND_MULTIPLY_ALPHA = 11;

// Filters for scaled, rotated, stretched and mapped draws (draws at whole pixels ignore it).
constexpr int32_t FILTER_NEAREST = 0;
constexpr int32_t FILTER_BILINEAR = 1;

// The pseudo-handle that names the back buffer as a draw target (image handles are >= 0;
// -1 is the invalid handle, a target that draws nothing).
constexpr int32_t IMAGE_BACK_BUFFER = -2;

// The drawing state. Every draw uses it; every drawing routine that changes it puts it back
// to rest before it returns.
struct DrawState {
  int32_t blend_mode;        // a number from the table above
  int32_t blend_param;       // 0..255
  int32_t bright_r, bright_g, bright_b;  // 0..255, multiplying the drawn colours
  int32_t filter;            // FILTER_NEAREST or FILTER_BILINEAR
  int32_t clip_x1, clip_y1, clip_x2, clip_y2;  // draws touch x1 <= x < x2, y1 <= y < y2
  int32_t target;            // IMAGE_BACK_BUFFER or an image handle
};

// A drawing surface: the back buffer or an image's pixels, premultiplied 0xAARRGGBB.
struct Surface {
  uint32_t* pixels;     // nullptr when there is nothing to draw on
  int32_t width, height;
  int32_t stride;       // pixels from one row to the next
  int32_t has_alpha;    // 0: the alpha byte is always 0xFF
};

struct CanvasRecord {
  DrawState state;
  uint32_t back_buffer[SCREEN_WIDTH * SCREEN_HEIGHT];
};
extern CanvasRecord CANVAS;

// The back buffer's pixels: SCREEN_WIDTH x SCREEN_HEIGHT, row-major, 0xAARRGGBB (alpha 0xFF).
uint32_t* canvas_back_buffer();
// Clears the current draw target: black for the back buffer and images without alpha,
// transparent black for images with alpha. Returns 0, or -1 when the target is invalid.
int32_t canvas_clear();

// --- drawing state -------------------------------------------------------------------------
// The resting state: blend none, brightness (255, 255, 255), nearest, clip (0, 0)-(640, 480),
// target the back buffer.
DrawState canvas_resting_state();
// 1 when the drawing state equals the resting state.
int32_t canvas_at_rest();
// Puts every piece of the drawing state back to rest.
void canvas_rest();

void canvas_set_blend(int32_t mode, int32_t param);
// Values are clamped to 0..255.
void canvas_set_brightness(int32_t r, int32_t g, int32_t b);
// Anything but FILTER_BILINEAR means nearest.
void canvas_set_filter(int32_t filter);
// The clip rectangle (x1, y1)-(x2, y2), right and bottom edges excluded; it is kept as given
// and cut to the target's size at each draw.
void canvas_set_clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Makes the back buffer (IMAGE_BACK_BUFFER) or an off-screen image the target. An invalid
// handle is kept too: draws then do nothing until a valid target is set. Returns 1 when the
// new target can be drawn on, else -1.
int32_t canvas_set_target(int32_t target);

// The surface of the current target (pixels nullptr when it is invalid), and the clip
// rectangle cut to it. For the drawing routines of the kit.
Surface canvas_target_surface();
void canvas_effective_clip(const Surface& target, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2);

// A colour value 0x00RRGGBB from r, g, b (each clamped to 0..255).
uint32_t make_colour(int32_t r, int32_t g, int32_t b);
