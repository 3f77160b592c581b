// Drawing images: every role becomes a mapping from the image (or a part of it) to the target;
// whole-pixel placements copy rows, turned ones go to turned_images, scaled and projective to pixman.
#include "media/draw_images.h"

#include <pixman.h>

#include <cmath>  // floor, ceil, cos, sin

#include "media/blend.h"
#include "media/canvas.h"
#include "media/images.h"
#include "media/turned_images.h"

namespace {

constexpr int32_t BAND_ROWS = 32;
// Four corners that miss a parallelogram by less than this (in pixels) are drawn as one.
constexpr double PARALLELOGRAM_TOLERANCE = 1e-9;

struct DrawImagesRecord {
  uint32_t band[BLEND_MAX_ROW * BAND_ROWS];
  pixman_image_t* band_image;
};
DrawImagesRecord DRAW_IMAGES = {};

// dest = M · (u, v, 1) for (u, v) in the part's own pixel coordinates (0..width, 0..height).
struct Mapping {
  double m[9];
};

Mapping multiply(const Mapping& a, const Mapping& b) {
  Mapping r = {};
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j)
      for (int32_t k = 0; k < 3; ++k) r.m[i * 3 + j] += a.m[i * 3 + k] * b.m[k * 3 + j];
  return r;
}

Mapping translation(double x, double y) { return {{1, 0, x, 0, 1, y, 0, 0, 1}}; }
Mapping scaling(double sx, double sy) { return {{sx, 0, 0, 0, sy, 0, 0, 0, 1}}; }
Mapping rotation(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {{c, -s, 0, s, c, 0, 0, 0, 1}};
}

bool whole(double v) { return std::fabs(v) < 1e9 && v == std::floor(v); }

pixman_image_t* band_image() {
  if (!DRAW_IMAGES.band_image) {
    DRAW_IMAGES.band_image = pixman_image_create_bits(PIXMAN_a8r8g8b8, BLEND_MAX_ROW, BAND_ROWS, DRAW_IMAGES.band,
                                                      BLEND_MAX_ROW * 4);
  }
  return DRAW_IMAGES.band_image;
}

// Copies rows of the part straight onto the target, shifted by (dx, dy).
void draw_shifted(const ImageSlot& img, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx, int32_t dy,
                  const Surface& target, const int32_t clip[4], const BlendSetup& setup, SourceAlpha alpha) {
  const int32_t x0 = dx > clip[0] ? dx : clip[0];
  const int32_t y0 = dy > clip[1] ? dy : clip[1];
  const int32_t x1 = dx + sw < clip[2] ? dx + sw : clip[2];
  const int32_t y1 = dy + sh < clip[3] ? dy + sh : clip[3];
  if (x0 >= x1 || y0 >= y1) return;
  for (int32_t y = y0; y < y1; ++y) {
    const uint32_t* src = img.pixels + static_cast<int64_t>(sy + y - dy) * img.width + sx + (x0 - dx);
    uint32_t* dst = target.pixels + static_cast<int64_t>(y) * target.stride + x0;
    blend_row(setup, dst, src, x1 - x0, alpha);
  }
}

