// The plate family: the eight menu plates (plain, highlighted, the four value plates, the
// game-over and course-clear plates), the nine clear-word strips, the three shutters, the
// boost strip, the two press plates, the title-card texture and the menu cursor's glow.
#include "assetgen.h"
#include "paint.h"

namespace {

constexpr double TAU = 6.283185307179586;

// Text with a dark edge and a vertical gradient fill, left at x or centred in width.
void display_text(cairo_t* cr, const char* text, double x, double baseline, double size, Rgb top, Rgb bottom,
                  double edge = 2.0) {
  text_path(cr, text, x, baseline, size);
  set_colour(cr, palette::NIGHT_DEEP, 0.9);
  cairo_set_line_width(cr, edge);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  const Rgb stops[2] = {top, bottom};
  cairo_pattern_t* ramp = linear_ramp(0, baseline - size * 0.75, 0, baseline, stops, 2);
  cairo_set_source(cr, ramp);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
}

// A glass plate of the menus: a rounded box with a gradient face, a lit rim and a thin
// highlight along the top.
void glass_plate(cairo_t* cr, Rgb face_top, Rgb face_bottom, Rgb rim, double alpha) {
  rounded_box(cr, 1, 2, 158, 28, 5);
  const Rgb face[2] = {face_top, face_bottom};
  cairo_pattern_t* ramp = linear_ramp(0, 2, 0, 30, face, 2, alpha);
  cairo_set_source(cr, ramp);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(ramp);
  set_colour(cr, rim, 0.95);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  set_colour(cr, palette::WHITE, 0.18);
  cairo_rectangle(cr, 6, 4, 148, 1);
  cairo_fill(cr);
}

// The value plates (cells 2..5) are laid over the highlighted plate of the row whose value
// they show, but shifted: on the configuration rows the wider the value, the further left
// (so the plate's left end falls under the menu frame and its right end under the value's
// last letters), on the course list and the career screen 18 pixels right of the row, on the
// key screen right on it. What stays put within the cell is the gap between a row's name and
// its value: names end by x 103 (a configuration label, a key name, a course title of up to
// 12 letters on the start-level screen and 14 on the list), values begin at x 121 (a one-digit
// SE SET, a two-digit start level, a grade name, a word or number on a configuration row). Both arrows sit in that gap, and the body
// has no ends of its own: an amber light along the row plate's own rims that fades in after
// x 36 and out before x 148, where the menu frame covers it on every screen that has one.
constexpr double ARROW_LEFT_TIP = 103;   // the decreasing arrow points at x 103 ...
constexpr double ARROW_RIGHT_TIP = 117;  // ... the increasing one at x 117
constexpr double ARROW_LENGTH = 5;  // each 5 wide, 4 apart
constexpr double ARROW_HALF_HEIGHT = 4.5;
constexpr double ARROW_MIDDLE = 16;  // level with the capitals of the row's text

// The lit band the value plates put on their row: a faint amber face, brighter towards the
// rims, and the rims themselves in amber.
void value_plate_body(cairo_t* cr) {
  cairo_push_group(cr);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, 2, 0, 30);
  const double face_alpha[5][2] = {{0.0, 0.36}, {0.25, 0.10}, {0.5, 0.06}, {0.75, 0.10}, {1.0, 0.36}};
  for (const auto& stop : face_alpha) {
    cairo_pattern_add_color_stop_rgba(face, stop[0], palette::AMBER.r, palette::AMBER.g, palette::AMBER.b, stop[1]);
  }
  cairo_set_source(cr, face);
  cairo_rectangle(cr, 0, 2, 160, 28);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
  // The rims lie on the row plate's (a one-pixel line on its rounded box's long sides).
  set_colour(cr, mix(palette::AMBER, palette::WHITE, 0.2), 1.0);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 0, 2);
  cairo_line_to(cr, 160, 2);
  cairo_move_to(cr, 0, 30);
  cairo_line_to(cr, 160, 30);
  cairo_stroke(cr);
  cairo_pop_group_to_source(cr);
  cairo_pattern_t* fade = cairo_pattern_create_linear(36, 0, 148, 0);
  const double fade_alpha[4][2] = {{0.0, 0.0}, {0.35, 1.0}, {0.8, 1.0}, {1.0, 0.0}};
  for (const auto& stop : fade_alpha) cairo_pattern_add_color_stop_rgba(fade, stop[0], 0, 0, 0, stop[1]);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
}

