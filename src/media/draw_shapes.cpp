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
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  if (filled || x2 - x1 <= 2 || y2 - y1 <= 2) {
    for (int64_t y = y1; y < y2; ++y) run(pen, y, x1, x2);
    return;
  }
  run(pen, y1, x1, x2);
  for (int64_t y = y1 + 1; y < y2 - 1; ++y) {
    run(pen, y, x1, x1 + 1);
    run(pen, y, x2 - 1, x2);
  }
  run(pen, y2 - 1, x1, x2);
}

void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t thickness) {
  const ShapePen pen = make_pen(colour);
  if (!pen.usable || (x1 == x2 && y1 == y2)) return;
  const double t = thickness < 1 ? 1.0 : thickness;
  const double vx = x2 - x1, vy = y2 - y1;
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
  const double reach = t / 2 + 1;
  const int64_t ya = static_cast<int64_t>(std::floor((y1 < y2 ? y1 : y2) - reach));
  const int64_t yb = static_cast<int64_t>(std::ceil((y1 > y2 ? y1 : y2) + reach));
  const int64_t xa = static_cast<int64_t>(std::floor((x1 < x2 ? x1 : x2) - reach));
  const int64_t xb = static_cast<int64_t>(std::ceil((x1 > x2 ? x1 : x2) + reach));
  for (int64_t py = ya < pen.clip[1] ? pen.clip[1] : ya; py <= yb && py < pen.clip[3]; ++py) {
    // The band is convex, so each row holds one run; find its ends by the exact test.
    int64_t first = -1;
    for (int64_t px = xa; px <= xb; ++px) {
      if (inside(px, py)) {
        first = px;
        break;
      }
    }
    if (first < 0) continue;
    int64_t last = first;
    while (last + 1 <= xb && inside(last + 1, py)) ++last;
    run(pen, py, first, last + 1);
  }
}

void draw_oval(int32_t x, int32_t y, int32_t rx, int32_t ry, uint32_t colour, int32_t filled, int32_t thickness) {
  const ShapePen pen = make_pen(colour);
  if (!pen.usable || rx < 0 || ry < 0) return;
  const int32_t t = thickness < 1 ? 1 : thickness;
  for (int64_t dy = -ry; dy <= ry; ++dy) {
    const int64_t outer = oval_half_width(rx, ry, dy);
    if (outer < 0) continue;
    const int64_t inner = filled ? -1 : oval_half_width(rx - t, ry - t, dy);
    if (inner < 0) {
      run(pen, y + dy, x - outer, x + outer + 1);
    } else {
      run(pen, y + dy, x - outer, x - inner);
      run(pen, y + dy, x + inner + 1, x + outer + 1);
    }
  }
}
