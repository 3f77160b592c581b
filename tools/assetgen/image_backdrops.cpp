// The backdrop family: the title's planes (main.png) and ten numbered scenes, each painted
// twice from the same geometry: the black plane (the scene at night, dark and quiet) and the
// white plane (the same scene lit), since the moving mask reveals one through the other.
// Also writes dat/img/back/info.txt with the counts of numbered images.
#include <cmath>  // sin, cos, pow
#include <cstdio>  // snprintf

#include "assetgen.h"
#include "manifest.h"
#include "paint.h"

namespace {

// One full turn in radians, used for whole-circle arcs and for random phases.
constexpr double TAU = 6.283185307179586;
// Every painter below works in these picture pixels, so all coordinates assume a 640 x 480 canvas.
constexpr int32_t W = 640, H = 480;

// Picks which painter paint_scene's switch runs; GRID is used only by TITLE.
enum class Kind { GRID, RIDGES, SEA, CITY, FOREST, DUNES, SUMMIT, VORTEX, SHARDS, MAELSTROM, HALL };

// One scene: its geometry (kind and seed) and its two palettes.
struct Scene {
  // Geometry comes from kind and seed alone, so the dark and lit planes of one scene line up and
  // the mask can reveal one through the other.
  Kind kind;
  uint32_t seed;
  // The first index is the plane (0 dark, 1 lit), matching the `lit` argument every painter takes.
  Rgb sky[2][4];   // [dark, lit] top to horizon
  Rgb land[2];     // silhouettes nearest the viewer
  Rgb accent[2];   // moon or sun, lights, glow
};

// Scenes by number; the title's scene is TITLE. Numbers 0..5 follow the first road from
// dawn to the summit at night, 6..8 grow wilder, 9 is the quiet examination hall.
const Scene TITLE = {Kind::GRID, 20150715,
                     {{palette::NIGHT_DEEP, palette::NIGHT, palette::NIGHT_BLUE, palette::HAZE},
                      {rgb(0x10205A), rgb(0x2A3C9A), rgb(0x7A58D0), rgb(0xE090D8)}},
                     {palette::GROUND, rgb(0x281050)}, {palette::GRID, rgb(0x9CE8FF)}};
// Indexed by scene number n, which names the output file %02d.png; make_backdrop_images refuses a
// manifest asking for more than these ten.
const Scene SCENES[10] = {
    {Kind::RIDGES, 11, {{rgb(0x05081A), rgb(0x0C1236), rgb(0x1E1A52), rgb(0x3A2060)},
                        {rgb(0x28387A), rgb(0x6A60B8), rgb(0xF0A0B8), rgb(0xFFD8A0)}},
     {rgb(0x08061A), rgb(0x2A2058)}, {rgb(0xB8C0FF), rgb(0xFFE8B0)}},
    {Kind::SEA, 23, {{rgb(0x040A1C), rgb(0x081838), rgb(0x10285A), rgb(0x1C3A70)},
                     {rgb(0x1E5AB8), rgb(0x3C8AE0), rgb(0x8CCCF8), rgb(0xDDF4FF)}},
     {rgb(0x030A1C), rgb(0x1860A8)}, {rgb(0xD0E0FF), rgb(0xFFFFF0)}},
    {Kind::CITY, 37, {{rgb(0x050616), rgb(0x0C0C2C), rgb(0x1C1440), rgb(0x301848)},
                      {rgb(0x180C40), rgb(0x48207A), rgb(0xC04898), rgb(0xFF9A7A)}},
     {rgb(0x04040E), rgb(0x1A0C30)}, {rgb(0x6070A0), rgb(0xFFD070)}},
    {Kind::FOREST, 41, {{rgb(0x030A10), rgb(0x08182A), rgb(0x10283A), rgb(0x1A3A48)},
                        {rgb(0x2A70A0), rgb(0x5AA8C8), rgb(0xA8E0D0), rgb(0xF0FFE0)}},
     {rgb(0x020806), rgb(0x14402E)}, {rgb(0x90C0D0), rgb(0xFFFFD8)}},
    {Kind::DUNES, 53, {{rgb(0x0A0614), rgb(0x1A0C26), rgb(0x341430), rgb(0x4A1C30)},
                       {rgb(0x7A2A50), rgb(0xD05A50), rgb(0xFFA050), rgb(0xFFE0A0)}},
     {rgb(0x100610), rgb(0x8A3A30)}, {rgb(0xFFB0A0), rgb(0xFFF0C0)}},
    {Kind::SUMMIT, 67, {{rgb(0x02040E), rgb(0x060C22), rgb(0x0C1838), rgb(0x142448)},
                        {rgb(0x062030), rgb(0x0C4A5A), rgb(0x2AA088), rgb(0x9AF0C0)}},
     {rgb(0x040814), rgb(0x1A3050)}, {rgb(0x40F0C0), rgb(0xC0FFE8)}},
    {Kind::VORTEX, 71, {{rgb(0x06020E), rgb(0x10061E), rgb(0x1C0A34), rgb(0x280C40)},
                        {rgb(0x3A0C70), rgb(0x7020B0), rgb(0xC050E0), rgb(0xFFA0F0)}},
     {rgb(0x0A0418), rgb(0x5A1890)}, {rgb(0x9060E0), rgb(0xFFD0FF)}},
    {Kind::SHARDS, 83, {{rgb(0x020A0E), rgb(0x041820), rgb(0x082830), rgb(0x0C3438)},
                        {rgb(0x0A4A5A), rgb(0x189AA0), rgb(0x60E0D0), rgb(0xE0FFF8)}},
     {rgb(0x020C10), rgb(0x1A7070)}, {rgb(0x40C0D0), rgb(0xFF80D0)}},
    {Kind::MAELSTROM, 97, {{rgb(0x0A0204), rgb(0x1A0408), rgb(0x2C0810), rgb(0x380A14)},
                           {rgb(0x5A0A18), rgb(0xA01E28), rgb(0xF05A30), rgb(0xFFC070)}},
     {rgb(0x100204), rgb(0x801420)}, {rgb(0xC03040), rgb(0xFFE0A0)}},
    {Kind::HALL, 101, {{rgb(0x04060E), rgb(0x0A0E20), rgb(0x121A34), rgb(0x1A2444)},
                       {rgb(0x304A80), rgb(0x5A7AB8), rgb(0xA0C0E8), rgb(0xE8F0FF)}},
     {rgb(0x060A16), rgb(0x3A4C78)}, {rgb(0x7080C0), rgb(0xFFFFFF)}},
};

// A ridge line: a sum of sines with phases from the seed, height in pixels about base.
double ridge(double x, uint32_t seed, double base, double amplitude, double roughness) {
  // A fresh generator from the same seed on every call gives each x the same five phases, so the
  // curve is fixed per seed. With amplitude 40 and roughness 0.5 the octave heights are 40, 20,
  // 10, 5 and 2.5 pixels at frequencies 0.006, 0.0126, 0.0265 and so on.
  Random random{seed};
  double y = base;
  double scale = amplitude, frequency = 0.006;
  for (int32_t octave = 0; octave < 5; ++octave) {
    y += scale * std::sin(x * frequency + random.range(0, TAU));
    scale *= roughness;
    frequency *= 2.1;
  }
  return y;
}

void fill_ridge(cairo_t* cr, uint32_t seed, double base, double amplitude, double roughness, Rgb colour,
                double alpha = 1.0) {
  // The path runs from the bottom left, along the ridge every 4 pixels, to the bottom right, so
  // the filled shape is the land below the line.
  cairo_move_to(cr, 0, H);
  for (int32_t x = 0; x <= W; x += 4) cairo_line_to(cr, x, ridge(x, seed, base, amplitude, roughness));
  cairo_line_to(cr, W, H);
  cairo_close_path(cr);
  set_colour(cr, colour, alpha);
  cairo_fill(cr);
}

void paint_sky(cairo_t* cr, const Rgb* stops, double horizon) {
  // The ramp spans y 0 to horizon with the four sky stops, top colour first.
  cairo_pattern_t* ramp = linear_ramp(0, 0, 0, horizon, stops, 4);
  cairo_set_source(cr, ramp);
  cairo_paint(cr);
  cairo_pattern_destroy(ramp);
}

void paint_stars(cairo_t* cr, uint32_t seed, int32_t count, double below, double brightness) {
  // A seed of its own keeps the star stream apart from the scene's other generators; since both
  // planes share it, the lit plane's 40 stars sit where the dark plane's first 40 do.
  Random random{seed * 7 + 3};
  for (int32_t i = 0; i < count; ++i) {
    const double x = random.range(0, W), y = random.range(0, below);
    const double size = random.unit() < 0.1 ? 1.6 : 0.9;
    // Stars fade with depth: at y = below the factor 1 - 0.6 leaves 40% of the brightness.
    const double alpha = brightness * random.range(0.3, 1.0) * (1.0 - y / below * 0.6);
    radial_glow(cr, x, y, size * 1.8, palette::STAR, alpha);
  }
}

// The title's floor: a grid in perspective running to a vanishing point on the horizon.
void paint_grid_floor(cairo_t* cr, const Scene& s, int32_t lit) {
  // The floor starts at the same 300 where paint_scene ends the sky ramp for GRID.
  constexpr double HORIZON = 300;
  set_colour(cr, s.land[lit]);
  cairo_rectangle(cr, 0, HORIZON, W, H - HORIZON);
  cairo_fill(cr);
  radial_glow(cr, 320, HORIZON, 360, s.accent[lit], lit ? 0.55 : 0.3);
  set_colour(cr, s.accent[lit], lit ? 0.9 : 0.45);
  cairo_set_line_width(cr, lit ? 1.6 : 1.0);
  for (int32_t i = -16; i <= 16; ++i) {
    // Lines fan out from 8 pixels apart at the horizon to 120 apart at the bottom edge, which
    // makes the perspective.
    cairo_move_to(cr, 320 + i * 8, HORIZON);
    cairo_line_to(cr, 320 + i * 120, H);
  }
  // Horizontal lines crowd towards the horizon: d = 1 gives y = 300, d = 1.35 about 356, and the
  // loop ends near d = 6.05, where y first passes 480.
  for (double d = 1; d < 40; d *= 1.35) {
    const double y = HORIZON + (H - HORIZON) * (1 - 1 / d) * 1.2;
    if (y > H) break;
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, W, y);
  }
  // The radial and horizontal lines were collected into one path and are stroked together here.
  cairo_stroke(cr);
  set_colour(cr, mix(s.accent[lit], palette::WHITE, 0.5), lit ? 0.9 : 0.5);
  cairo_rectangle(cr, 0, HORIZON - 1, W, 2);
  cairo_fill(cr);
}

