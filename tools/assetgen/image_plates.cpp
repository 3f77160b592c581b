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

// A small arrow head at the plate's end: pointing left (-1) or right (+1).
void plate_arrow(cairo_t* cr, double x, int32_t direction) {
  cairo_move_to(cr, x + 4 * direction, 16);
  cairo_line_to(cr, x - 3 * direction, 11);
  cairo_line_to(cr, x - 3 * direction, 21);
  cairo_close_path(cr);
  set_colour(cr, palette::AMBER, 0.95);
  cairo_fill(cr);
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
  const Rgb value_face = mix(palette::GLASS_LIGHT, palette::AMBER, 0.22);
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
          glass_plate(cr, value_face, palette::GLASS, mix(palette::AMBER, palette::RIM_DIM, 0.4), 0.4);
          if (cell == 3 || cell == 5) plate_arrow(cr, 8, -1);
          if (cell == 4 || cell == 5) plate_arrow(cr, 152, 1);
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
