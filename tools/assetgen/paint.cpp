// Drawing helpers over cairo: pictures, cells, boxes, gradients, glows, blur and text.
#include "paint.h"

#include <cstdio>   // fprintf
#include <vector>

#include "assetgen.h"

// The new surface starts fully transparent. The caller owns both handles and must release them
// with picture_free or picture_save.
Picture picture_new(int32_t width, int32_t height) {
  Picture p;
  p.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  p.cr = cairo_create(p.surface);
  p.width = width;
  p.height = height;
  return p;
}

Picture picture_filled(int32_t width, int32_t height, Rgb colour) {
  Picture p = picture_new(width, height);
  set_colour(p.cr, colour);
  // With no clip, this paints the whole surface at full opacity.
  cairo_paint(p.cr);
  return p;
}

void picture_free(Picture& picture) {
  if (picture.cr) cairo_destroy(picture.cr);
  if (picture.surface) cairo_surface_destroy(picture.surface);
  // Nulling the handles makes a second picture_free do nothing.
  picture.cr = nullptr;
  picture.surface = nullptr;
}

int32_t picture_save(Picture& picture, const char* relative) {
  char path[ASSET_PATH_BYTES];
  int32_t result = asset_path(relative, path);
  // Checks the context's error state before writing, so a drawing error shows up instead of a
  // blank PNG.
  if (result > 0 && cairo_status(picture.cr) != CAIRO_STATUS_SUCCESS) {
    // A drawing mistake puts cairo in an error state in which it silently draws nothing.
    std::fprintf(stderr, "assetgen: drawing %s failed: %s\n", relative, cairo_status_to_string(cairo_status(picture.cr)));
    result = -1;
  }
  if (result > 0) {
    cairo_surface_flush(picture.surface);
    if (cairo_surface_write_to_png(picture.surface, path) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", path);
      result = -1;
    }
  }
  // Freed on every path, failure included, so the picture must not be used after saving.
  picture_free(picture);
  return result;
}

void cell_begin(cairo_t* cr, int32_t column, int32_t row, int32_t width, int32_t height) {
  // Must be paired with cell_end, whose restore undoes the translation and clip. new_path drops
  // the clip rectangle so the caller starts with an empty path.
  cairo_save(cr);
  cairo_translate(cr, column * width, row * height);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_clip(cr);
  cairo_new_path(cr);
}

void cell_end(cairo_t* cr) { cairo_restore(cr); }

void set_colour(cairo_t* cr, Rgb colour, double alpha) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

void rounded_box(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Pi/2. The four arcs run clockwise from the top-right corner, and new_sub_path avoids a line
  // from any current point.
  constexpr double QUARTER = 1.5707963267948966;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -QUARTER, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, QUARTER);
  cairo_arc(cr, x + radius, y + h - radius, radius, QUARTER, 2 * QUARTER);
  cairo_arc(cr, x + radius, y + radius, radius, 2 * QUARTER, 3 * QUARTER);
  cairo_close_path(cr);
}

cairo_pattern_t* linear_ramp(double x0, double y0, double x1, double y1, const Rgb* stops, int32_t count,
                             double alpha) {
  cairo_pattern_t* ramp = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (int32_t i = 0; i < count; ++i) {
    // Spreads the stops evenly: three stops sit at 0, 0.5 and 1, and a single stop at 0. The
    // caller must destroy the returned pattern.
    const double at = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    cairo_pattern_add_color_stop_rgba(ramp, at, stops[i].r, stops[i].g, stops[i].b, alpha);
  }
  return ramp;
}

void radial_glow(cairo_t* cr, double x, double y, double radius, Rgb colour, double alpha) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0.0, colour.r, colour.g, colour.b, alpha);
  // Full alpha at the centre, 45% at 0.35 of the radius, and zero at the rim.
  cairo_pattern_add_color_stop_rgba(glow, 0.35, colour.r, colour.g, colour.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 1.0, colour.r, colour.g, colour.b, 0.0);
  cairo_set_source(cr, glow);
  // A full circle of 2π, filled. Filling clears the path, and the pattern is destroyed after use.
  cairo_arc(cr, x, y, radius, 0, 6.283185307179586);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