// An arrow head pointing left (-1) or right (+1) with its tip at x: lit when the value can
// move that way (white to amber in a soft amber glow), otherwise only a dim outline.
void value_arrow(cairo_t* cr, double tip, int32_t direction, bool lit) {
  const double base = tip - ARROW_LENGTH * direction;
  if (lit) radial_glow(cr, (tip + base) / 2, ARROW_MIDDLE, 7, palette::AMBER, 0.3);
  cairo_move_to(cr, tip, ARROW_MIDDLE);
  cairo_line_to(cr, base, ARROW_MIDDLE - ARROW_HALF_HEIGHT);
  cairo_line_to(cr, base, ARROW_MIDDLE + ARROW_HALF_HEIGHT);
  cairo_close_path(cr);
  if (!lit) {
    // The outline is drawn inside the head so that it covers no more than a lit one.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    set_colour(cr, palette::AMBER, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    return;
  }
  const Rgb fill[2] = {mix(palette::AMBER, palette::WHITE, 0.6), palette::AMBER};
  cairo_pattern_t* ramp =
      linear_ramp(0, ARROW_MIDDLE - ARROW_HALF_HEIGHT, 0, ARROW_MIDDLE + ARROW_HALF_HEIGHT, fill, 2);
  cairo_set_source(cr, ramp);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
}

// Cell 2 (no way to move), 3 (at the top: only down), 4 (at the bottom: only up), 5 (both).
void value_plate(cairo_t* cr, int32_t cell) {
  value_plate_body(cr);
  value_arrow(cr, ARROW_LEFT_TIP, -1, cell == 3 || cell == 5);
  value_arrow(cr, ARROW_RIGHT_TIP, 1, cell == 4 || cell == 5);
}

void result_plate(cairo_t* cr, const char* text, Rgb tint) {
  glass_plate(cr, mix(palette::GLASS, tint, 0.45), palette::NIGHT_DEEP, tint, 0.92);
  Picture glow = picture_new(160, 32);
  const double width = text_width(glow.cr, text, 19);
  text_path(glow.cr, text, (160 - width) / 2, 23, 19);
  set_colour(glow.cr, tint);
  cairo_fill(glow.cr);
  blur(glow, 2);
  cairo_set_source_surface(cr, glow.surface, 0, 0);
  cairo_paint(cr);
  picture_free(glow);
  display_text(cr, text, (160 - width) / 2, 23, 19, palette::WHITE, mix(tint, palette::WHITE, 0.4));
}

int32_t make_select() {
  Picture sheet = picture_new(160, 32 * 8);
  cairo_t* cr = sheet.cr;
  // The cursor and value plates are laid over their row's text on some screens (the chosen
  // course's name, the key bound to an action), so their glass lets the text show through.
  for (int32_t cell = 0; cell < 8; ++cell) {
    cell_begin(cr, 0, cell, 160, 32);
    switch (cell) {
      case 0:
        glass_plate(cr, palette::GLASS_LIGHT, palette::GLASS, palette::RIM_DIM, 0.78);
        break;
      case 1:
        glass_plate(cr, mix(palette::GLOW, palette::VIOLET, 0.4), palette::GLASS_LIGHT, palette::RIM, 0.55);
        set_colour(cr, palette::ICE, 0.95);
        rounded_box(cr, 5, 8, 3, 16, 1.5);
        cairo_fill(cr);
        break;
      default:
        if (cell <= 5) {
          value_plate(cr, cell);
        } else {
          result_plate(cr, cell == 6 ? "GAME OVER" : "COURSE CLEAR", cell == 6 ? palette::ALARM : palette::AMBER);
        }
    }
    cell_end(cr);
  }
  return picture_save(sheet, "dat/img/select.png");
}

