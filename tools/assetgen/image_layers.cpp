// The course layer images the manifest lists (for the example layer course): each path has
// its own painter, drawn at the manifest's size; a listed path without a painter is an error,
// so the manifest and the generator cannot drift apart.
#include <cmath>    // sin, cos
#include <cstdio>   // fprintf
#include <cstring>  // strcmp

#include "assetgen.h"
#include "manifest.h"
#include "paint.h"

namespace {

constexpr double TAU = 6.283185307179586;

// A soft luminous ring with faint spokes.
void halo(cairo_t* cr, int32_t w, int32_t h) {
  const double r = w * 0.4;
  cairo_translate(cr, w / 2.0, h / 2.0);
  for (int32_t spoke = 0; spoke < 24; ++spoke) {
    const double a = TAU * spoke / 24;
    cairo_move_to(cr, std::cos(a) * r * 0.35, std::sin(a) * r * 0.35);
    cairo_line_to(cr, std::cos(a) * r * 1.2, std::sin(a) * r * 1.2);
  }
  set_colour(cr, palette::GLOW_SOFT, 0.18);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int32_t pass = 0; pass < 3; ++pass) {
    cairo_arc(cr, 0, 0, r, 0, TAU);
    set_colour(cr, pass == 2 ? palette::WHITE : palette::GLOW, 0.25 + 0.3 * pass);
    cairo_set_line_width(cr, 14 - 5 * pass);
    cairo_stroke(cr);
  }
  (void)h;
}

// A wispy pale cloud: overlapping soft puffs, flatter at the bottom.
void cloud(cairo_t* cr, int32_t w, int32_t h) {
  Random random{1701};
  for (int32_t i = 0; i < 18; ++i) {
    const double x = random.range(w * 0.15, w * 0.85), y = random.range(h * 0.35, h * 0.65);
    radial_glow(cr, x, y, random.range(h * 0.25, h * 0.45), palette::ICE, 0.45);
  }
}

// A small bright four-pointed star.
void star(cairo_t* cr, int32_t w, int32_t h) {
  const double c = w / 2.0;
  radial_glow(cr, c, h / 2.0, c, palette::GLOW_SOFT, 0.6);
  cairo_move_to(cr, c, 0);
  cairo_curve_to(cr, c + 2, c - 2, c + 2, c - 2, w, c);
  cairo_curve_to(cr, c + 2, c + 2, c + 2, c + 2, c, h);
  cairo_curve_to(cr, c - 2, c + 2, c - 2, c + 2, 0, c);
  cairo_curve_to(cr, c - 2, c - 2, c - 2, c - 2, c, 0);
  set_colour(cr, palette::WHITE);
  cairo_fill(cr);
}

// A name plate reading KELVANE.
void banner(cairo_t* cr, int32_t w, int32_t h) {
  rounded_box(cr, 1, 1, w - 2, h - 2, h / 3.0);
  const Rgb face[2] = {palette::GLASS_LIGHT, palette::NIGHT_DEEP};
  cairo_pattern_t* ramp = linear_ramp(0, 0, 0, h, face, 2, 0.92);
  cairo_set_source(cr, ramp);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(ramp);
  set_colour(cr, palette::RIM);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const double size = h * 0.6, width = text_width(cr, "KELVANE", size);
  text_path(cr, "KELVANE", (w - width) / 2, h * 0.72, size);
  const Rgb letters[2] = {palette::WHITE, palette::GLOW_SOFT};
  cairo_pattern_t* letter_ramp = linear_ramp(0, h * 0.25, 0, h * 0.75, letters, 2);
  cairo_set_source(cr, letter_ramp);
  cairo_fill(cr);
  cairo_pattern_destroy(letter_ramp);
}

// A horizontal bar of light fading out upwards and downwards.
void scanbar(cairo_t* cr, int32_t w, int32_t h) {
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(ramp, 0, palette::GLOW.r, palette::GLOW.g, palette::GLOW.b, 0);
  cairo_pattern_add_color_stop_rgba(ramp, 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(ramp, 1, palette::GLOW.r, palette::GLOW.g, palette::GLOW.b, 0);
  cairo_set_source(cr, ramp);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
}

struct LayerPainter {
  const char* path;
  void (*draw)(cairo_t* cr, int32_t w, int32_t h);
};
constexpr LayerPainter PAINTERS[] = {
    {"dat/img/layer/halo.png", halo},   {"dat/img/layer/cloud.png", cloud},
    {"dat/img/layer/star.png", star},   {"dat/img/layer/banner.png", banner},
    {"dat/img/layer/scanbar.png", scanbar},
};

}  // namespace

int32_t make_layer_images() {
  Manifest manifest;
  if (read_manifest(&manifest) < 0) return -1;
  int32_t files = 0;
  for (int32_t i = 0; i < manifest.layer_count; ++i) {
    const ManifestLayer& layer = manifest.layers[i];
    const LayerPainter* painter = nullptr;
    for (const LayerPainter& p : PAINTERS)
      if (std::strcmp(p.path, layer.path) == 0) painter = &p;
    if (!painter) {
      std::fprintf(stderr, "assetgen: no painter for the layer image %s\n", layer.path);
      return -1;
    }
    Picture picture = picture_new(layer.width, layer.height);
    painter->draw(picture.cr, layer.width, layer.height);
    if (picture_save(picture, layer.path) < 0) return -1;
    ++files;
  }
  return files;
}