namespace {
// One box pass along rows (step 1) or columns (step = stride), four channels at once, with
// the edges held at their last value.
void box_pass(uint8_t* data, int32_t lines, int32_t length, int32_t line_step, int32_t step, int32_t radius,
              std::vector<uint32_t>& scratch) {
  // Holds one line of four-channel averages before they are written back.
  scratch.resize(static_cast<size_t>(length) * 4);
  const int32_t window = 2 * radius + 1;
  for (int32_t line = 0; line < lines; ++line) {
    uint8_t* base = data + static_cast<size_t>(line) * line_step;
    for (int32_t c = 0; c < 4; ++c) {
      auto at = [&](int32_t i) -> uint32_t {
        // Clamping repeats the edge pixel beyond both ends.
        if (i < 0) i = 0;
        if (i >= length) i = length - 1;
        return base[static_cast<size_t>(i) * step + c];
      };
      uint32_t sum = 0;
      // The sum of the window centred on pixel 0, with edge clamping.
      for (int32_t i = -radius; i <= radius; ++i) sum += at(i);
      for (int32_t i = 0; i < length; ++i) {
        // Rounded mean. For example, radius 2 gives a window of 5, and a sum of 12 gives (12 + 2)
        // / 5 = 2. The window then slides one pixel, adding the entering value and dropping the
        // leaving one.
        scratch[static_cast<size_t>(i) * 4 + c] = (sum + window / 2) / window;
        sum += at(i + radius + 1);
        sum -= at(i - radius);
      }
    }
    // Writes back only after all channels are done, so every average reads unblurred values.
    for (int32_t i = 0; i < length; ++i)
      for (int32_t c = 0; c < 4; ++c) base[static_cast<size_t>(i) * step + c] = static_cast<uint8_t>(scratch[static_cast<size_t>(i) * 4 + c]);
  }
}
}  // namespace

void blur(Picture& picture, int32_t radius) {
  if (radius < 1) return;
  // Flushes before touching the bytes directly and marks the surface dirty afterwards, so cairo
  // sees the change. Averaging every channel linearly keeps each premultiplied colour at most its
  // alpha.
  cairo_surface_flush(picture.surface);
  uint8_t* data = cairo_image_surface_get_data(picture.surface);
  const int32_t stride = cairo_image_surface_get_stride(picture.surface);
  std::vector<uint32_t> scratch;
  for (int32_t pass = 0; pass < 3; ++pass) {
    // Rows advance by stride with 4 bytes per pixel, and columns advance by 4 with stride per
    // pixel.
    box_pass(data, picture.height, picture.width, stride, 4, radius, scratch);
    box_pass(data, picture.width, picture.height, 4, stride, radius, scratch);
  }
  cairo_surface_mark_dirty(picture.surface);
}

void composite(Picture& target, const Picture& source, double x, double y, cairo_operator_t op, double alpha) {
  // Save and restore keep the operator and source from leaking into later drawing.
  cairo_save(target.cr);
  cairo_set_operator(target.cr, op);
  cairo_set_source_surface(target.cr, source.surface, x, y);
  cairo_paint_with_alpha(target.cr, alpha);
  cairo_restore(target.cr);
}

Picture picture_copy(const Picture& picture) {
  Picture copy = picture_new(picture.width, picture.height);
  // SOURCE replaces the pixels outright, so alpha is copied exactly instead of blended.
  composite(copy, picture, 0, 0, CAIRO_OPERATOR_SOURCE, 1.0);
  return copy;
}

namespace {
void select_display_face(cairo_t* cr, double size, bool condensed) {
  cairo_select_font_face(cr, condensed ? "DejaVu Sans Condensed" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}
}  // namespace

double text_path(cairo_t* cr, const char* text, double x, double baseline, double size, bool condensed) {
  select_display_face(cr, size, condensed);
  cairo_text_extents_t extents;
  // Measures before drawing; x_advance is the pen's move to where following text would start.
  cairo_text_extents(cr, text, &extents);
  cairo_move_to(cr, x, baseline);
  // Adds to any path already in the context. The face and size stay set on `cr`.
  cairo_text_path(cr, text);
  return extents.x_advance;
}

double text_width(cairo_t* cr, const char* text, double size, bool condensed) {
  // Save and restore leave the caller's font face and size untouched.
  cairo_save(cr);
  select_display_face(cr, size, condensed);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text, &extents);
  cairo_restore(cr);
  return extents.x_advance;
}