void paint_orb(cairo_t* cr, double x, double y, double radius, Rgb colour, int32_t lit) {
  // The halo is 7 radii wide when lit and 4 when dark.
  radial_glow(cr, x, y, radius * (lit ? 7 : 4), colour, lit ? 0.45 : 0.22);
  cairo_arc(cr, x, y, radius, 0, TAU);
  set_colour(cr, mix(colour, palette::WHITE, 0.4), lit ? 1.0 : 0.8);
  cairo_fill(cr);
}

void paint_city(cairo_t* cr, const Scene& s, int32_t lit) {
  for (int32_t layer = 0; layer < 2; ++layer) {
    // Layer 0 is the back row, raised 60 pixels and tinted towards the horizon sky; each layer
    // seeds its own generator so its outline is the same in both planes.
    Random random{s.seed + 100u * layer};
    const Rgb body = layer == 0 ? mix(s.land[lit], s.sky[lit][3], 0.45) : s.land[lit];
    for (double x = -10; x < W;) {
      const double w = random.range(26, 60), h = random.range(60, layer == 0 ? 260 : 180);
      const double top = H - h - (layer == 0 ? 60 : 0);
      set_colour(cr, body);
      cairo_rectangle(cr, x, top, w - 3, H - top);
      cairo_fill(cr);
      for (double wy = top + 6; wy < H - 8; wy += 9) {
        for (double wx = x + 4; wx < x + w - 9; wx += 7) {
          // A roll is drawn for every window slot whatever the plane, so the stream and building
          // sizes stay in step; windows lit at night (roll under 0.12) are also lit by day (under
          // 0.55).
          const double roll = random.unit();
          if (roll < (lit ? 0.55 : 0.12)) {
            // Rolls under 0.1 take the soft glow colour, which can happen in either plane.
            set_colour(cr, roll < 0.1 ? palette::GLOW_SOFT : s.accent[lit], lit ? 0.9 : 0.35);
            cairo_rectangle(cr, wx, wy, 3, 4);
            cairo_fill(cr);
          }
        }
      }
      // Widths are drawn from 26 to 60 but each body is 3 narrower, leaving a dark gap between
      // buildings.
      x += w;
    }
  }
}

