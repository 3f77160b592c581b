// Boxes, lines and ovals: each shape is cut into runs of pixels on rows, and every run is
// blended in the shape's colour by the current drawing state.
#include "media/draw_shapes.h"

#include <cmath>    // ceil, floor, sqrt
#include <utility>  // swap

#include "media/blend.h"
#include "media/canvas.h"

namespace {

// One shape draw: the target, its clip and the blend setup, fixed at the start.
struct ShapePen {
  Surface target;
  int32_t clip[4];
  BlendSetup setup;
  uint32_t colour;  // premultiplied, opaque
  bool usable;
};

ShapePen make_pen(uint32_t colour) {
  ShapePen pen = {};
  pen.target = canvas_target_surface();
  if (!pen.target.pixels) return pen;
  canvas_effective_clip(pen.target, &pen.clip[0], &pen.clip[1], &pen.clip[2], &pen.clip[3]);
  pen.setup = blend_setup_current();
  pen.colour = 0xFF000000u | (colour & 0x00FFFFFFu);
  pen.usable = !pen.setup.no_effect && pen.clip[0] < pen.clip[2] && pen.clip[1] < pen.clip[3];
  return pen;
}

// Pixels xa..xb-1 of row y.
void run(const ShapePen& pen, int64_t y, int64_t xa, int64_t xb) {
  if (y < pen.clip[1] || y >= pen.clip[3]) return;
  if (xa < pen.clip[0]) xa = pen.clip[0];
  if (xb > pen.clip[2]) xb = pen.clip[2];
  if (xa >= xb) return;
  blend_solid_row(pen.setup, pen.target.pixels + y * pen.target.stride + xa, pen.colour, static_cast<int32_t>(xb - xa));
}

// Half the width of the oval (rx, ry) on the row dy away from its centre: the largest dx
// with (dx / rx)² + (dy / ry)² <= 1, or -1 when the row misses it.
int64_t oval_half_width(int64_t rx, int64_t ry, int64_t dy) {
  if (rx < 0 || ry < 0 || dy > ry || dy < -ry) return -1;
  if (ry == 0) return rx;
  const int64_t room = rx * rx * (ry * ry - dy * dy);  // dx² · ry² must not pass it
  int64_t dx = static_cast<int64_t>(std::sqrt(static_cast<double>(room) / static_cast<double>(ry * ry)));
  while (dx > 0 && dx * dx * ry * ry > room) --dx;
  while ((dx + 1) * (dx + 1) * ry * ry <= room) ++dx;
  return dx;
}

}  // namespace

void draw_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t filled) {
  const ShapePen pen = make_pen(colour);
  if (!pen.usable) return;
  int64_t left = x1, top = y1, right = x2, bottom = y2;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return;
  // Only the rows inside the clip are visited.
  const int64_t from = top > pen.clip[1] ? top : pen.clip[1];
  const int64_t to = bottom < pen.clip[3] ? bottom : pen.clip[3];
  if (filled || right - left <= 2 || bottom - top <= 2) {
    for (int64_t y = from; y < to; ++y) run(pen, y, left, right);
    return;
  }
  run(pen, top, left, right);
  for (int64_t y = from > top + 1 ? from : top + 1; y < to && y < bottom - 1; ++y) {
    run(pen, y, left, left + 1);
    run(pen, y, right - 1, right);
  }
  run(pen, bottom - 1, left, right);
}

void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t thickness) {
  const ShapePen pen = make_pen(colour);
  if (!pen.usable || (x1 == x2 && y1 == y2)) return;
  const double t = thickness < 1 ? 1.0 : thickness;
  const double vx = static_cast<double>(x2) - x1, vy = static_cast<double>(y2) - y1;
  const double length = std::sqrt(vx * vx + vy * vy);
  const double ux = vx / length, uy = vy / length;  // along the line
  const double nx = -uy, ny = ux;                  // across it
  // Pixel (px, py) belongs when 0 <= along < length and -t/2 <= across < t/2, measured from
  // the centre of the first pixel.
  auto inside = [&](int64_t px, int64_t py) {
    const double cx = static_cast<double>(px - x1), cy = static_cast<double>(py - y1);
    const double along = cx * ux + cy * uy, across = cx * nx + cy * ny;
    return along >= 0 && along < length && across >= -t / 2 && across < t / 2;
  };
  // The pixels that can belong, cut to the clip.
  const double reach = t / 2 + 1;
  const double ya = std::floor((y1 < y2 ? y1 : y2) - reach), yb = std::ceil((y1 > y2 ? y1 : y2) + reach);
  const double xa = std::floor((x1 < x2 ? x1 : x2) - reach), xb = std::ceil((x1 > x2 ? x1 : x2) + reach);
  const int64_t row_from = ya > pen.clip[1] ? static_cast<int64_t>(ya) : pen.clip[1];
  const int64_t row_to = yb < pen.clip[3] - 1 ? static_cast<int64_t>(yb) : pen.clip[3] - 1;
  const int64_t col_from = xa > pen.clip[0] ? static_cast<int64_t>(xa) : pen.clip[0];
  const int64_t col_to = xb < pen.clip[2] - 1 ? static_cast<int64_t>(xb) : pen.clip[2] - 1;
  for (int64_t py = row_from; py <= row_to; ++py) {
    // The band is convex, so each row holds one run; find its ends by the exact test.
    int64_t first = col_from;
    while (first <= col_to && !inside(first, py)) ++first;
    if (first > col_to) continue;
    int64_t last = first;
    while (last + 1 <= col_to && inside(last + 1, py)) ++last;
    run(pen, py, first, last + 1);
  }
}

void draw_oval(int32_t x, int32_t y, int32_t rx, int32_t ry, uint32_t colour, int32_t filled, int32_t thickness) {
  const ShapePen pen = make_pen(colour);
  if (!pen.usable || rx < 0 || ry < 0) return;
  rx = rx > OVAL_MAX_RADIUS ? OVAL_MAX_RADIUS : rx;
  ry = ry > OVAL_MAX_RADIUS ? OVAL_MAX_RADIUS : ry;
  const int32_t t = thickness < 1 ? 1 : thickness;
  // Only the rows inside the clip are visited.
  const int64_t from = -ry > pen.clip[1] - static_cast<int64_t>(y) ? -ry : pen.clip[1] - static_cast<int64_t>(y);
  const int64_t to = ry < pen.clip[3] - 1 - static_cast<int64_t>(y) ? ry : pen.clip[3] - 1 - static_cast<int64_t>(y);
  for (int64_t dy = from; dy <= to; ++dy) {
    const int64_t outer = oval_half_width(rx, ry, dy);
    if (outer < 0) continue;
    const int64_t inner = filled ? -1 : oval_half_width(static_cast<int64_t>(rx) - t, static_cast<int64_t>(ry) - t, dy);
    const int64_t cx = x, cy = y;
    if (inner < 0) {
      run(pen, cy + dy, cx - outer, cx + outer + 1);
    } else {
      run(pen, cy + dy, cx - outer, cx - inner);
      run(pen, cy + dy, cx + inner + 1, cx + outer + 1);
    }
  }
}