// Draws the part (sx, sy, sw, sh) of an image through the mapping map.
void draw_mapped(int32_t handle, int32_t sx, int32_t sy, int32_t sw, int32_t sh, const Mapping& map,
                 int32_t transparent) {
  const ImageSlot* img = image_slot(handle);
  if (!img) return;
  const Surface target = canvas_target_surface();
  if (!target.pixels) return;
  // Cut the part to the image (callers keep sx, sy >= 0).
  if (sx < 0 || sy < 0) return;
  if (static_cast<int64_t>(sx) + sw > img->width) sw = img->width - sx;
  if (static_cast<int64_t>(sy) + sh > img->height) sh = img->height - sy;
  if (sw <= 0 || sh <= 0) return;
  int32_t clip[4];
  canvas_effective_clip(target, &clip[0], &clip[1], &clip[2], &clip[3]);
  if (clip[0] >= clip[2] || clip[1] >= clip[3]) return;
  const BlendSetup setup = blend_setup_current();
  if (setup.no_effect) return;
  const SourceAlpha alpha = !img->has_alpha ? SOURCE_OPAQUE : (transparent ? SOURCE_ALPHA : SOURCE_FORCE_OPAQUE);
  const double* m = map.m;
  const bool affine = m[6] == 0 && m[7] == 0 && m[8] == 1;
  const bool axis = affine && m[1] == 0 && m[3] == 0;

  // Placements at whole pixels, and unscaled ones under nearest filtering, are plain shifts:
  // pixel i of the target shows the part's pixel whose span holds i's centre.
  if (axis && m[0] == 1 && m[4] == 1 && std::fabs(m[2]) < 1e9 && std::fabs(m[5]) < 1e9 &&
      ((whole(m[2]) && whole(m[5])) || CANVAS.state.filter == FILTER_NEAREST)) {
    const int32_t dx = static_cast<int32_t>(std::ceil(m[2] - 0.5));
    const int32_t dy = static_cast<int32_t>(std::ceil(m[5] - 0.5));
    draw_shifted(*img, sx, sy, sw, sh, dx, dy, target, clip, setup, alpha);
    return;
  }

  // The target pixels the mapped part can touch.
  double min_x = 1e18, min_y = 1e18, max_x = -1e18, max_y = -1e18;
  const double corners[4][2] = {{0, 0}, {double(sw), 0}, {double(sw), double(sh)}, {0, double(sh)}};
  for (const auto& c : corners) {
    const double w = m[6] * c[0] + m[7] * c[1] + m[8];
    if (!(w > 1e-9)) return;  // the part would reach past the horizon
    const double x = (m[0] * c[0] + m[1] * c[1] + m[2]) / w;
    const double y = (m[3] * c[0] + m[4] * c[1] + m[5]) / w;
    min_x = x < min_x ? x : min_x;
    max_x = x > max_x ? x : max_x;
    min_y = y < min_y ? y : min_y;
    max_y = y > max_y ? y : max_y;
  }
  // Axis-aligned draws cover the pixels whose centres fall inside; others every pixel they
  // touch (sampling outside the image gives transparent pixels there).
  double fx0 = axis ? std::ceil(min_x - 0.5) : std::floor(min_x);
  double fy0 = axis ? std::ceil(min_y - 0.5) : std::floor(min_y);
  double fx1 = axis ? std::ceil(max_x - 0.5) : std::ceil(max_x);
  double fy1 = axis ? std::ceil(max_y - 0.5) : std::ceil(max_y);
  fx0 = fx0 < clip[0] ? clip[0] : fx0;
  fy0 = fy0 < clip[1] ? clip[1] : fy0;
  fx1 = fx1 > clip[2] ? clip[2] : fx1;
  fy1 = fy1 > clip[3] ? clip[3] : fy1;
  if (!(fx0 < fx1) || !(fy0 < fy1)) return;
  const int32_t left = static_cast<int32_t>(fx0), top = static_cast<int32_t>(fy0);
  const int32_t x1 = static_cast<int32_t>(fx1), y1 = static_cast<int32_t>(fy1);

  // Pixman maps target points to image points: the inverse of the mapping.
  pixman_f_transform forward, inverse;
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) forward.m[i][j] = m[i * 3 + j];
  if (!pixman_f_transform_invert(&inverse, &forward)) return;

  if (affine && !axis) {
    // An image turned and shrunk below a millionth of a pixel shows nothing.
    if (!(std::fabs(inverse.m[0][0]) < 1e6 && std::fabs(inverse.m[1][0]) < 1e6)) return;
    const double inv[6] = {inverse.m[0][0], inverse.m[0][1], inverse.m[0][2],
                           inverse.m[1][0], inverse.m[1][1], inverse.m[1][2]};
    // An image drawn onto itself keeps every pixel: its blank regions may fill while it is drawn.
    const TurnedImage turned = {img->pixels + static_cast<int64_t>(sy) * img->width + sx,
                                img->width,
                                sw,
                                sh,
                                (!transparent || !img->has_alpha) ? 0xFF000000u : 0u,
                                CANVAS.state.filter == FILTER_BILINEAR,
                                img->pixels != target.pixels,
                                img->stamp};
    draw_turned_mapping(turned, inv, left, top, x1, y1, target, setup);
    return;
  }
  // Axis-aligned scaling and projective mappings (four corners not forming a parallelogram)
  // are pixman's: it has vector code for the first and is the only one with the second.
  pixman_transform fixed;
  if (!pixman_transform_from_pixman_f_transform(&fixed, &inverse)) return;
  pixman_image_t* view = transparent ? img->with_alpha : img->opaque;
  pixman_image_t* part = view;
  if (sx != 0 || sy != 0 || sw != img->width || sh != img->height) {
    part = pixman_image_create_bits(transparent && img->has_alpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, sw, sh,
                                    img->pixels + static_cast<int64_t>(sy) * img->width + sx, img->width * 4);
    if (!part) return;
  }
  pixman_image_set_transform(part, &fixed);
  pixman_image_set_filter(part, CANVAS.state.filter == FILTER_BILINEAR ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST,
                          nullptr, 0);
  pixman_image_set_repeat(part, axis ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
  pixman_image_t* band = band_image();
  const int32_t width = x1 - left;
  for (int32_t y = top; y < y1; y += BAND_ROWS) {
    const int32_t rows = y1 - y < BAND_ROWS ? y1 - y : BAND_ROWS;
    pixman_image_composite32(PIXMAN_OP_SRC, part, nullptr, band, left, y, 0, 0, 0, 0, width, rows);
    for (int32_t r = 0; r < rows; ++r) {
      uint32_t* dst = target.pixels + static_cast<int64_t>(y + r) * target.stride + left;
      blend_row(setup, dst, DRAW_IMAGES.band + static_cast<int64_t>(r) * BLEND_MAX_ROW, width, SOURCE_ALPHA);
    }
  }
  if (part != view) {
    pixman_image_unref(part);
  } else {
    pixman_image_set_transform(view, nullptr);
  }
}