// The words that name a scoring lock, left-aligned so that two fit side by side on the panel;
// the REN strip leaves room after its word for the chain number the panel writes there.
int32_t make_words() {
  struct Word {
    const char* text;
    Rgb colour;
  };
  const Word words[9] = {{"MINI", palette::MINT},           {"SINGLE", palette::ICE},
                         {"DOUBLE", palette::GLOW_SOFT},    {"TRIPLE", palette::GLOW},
                         {"QUADRUPLE", palette::AMBER},     {"BACK-TO-BACK", palette::EMBER},
                         {"T-SPIN", palette::VIOLET},       {"REN", rgb(0xFF70C0)},
                         {"LEVEL BONUS", palette::AMBER}};
  Picture sheet = picture_new(135, 18 * 9);
  for (int32_t i = 0; i < 9; ++i) {
    cell_begin(sheet.cr, 0, i, 135, 18);
    display_text(sheet.cr, words[i].text, 1, 14, 14, palette::WHITE, words[i].colour, 2.5);
    cell_end(sheet.cr);
  }
  return picture_save(sheet, "dat/img/word.png");
}

// Slats of a shutter over a preview box, with a lit top edge.
void shutter_slats(cairo_t* cr, double x, double y, double w, double h) {
  rounded_box(cr, x, y, w, h, 3);
  set_colour(cr, palette::GLASS, 0.97);
  cairo_fill(cr);
  const Rgb slat[2] = {palette::STEEL, palette::GLASS_LIGHT};
  for (double sy = y + 2; sy < y + h - 3; sy += 6) {
    cairo_pattern_t* ramp = linear_ramp(0, sy, 0, sy + 5, slat, 2);
    cairo_set_source(cr, ramp);
    cairo_rectangle(cr, x + 2, sy, w - 4, 5);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
  }
  rounded_box(cr, x + 0.5, y + 0.5, w - 1, h - 1, 3);
  set_colour(cr, palette::RIM_DIM, 1.0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Cell 0 closes the hold box while hold is not allowed (a bar across a ring, above where the
// wait count is written), cell 1 covers the hold or the first next box, cell 2 the smaller
// second or third next box.
int32_t make_shutters() {
  Picture sheet = picture_new(96 * 3, 64);
  cairo_t* cr = sheet.cr;
  cell_begin(cr, 0, 0, 96, 64);
  rounded_box(cr, 8, 8, 80, 52, 4);
  set_colour(cr, palette::NIGHT_DEEP, 0.92);
  cairo_fill_preserve(cr);
  set_colour(cr, palette::ALARM, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2.5);
  cairo_arc(cr, 48, 22, 9, 0, TAU);
  cairo_move_to(cr, 48 - 6.4, 22 + 6.4);
  cairo_line_to(cr, 48 + 6.4, 22 - 6.4);
  cairo_stroke(cr);
  cell_end(cr);
  cell_begin(cr, 1, 0, 96, 64);
  shutter_slats(cr, 8, 8, 80, 52);
  cell_end(cr);
  cell_begin(cr, 2, 0, 96, 64);
  shutter_slats(cr, 8, 12, 54, 44);
  cell_end(cr);
  return picture_save(sheet, "dat/img/shutter.png");
}

// The boost strip (added over the row where the boost starts): a band of light with
// chevrons pointing down the well.
int32_t make_spchange() {
  Picture strip = picture_new(160, 18);
  cairo_t* cr = strip.cr;
  const Rgb band[3] = {palette::NIGHT_DEEP, palette::MINT, palette::NIGHT_DEEP};
  cairo_pattern_t* ramp = linear_ramp(0, 0, 0, 18, band, 3, 0.8);
  cairo_set_source(cr, ramp);
  cairo_paint(cr);
  cairo_pattern_destroy(ramp);
  set_colour(cr, palette::WHITE, 0.9);
  cairo_set_line_width(cr, 1.6);
  for (double x = 8; x < 160; x += 16) {
    cairo_move_to(cr, x - 4, 6);
    cairo_line_to(cr, x, 11);
    cairo_line_to(cr, x + 4, 6);
  }
  cairo_stroke(cr);
  return picture_save(strip, "dat/img/spchange.png");
}

// A press plate: riveted steel with warning stripes along both long edges (the same plate
// closes both ends of the well).
void press_plate(cairo_t* cr, double w, double h, bool vertical) {
  const Rgb steel[3] = {palette::STEEL, palette::GLASS_LIGHT, palette::GLASS};
  cairo_pattern_t* ramp = vertical ? linear_ramp(0, 0, w, 0, steel, 3) : linear_ramp(0, 0, 0, h, steel, 3);
  cairo_set_source(cr, ramp);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
  const double long_side = vertical ? h : w;
  for (int32_t edge = 0; edge < 2; ++edge) {
    cairo_save(cr);
    if (vertical) {
      cairo_rectangle(cr, edge ? w - 7 : 1, 0, 6, h);
    } else {
      cairo_rectangle(cr, 0, edge ? h - 7 : 1, w, 6);
    }
    cairo_clip(cr);
    set_colour(cr, palette::AMBER, 0.85);
    for (double t = -12; t < long_side + 12; t += 12) {
      if (vertical) {
        cairo_move_to(cr, 0, t);
        cairo_line_to(cr, w, t + w / 3);
        cairo_line_to(cr, w, t + w / 3 + 6);
        cairo_line_to(cr, 0, t + 6);
      } else {
        cairo_move_to(cr, t, 0);
        cairo_line_to(cr, t + 6, 0);
        cairo_line_to(cr, t + 12, h);
        cairo_line_to(cr, t + 6, h);
      }
      cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
  }
  for (double t = 12; t < long_side; t += 32) {
    const double x = vertical ? w / 2 : t, y = vertical ? t : h / 2;
    radial_glow(cr, x, y, 3, palette::ICE, 0.8);
  }
  cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
  set_colour(cr, palette::NIGHT_DEEP, 1.0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

int32_t make_press_plates() {
  Picture vertical = picture_new(160, 80);
  press_plate(vertical.cr, 160, 80, false);
  Picture horizontal = picture_new(40, 320);
  press_plate(horizontal.cr, 40, 320, true);
  return count_files({picture_save(vertical, "dat/img/vpress.png"), picture_save(horizontal, "dat/img/hpress.png")});
}

// The course title card's letters are multiplied with this: white at the top through the
// title glow's blues to a violet foot, like the name on the loading picture.
int32_t make_textcolor() {
  Picture texture = picture_new(160, 32);
  const Rgb stops[4] = {palette::WHITE, palette::ICE, palette::GLOW_SOFT, rgb(0x9C8CFF)};
  cairo_pattern_t* ramp = linear_ramp(0, 4, 0, 28, stops, 4);
  cairo_set_source(texture.cr, ramp);
  cairo_paint(texture.cr);
  cairo_pattern_destroy(ramp);
  return picture_save(texture, "dat/img/textcolor.png");
}

// The cursor glow behind the selected plate (added at a quarter strength): a soft oval 16
// pixels larger than the plate on every side.
int32_t make_cursor_glow() {
  Picture glow = picture_new(192, 64);
  cairo_t* cr = glow.cr;
  cairo_save(cr);
  cairo_translate(cr, 96, 32);
  cairo_scale(cr, 3.4, 1.0);
  radial_glow(cr, 0, 0, 29, palette::GLOW_SOFT, 1.0);
  cairo_restore(cr);
  return picture_save(glow, "dat/img/effect.png");
}

}  // namespace

int32_t make_plate_images() {
  return count_files({make_select(), make_words(), make_shutters(), make_spchange(), make_press_plates(),
                      make_textcolor(), make_cursor_glow()});
}