void paint_pines(cairo_t* cr, const Scene& s, int32_t lit) {
  for (int32_t row = 0; row < 3; ++row) {
    // Rows go back to front with ground lines at 300, 370 and 440; the colour leans towards land
    // by 0.45, 0.72 and 0.99, so the front row is nearly the land colour.
    Random random{s.seed + 31u * row};
    const double base = 300 + row * 70;
    const Rgb colour = mix(s.sky[lit][3], s.land[lit], 0.45 + 0.27 * row);
    for (double x = -20; x < W + 20; x += random.range(18, 34)) {
      // Heights are scaled by 0.7, 0.9 and 1.1 per row, so nearer trees stand taller.
      const double h = random.range(90, 170) * (0.7 + 0.2 * row);
      const double w = h * 0.32;
      cairo_move_to(cr, x, base - h);
      // The right edge steps down in four tiers, each reaching out to w * tier / 4 and back in to
      // w * (tier - 1) / 8, and the second loop mirrors that on the left.
      for (int32_t tier = 1; tier <= 4; ++tier) {
        const double ty = base - h + h * tier / 4.0;
        cairo_line_to(cr, x + w * tier / 4.0, ty);
        cairo_line_to(cr, x + w * (tier - 1) / 8.0, ty);
      }
      for (int32_t tier = 4; tier >= 1; --tier) {
        const double ty = base - h + h * tier / 4.0;
        cairo_line_to(cr, x - w * (tier - 1) / 8.0, ty);
        cairo_line_to(cr, x - w * tier / 4.0, ty);
      }
      cairo_close_path(cr);
    }
    set_colour(cr, colour);
    // One fill covers every tree of the row, then the ground below base is filled so the next
    // row's gaps show no sky.
    cairo_fill(cr);
    cairo_rectangle(cr, 0, base, W, H - base);
    cairo_fill(cr);
    // Fog between the rows.
    const Rgb fog[2] = {s.sky[lit][3], s.sky[lit][3]};
    cairo_pattern_t* ramp = linear_ramp(0, base - 40, 0, base + 20, fog, 2, 0.0);
    // An added stop at offset 0.6 (y = base - 4) with alpha 0.35 places the densest fog just above
    // the row's ground line.
    cairo_pattern_add_color_stop_rgba(ramp, 0.6, s.sky[lit][3].r, s.sky[lit][3].g, s.sky[lit][3].b, 0.35);
    cairo_set_source(cr, ramp);
    cairo_rectangle(cr, 0, base - 40, W, 60);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
  }
}

