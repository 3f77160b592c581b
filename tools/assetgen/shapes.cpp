// The natural shapes as cairo paths.
#include "shapes.h"

#include <cmath>  // sin, cos

namespace {
// TAU is one full turn in radians; TAU / 2 is a half turn and TAU / 4 a quarter, used below for
// arc ends and starting angles.
constexpr double TAU = 6.283185307179586;
}

// The right edge curves out to (notch * 0.6, -length), dips to (0, -length + notch), climbs to
// (-notch * 0.6, -length), and the mirrored curve returns to the origin; with notch 0 all three
// tip points meet at (0, -length), giving a plain point; e.g. length 10, notch 2 puts the tip
// corners at x = ±1.2 and the notch bottom at y = -8.
void petal_path(cairo_t* cr, double length, double width, double notch) {
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, width * 0.9, -length * 0.25, width * 0.6, -length * 0.95, notch * 0.6, -length);
  cairo_line_to(cr, 0, -length + notch);
  cairo_line_to(cr, -notch * 0.6, -length);
  cairo_curve_to(cr, -width * 0.6, -length * 0.95, -width * 0.9, -length * 0.25, 0, 0);
  cairo_close_path(cr);
}

void drop_path(cairo_t* cr, double r) {
  cairo_move_to(cr, 0, -2.6 * r);
  cairo_curve_to(cr, r * 0.35, -1.6 * r, r, -0.9 * r, r, 0);
  // With y growing downward, the arc from angle 0 to a half turn runs from (r, 0) through (0, r)
  // to (-r, 0), the round lower end, so the whole drop is 3.6 r tall.
  cairo_arc(cr, 0, 0, r, 0, TAU / 2);
  cairo_curve_to(cr, -r, -0.9 * r, -r * 0.35, -1.6 * r, 0, -2.6 * r);
  cairo_close_path(cr);
}

void leaf_path(cairo_t* cr, double length, double width) {
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, width * 0.75, -length * 0.2, width * 0.6, -length * 0.75, 0, -length);
  cairo_curve_to(cr, -width * 0.6, -length * 0.75, -width * 0.75, -length * 0.2, 0, 0);
  cairo_close_path(cr);
}

void lobed_leaf_path(cairo_t* cr, double r) {
  // Five lobes: a star of ten points alternating between the full and a shallow radius.
  for (int32_t i = 0; i < 10; ++i) {
    // The angle starts straight up (-TAU / 4, since y points down) and steps a tenth of a turn;
    // even points reach r as lobe tips, odd ones 0.48 r as the cuts between lobes, so i = 0 lands
    // at (0, -r).
    const double a = -TAU / 4 + TAU * i / 10;
    const double reach = i % 2 == 0 ? r : r * 0.48;
    // With no current point, cairo treats this first line_to as a move_to.
    cairo_line_to(cr, std::cos(a) * reach, std::sin(a) * reach);
  }
  cairo_close_path(cr);
  // A separate closed subpath adds a stem tapering from 0.1 r wide at the centre to 0.06 r,
  // reaching 1.1 r below it.
  cairo_move_to(cr, -r * 0.05, 0);
  cairo_line_to(cr, r * 0.05, 0);
  cairo_line_to(cr, r * 0.03, r * 1.1);
  cairo_line_to(cr, -r * 0.03, r * 1.1);
  cairo_close_path(cr);
}

void crystal_stroke(cairo_t* cr, double r, int32_t variant) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Variant 2 draws thicker lines, 0.12 r; every other variant uses 0.08 r.
  cairo_set_line_width(cr, r * (variant == 2 ? 0.12 : 0.08));
  for (int32_t arm = 0; arm < 6; ++arm) {
    cairo_save(cr);
    // cairo transforms each point as it is added, so the arms keep their rotation after the
    // restore and the single stroke below draws all six.
    cairo_rotate(cr, TAU * arm / 6);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -r);
    const int32_t branches = variant == 1 ? 3 : 2;
    for (int32_t b = 1; b <= branches; ++b) {
      // Branches sit evenly along the arm; with 2 branches they start at -0.45 r and -0.65 r, with
      // 3 at -0.4 r, -0.55 r and -0.7 r.
      const double at = -r * (0.25 + 0.6 * b / (branches + 1.0));
      // Branches shorten towards the tip by 1.2 - 0.3 b (0.9, 0.6, 0.3); e.g. variant 0, b = 1
      // gives 0.22 * 0.9 = 0.198 r.
      const double reach = r * (variant == 3 ? 0.32 : 0.22) * (1.2 - 0.3 * b);
      cairo_move_to(cr, 0, at);
      cairo_line_to(cr, reach, at - reach * 0.8);
      cairo_move_to(cr, 0, at);
      cairo_line_to(cr, -reach, at - reach * 0.8);
    }
    cairo_restore(cr);
  }
  cairo_stroke(cr);
  // cairo_stroke has cleared the path, so variants 2 and 3 fill a fresh hexagon of radius 0.3 r at
  // the centre, one corner straight up.
  if (variant == 2 || variant == 3) {
    for (int32_t i = 0; i < 6; ++i) {
      const double a = TAU * i / 6 - TAU / 4;
      const double x = std::cos(a) * r * 0.3, y = std::sin(a) * r * 0.3;
      if (i == 0) {
        cairo_move_to(cr, x, y);
      } else {
        cairo_line_to(cr, x, y);
      }
    }
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void fish_path(cairo_t* cr, double length, double height, int32_t variant) {
  // For length 100, height 40: half 50, h 20, tail tips at (50, ±16) (±22 for variant 2), fork at
  // (42.5, 0); variant 1 deepens only the lower curve by 1.25.
  const double half = length / 2, h = height / 2;
  const double belly = variant == 1 ? 1.25 : 1.0;
  cairo_move_to(cr, -half, 0);
  cairo_curve_to(cr, -half * 0.6, -h * 1.1, half * 0.2, -h * 1.1, half * 0.55, -h * 0.15);
  cairo_line_to(cr, half, -h * (variant == 2 ? 1.1 : 0.8));
  cairo_line_to(cr, half * 0.85, 0);
  cairo_line_to(cr, half, h * (variant == 2 ? 1.1 : 0.8));
  cairo_line_to(cr, half * 0.55, h * 0.15);
  cairo_curve_to(cr, half * 0.2, h * 1.1 * belly, -half * 0.6, h * 1.1 * belly, -half, 0);
  cairo_close_path(cr);
}

void wing_path(cairo_t* cr, double reach_x, double reach_y, double breadth) {
  const double len = std::sqrt(reach_x * reach_x + reach_y * reach_y);
  // (nx, ny) is the reach direction turned a quarter turn and scaled to breadth; e.g. reach (0,
  // -10), breadth 3 gives (3, 0), so the leading edge bows to +x by up to 3 and the trailing edge
  // back by 0.3 of that on the other side.
  const double nx = -reach_y / len * breadth, ny = reach_x / len * breadth;
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, reach_x * 0.3 + nx, reach_y * 0.3 + ny, reach_x * 0.8 + nx * 0.6, reach_y * 0.8 + ny * 0.6,
                 reach_x, reach_y);
  cairo_curve_to(cr, reach_x * 0.7 - nx * 0.3, reach_y * 0.7 - ny * 0.3, reach_x * 0.3 - nx * 0.3,
                 reach_y * 0.3 - ny * 0.3, 0, 0);
  cairo_close_path(cr);
}