int32_t image_width(int32_t handle) {
  int32_t w = 0, h = 0;
  image_size(handle, &w, &h);
  return w;
}

int32_t image_height(int32_t handle) {
  int32_t w = 0, h = 0;
  image_size(handle, &w, &h);
  return h;
}

// Scale, turn and place an image about the point (px, py) of it; mirrored flips it about the
// vertical line through that point.
void draw_turned(double x, double y, double px, double py, double scale, double angle, int32_t handle,
                 int32_t transparent, int32_t mirrored) {
  int32_t w = 0, h = 0;
  if (image_size(handle, &w, &h) < 0) return;
  Mapping map = multiply(translation(x, y), multiply(rotation(angle), scaling(mirrored ? -scale : scale, scale)));
  map = multiply(map, translation(-px, -py));
  draw_mapped(handle, 0, 0, w, h, map, transparent);
}

}  // namespace

void draw_image(int32_t x, int32_t y, int32_t handle, int32_t transparent) {
  draw_mapped(handle, 0, 0, image_width(handle), image_height(handle), translation(x, y), transparent);
}

void draw_image_f(double x, double y, int32_t handle, int32_t transparent) {
  draw_mapped(handle, 0, 0, image_width(handle), image_height(handle), translation(x, y), transparent);
}

void draw_image_mirrored(double x, double y, int32_t handle, int32_t transparent) {
  const int32_t w = image_width(handle);
  draw_mapped(handle, 0, 0, w, image_height(handle), {{-1, 0, x + w, 0, 1, y, 0, 0, 1}}, transparent);
}

void draw_image_stretched(double x1, double y1, double x2, double y2, int32_t handle, int32_t transparent) {
  const int32_t w = image_width(handle), h = image_height(handle);
  if (w <= 0 || h <= 0) return;
  draw_mapped(handle, 0, 0, w, h, {{(x2 - x1) / w, 0, x1, 0, (y2 - y1) / h, y1, 0, 0, 1}}, transparent);
}

void draw_image_rotated(double x, double y, double scale, double angle, int32_t handle, int32_t transparent,
                        int32_t mirrored) {
  draw_turned(x, y, image_width(handle) / 2.0, image_height(handle) / 2.0, scale, angle, handle, transparent,
              mirrored);
}

void draw_image_rotated_pivot(double x, double y, double pivot_x, double pivot_y, double scale, double angle,
                              int32_t handle, int32_t transparent, int32_t mirrored) {
  draw_turned(x, y, pivot_x, pivot_y, scale, angle, handle, transparent, mirrored);
}

void draw_image_quad(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     int32_t handle, int32_t transparent) {
  const int32_t w = image_width(handle), h = image_height(handle);
  if (w <= 0 || h <= 0) return;
  // The square (0, 0)-(1, 1) onto the four points, then the image onto the square.
  const double dx1 = x2 - x3, dx2 = x4 - x3, dx3 = x1 - x2 + x3 - x4;
  const double dy1 = y2 - y3, dy2 = y4 - y3, dy3 = y1 - y2 + y3 - y4;
  Mapping square;
  // Corners of a turned rectangle computed with sines and cosines miss a parallelogram by a
  // rounding error; mapped projectively they would sample differently from the same
  // rectangle that happened to round exactly, so such corners count as a parallelogram.
  if (std::fabs(dx3) < PARALLELOGRAM_TOLERANCE && std::fabs(dy3) < PARALLELOGRAM_TOLERANCE) {
    square = {{x2 - x1, x3 - x2, x1, y2 - y1, y3 - y2, y1, 0, 0, 1}};
  } else {
    const double det = dx1 * dy2 - dx2 * dy1;
    if (det == 0) return;
    const double g = (dx3 * dy2 - dx2 * dy3) / det;
    const double hh = (dx1 * dy3 - dx3 * dy1) / det;
    square = {{x2 - x1 + g * x2, x4 - x1 + hh * x4, x1, y2 - y1 + g * y2, y4 - y1 + hh * y4, y1, g, hh, 1}};
  }
  draw_mapped(handle, 0, 0, w, h, multiply(square, scaling(1.0 / w, 1.0 / h)), transparent);
}

void draw_image_part(int32_t x, int32_t y, int32_t src_x, int32_t src_y, int32_t width, int32_t height,
                     int32_t handle, int32_t transparent) {
  // A part starting left of or above the image keeps its placement for the pixels it has.
  const int64_t cut_x = src_x < 0 ? -static_cast<int64_t>(src_x) : 0;
  const int64_t cut_y = src_y < 0 ? -static_cast<int64_t>(src_y) : 0;
  if (cut_x >= width || cut_y >= height) return;
  draw_mapped(handle, static_cast<int32_t>(src_x + cut_x), static_cast<int32_t>(src_y + cut_y),
              static_cast<int32_t>(width - cut_x), static_cast<int32_t>(height - cut_y),
              translation(static_cast<double>(x) + cut_x, static_cast<double>(y) + cut_y), transparent);
}