void paint_sea(cairo_t* cr, const Scene& s, int32_t lit) {
  constexpr double HORIZON = 290;
  // Water runs from a horizon colour mixed with land, through land, to land darkened to 60%.
  const Rgb water[3] = {mix(s.sky[lit][3], s.land[lit], 0.3), s.land[lit], scaled(s.land[lit], 0.6)};
  cairo_pattern_t* ramp = linear_ramp(0, HORIZON, 0, H, water, 3);
  cairo_set_source(cr, ramp);
  cairo_rectangle(cr, 0, HORIZON, W, H - HORIZON);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
  Random random{s.seed};
  // Glint rows space out with distance below the horizon (3 + 5% of it) and spread wider around x
  // = 460, right under the orb that SEA places at 460.
  for (double y = HORIZON + 4; y < H; y += 3 + (y - HORIZON) * 0.05) {
    const double spread = 18 + (y - HORIZON) * 0.5;
    for (int32_t i = 0; i < 3; ++i) {
      const double x = 460 + random.range(-spread, spread);
      // Glint alpha falls linearly to half at the bottom edge.
      set_colour(cr, s.accent[lit], (lit ? 0.8 : 0.45) * (1 - (y - HORIZON) / (H - HORIZON) * 0.5));
      cairo_rectangle(cr, x, y, random.range(4, 4 + (y - HORIZON) * 0.12), 1.2);
      cairo_fill(cr);
    }
  }
  set_colour(cr, mix(s.accent[lit], palette::WHITE, 0.3), 0.5);
  cairo_rectangle(cr, 0, HORIZON, W, 1);
  cairo_fill(cr);
}