void bird_path(cairo_t* cr, double span, int32_t variant) {
  const double s = span / 2;
  cairo_save(cr);
  // Variant 1 flattens the whole bird vertically to 0.8; the outer restore at the end removes
  // this.
  cairo_scale(cr, 1.0, variant == 1 ? 0.8 : 1.0);
  // Body with a small head forward and a tail behind.
  cairo_save(cr);
  // The body is an ellipse 1.1 s wide and 0.462 s tall; its points are fixed when added, so it
  // stays flattened after the restore.
  cairo_scale(cr, 1.0, 0.42);
  cairo_arc(cr, 0, 0, s * 0.55, 0, TAU);
  cairo_restore(cr);
  cairo_close_path(cr);
  // Head: a circle of radius 0.19 s centred at (0.52 s, -0.08 s); the beak triangle follows, then
  // the tail, whose tip variant 2 lifts to -0.22 s.
  cairo_arc(cr, s * 0.52, -s * 0.08, s * 0.19, 0, TAU);
  cairo_close_path(cr);
  cairo_move_to(cr, s * 0.68, -s * 0.08);
  cairo_line_to(cr, s * 0.9, -s * 0.02);
  cairo_line_to(cr, s * 0.68, s * 0.02);
  cairo_close_path(cr);
  cairo_move_to(cr, -s * 0.4, -s * 0.05);
  cairo_line_to(cr, -s * 0.92, -s * (variant == 2 ? 0.22 : 0.12));
  cairo_line_to(cr, -s * 0.86, s * 0.12);
  cairo_close_path(cr);
  // The raised wing: a broad leading edge curving up to the tip, the trailing edge back down.
  // (Drawn turning the same way as the body, so where they overlap the fill adds up.)
  cairo_move_to(cr, -s * 0.3, -s * 0.05);
  cairo_curve_to(cr, -s * 0.45, -s * 0.35, -s * 0.45, -s * 0.75, -s * 0.7, -s * 0.95);
  cairo_curve_to(cr, -s * 0.15, -s * 0.85, s * 0.25, -s * 0.55, s * 0.3, -s * 0.08);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void butterfly_path(cairo_t* cr, double size) {
  for (int32_t side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    // Scaling x by -1 then 1 mirrors the same coordinates into the left and right forewing and
    // hindwing.
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, 0, -size * 0.05);
    cairo_curve_to(cr, size * 0.25, -size * 0.55, size * 0.62, -size * 0.5, size * 0.5, -size * 0.12);
    cairo_curve_to(cr, size * 0.45, size * 0.0, size * 0.2, size * 0.0, 0, 0);
    cairo_close_path(cr);
    cairo_move_to(cr, 0, size * 0.02);
    cairo_curve_to(cr, size * 0.35, size * 0.05, size * 0.45, size * 0.38, size * 0.22, size * 0.42);
    cairo_curve_to(cr, size * 0.12, size * 0.44, size * 0.05, size * 0.25, 0, size * 0.1);
    cairo_close_path(cr);
    cairo_restore(cr);
  }
  cairo_save(cr);
  // The body is a circle of radius 0.3 size squeezed to 0.18 of its width, an ellipse 0.108 size
  // wide and 0.6 size tall.
  cairo_scale(cr, 0.18, 1.0);
  cairo_arc(cr, 0, 0, size * 0.3, 0, TAU);
  cairo_restore(cr);
  cairo_close_path(cr);
}

void blossom_path(cairo_t* cr, double r) {
  for (int32_t i = 0; i < 5; ++i) {
    cairo_save(cr);
    // Each turn is an absolute fifth of a turn from the caller's frame, and the restore stops the
    // rotations accumulating.
    cairo_rotate(cr, TAU * i / 5);
    petal_path(cr, r, r * 0.62, r * 0.14);
    cairo_restore(cr);
  }
}