// Dunes: four smooth layers, lighter towards the horizon.
void paint_dunes(cairo_t* cr, const Scene& s, int32_t lit) {
  for (int32_t layer = 0; layer < 4; ++layer) {
    // Pure sines, no generator, so both planes get identical dunes; the layers step from 310 to
    // 445 and lean further towards land.
    const double base = 310 + layer * 45, phase = s.seed * 0.1 + layer * 1.7;
    cairo_move_to(cr, 0, H);
    for (int32_t x = 0; x <= W; x += 4)
      cairo_line_to(cr, x, base + 22 * std::sin(x * 0.009 + phase) + 9 * std::sin(x * 0.023 + phase * 2));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    set_colour(cr, mix(s.sky[lit][3], s.land[lit], 0.35 + 0.2 * layer));
    cairo_fill(cr);
  }
}

void paint_aurora(cairo_t* cr, const Scene& s, int32_t lit) {
  Random random{s.seed};
  for (int32_t band = 0; band < 3; ++band) {
    // Only the three phases come from the generator, so the bands lie in the same places in both
    // planes.
    const double base = 120 + band * 40, phase = random.range(0, TAU);
    for (int32_t x = 0; x < W; x += 3) {
      const double y = base + 30 * std::sin(x * 0.011 + phase) + 12 * std::sin(x * 0.031 + phase * 2);
      const double h = 60 + 40 * std::sin(x * 0.017 + phase);
      const Rgb stops[2] = {s.accent[lit], s.accent[lit]};
      // Each 3-pixel column gets its own vertical ramp ending at the band line, with heights
      // between 20 and 100 pixels.
      cairo_pattern_t* ramp = linear_ramp(0, y - h, 0, y, stops, 2, 0.0);
      cairo_pattern_add_color_stop_rgba(ramp, 0.85, s.accent[lit].r, s.accent[lit].g, s.accent[lit].b,
                                        lit ? 0.35 : 0.12);
      cairo_set_source(cr, ramp);
      cairo_rectangle(cr, x, y - h, 3, h);
      cairo_fill(cr);
      cairo_pattern_destroy(ramp);
    }
  }
}

void paint_vortex(cairo_t* cr, const Scene& s, int32_t lit) {
  Random random{s.seed};
  for (int32_t i = 0; i < 26; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 320, 250);
    cairo_rotate(cr, i * 0.37);
    // The squash to an ellipse applies only to the path: restoring before the stroke keeps the
    // line width unsquashed.
    cairo_scale(cr, 1.0, 0.45);
    const double r = 20 + i * 14;
    cairo_arc(cr, 0, 0, r, 0, TAU);
    cairo_restore(cr);
    // Alpha falls with the ring index, to 1/6 of full for the outermost ring (i = 25); the widths
    // come from the generator, so they match between planes.
    set_colour(cr, mix(s.accent[lit], s.land[lit], random.unit() * 0.5), (lit ? 0.55 : 0.25) * (1 - i / 30.0));
    cairo_set_line_width(cr, 2 + random.range(0, 4));
    cairo_stroke(cr);
  }
  radial_glow(cr, 320, 250, 120, s.accent[lit], lit ? 0.6 : 0.25);
}

void paint_shards(cairo_t* cr, const Scene& s, int32_t lit) {
  Random random{s.seed};
  for (int32_t i = 0; i < 46; ++i) {
    const double x = random.range(-40, W + 40), y = random.range(80, H + 40), size = random.range(30, 120);
    const double a = random.range(0, TAU);
    // Each shard is a triangle whose tip lies `size` out along angle a, its two base points 0.35 *
    // size out at a +/- 2.4 rad; the ramp runs from tip to centre.
    cairo_move_to(cr, x + std::cos(a) * size, y + std::sin(a) * size);
    cairo_line_to(cr, x + std::cos(a + 2.4) * size * 0.35, y + std::sin(a + 2.4) * size * 0.35);
    cairo_line_to(cr, x + std::cos(a - 2.4) * size * 0.35, y + std::sin(a - 2.4) * size * 0.35);
    cairo_close_path(cr);
    const Rgb stops[2] = {mix(s.accent[lit], palette::WHITE, lit ? 0.3 : 0.0), s.land[lit]};
    cairo_pattern_t* ramp = linear_ramp(x + std::cos(a) * size, y + std::sin(a) * size, x, y, stops, 2,
                                        lit ? 0.75 : 0.4);
    cairo_set_source(cr, ramp);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
  }
}

void paint_maelstrom(cairo_t* cr, const Scene& s, int32_t lit) {
  for (int32_t arm = 0; arm < 7; ++arm) {
    cairo_move_to(cr, 320, 240);
    for (double t = 0; t < 5.5; t += 0.05) {
      // A logarithmic spiral: r goes from 6 at t = 0 to about 182 at t = 5.5; the seven arms are
      // 1/7 turn apart and flattened to 0.8 vertically.
      const double r = 6 * std::exp(0.62 * t);
      const double a = t + arm * TAU / 7;
      cairo_line_to(cr, 320 + std::cos(a) * r, 240 + std::sin(a) * r * 0.8);
    }
    set_colour(cr, s.accent[lit], lit ? 0.5 : 0.22);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
  }
  radial_glow(cr, 320, 240, 150, s.accent[lit], lit ? 0.7 : 0.3);
}

void paint_hall(cairo_t* cr, const Scene& s, int32_t lit) {
  constexpr double VX = 320, VY = 200;
  set_colour(cr, s.land[lit]);
  cairo_rectangle(cr, 0, 300, W, H - 300);
  cairo_fill(cr);
  set_colour(cr, s.accent[lit], lit ? 0.5 : 0.25);
  cairo_set_line_width(cr, 1);
  for (int32_t i = -12; i <= 12; ++i) {
    // Floor lines point at the vanishing point: 35 pixels apart on the floor's top edge at y 300,
    // about 216 apart on the bottom edge.
    cairo_move_to(cr, VX + (300 - VY) * i * 0.35, 300);
    cairo_line_to(cr, VX + (H - VY) * i * 0.35 * 2.2, H);
  }
  // Floor rows space out by 8 plus a fifth of the distance below 300.
  for (double y = 300; y < H; y += 8 + (y - 300) * 0.2) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, W, y);
  }
  cairo_stroke(cr);
  for (int32_t side = -1; side <= 1; side += 2) {
    for (int32_t k = 0; k < 5; ++k) {
      // Depth 1, 0.625, 0.45, 0.36 and 0.29 shrinks each pair of columns; the nearest pair stands
      // at x 20 and 620, 46 wide, from y 20 to 420.
      const double depth = 1.0 / (1 + k * 0.6);
      const double x = VX + side * 300 * depth, w = 46 * depth, top = VY - 180 * depth, bottom = 300 + 120 * depth;
      const Rgb column[3] = {scaled(s.land[lit], 0.8), mix(s.land[lit], s.accent[lit], lit ? 0.6 : 0.25),
                             scaled(s.land[lit], 0.8)};
      // A horizontal three-stop ramp, darker at both edges, gives each column a rounded look.
      cairo_pattern_t* ramp = linear_ramp(x - w / 2, 0, x + w / 2, 0, column, 3);
      cairo_set_source(cr, ramp);
      cairo_rectangle(cr, x - w / 2, top, w, bottom - top);
      cairo_fill(cr);
      cairo_pattern_destroy(ramp);
    }
  }
  radial_glow(cr, VX, VY, 200, s.accent[lit], lit ? 0.45 : 0.15);
}

// Darkens the edges a little so the panels stay calm.
void vignette(cairo_t* cr) {
  // Clear inside radius 200, reaching 0.45 black at 460; the corners, 400 from the centre, get
  // about 0.35.
  cairo_pattern_t* shade = cairo_pattern_create_radial(320, 240, 200, 320, 240, 460);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.45);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
}

int32_t paint_scene(const Scene& s, int32_t lit, const char* relative) {
  // The canvas starts as the top sky colour; SEA and GRID end the sky ramp at 300 where their
  // floors begin, the rest stretch it over the whole height.
  Picture picture = picture_filled(W, H, s.sky[lit][0]);
  cairo_t* cr = picture.cr;
  const bool low_horizon = s.kind == Kind::SEA || s.kind == Kind::GRID;
  paint_sky(cr, s.sky[lit], low_horizon ? 300 : H);
  // Stars go in before any land so silhouettes cover them; they lie only above y 320, with four
  // times as many and brighter in the dark plane.
  paint_stars(cr, s.seed, lit ? 40 : 160, 320, lit ? 0.35 : 0.9);
  switch (s.kind) {
    case Kind::GRID:
      paint_aurora(cr, s, lit);
      paint_grid_floor(cr, s, lit);
      break;
    case Kind::RIDGES:
      paint_orb(cr, 430, 215, lit ? 26 : 14, s.accent[lit], lit);
      for (int32_t layer = 0; layer < 3; ++layer)
        fill_ridge(cr, s.seed + layer, 250 + layer * 65, 40 - layer * 6, 0.5,
                   mix(s.sky[lit][3], s.land[lit], 0.4 + 0.3 * layer));
      break;
    case Kind::SEA:
      paint_orb(cr, 460, 150, lit ? 30 : 18, s.accent[lit], lit);
      paint_sea(cr, s, lit);
      break;
    case Kind::CITY:
      radial_glow(cr, 320, H, 420, s.accent[lit], lit ? 0.4 : 0.12);
      paint_city(cr, s, lit);
      break;
    case Kind::FOREST:
      paint_orb(cr, 200, 130, lit ? 34 : 16, s.accent[lit], lit);
      paint_pines(cr, s, lit);
      break;
    case Kind::DUNES:
      paint_orb(cr, 320, 270, lit ? 70 : 50, s.accent[lit], lit);
      paint_dunes(cr, s, lit);
      break;
    case Kind::SUMMIT:
      paint_aurora(cr, s, lit);
      for (int32_t layer = 0; layer < 2; ++layer)
        fill_ridge(cr, s.seed + layer, 300 + layer * 80, 90 - layer * 40, 0.55,
                   mix(s.sky[lit][3], s.land[lit], 0.6 + 0.4 * layer));
      break;
    case Kind::VORTEX:
      paint_vortex(cr, s, lit);
      break;
    case Kind::SHARDS:
      paint_shards(cr, s, lit);
      break;
    case Kind::MAELSTROM:
      paint_maelstrom(cr, s, lit);
      break;
    case Kind::HALL:
      paint_hall(cr, s, lit);
      break;
  }
  // The vignette is the last layer, darkening the edges of both planes alike.
  vignette(cr);
  return picture_save(picture, relative);
}

}  // namespace

int32_t make_backdrop_images() {
  Manifest manifest;
  if (read_manifest(&manifest) < 0) return -1;
  constexpr int32_t SCENE_COUNT = sizeof SCENES / sizeof SCENES[0];
  // Each numbered scene needs one black and one white plane, so the counts must match and may not
  // exceed SCENE_COUNT (10).
  if (manifest.black_count != manifest.white_count || manifest.black_count > SCENE_COUNT) {
    std::fprintf(stderr, "assetgen: the manifest asks for %d black and %d white scenes; %d are drawn\n",
                 manifest.black_count, manifest.white_count, SCENE_COUNT);
    return -1;
  }
  // The title's two planes come first, as main.png in the black and white folders.
  int32_t files = count_files({paint_scene(TITLE, 0, "dat/img/back/black/main.png"),
                               paint_scene(TITLE, 1, "dat/img/back/white/main.png")});
  char black[64], white[64];
  // The loop stops as soon as files turns negative, so no scene is painted after a failure.
  for (int32_t n = 0; n < manifest.black_count && files >= 0; ++n) {
    std::snprintf(black, sizeof black, "dat/img/back/black/%02d.png", n);
    std::snprintf(white, sizeof white, "dat/img/back/white/%02d.png", n);
    const int32_t made = count_files({paint_scene(SCENES[n], 0, black), paint_scene(SCENES[n], 1, white)});
    // One failing plane turns the whole count to -1.
    files = made < 0 ? -1 : files + made;
  }
  if (files < 0) return -1;
  // The counts of numbered black, white and mask images, as the game reads them.
  char info[64];
  // For example "10,10,4" followed by CR LF: black, white and mask counts, in that order.
  std::snprintf(info, sizeof info, "%d,%d,%d\r\n", manifest.black_count, manifest.white_count, manifest.mask_count);
  const int32_t written = asset_save_text("dat/img/back/info.txt", info);
  // The info file adds the 1 that asset_save_text returns on success to the image count.
  return written < 0 ? -1 : files + written;
}
