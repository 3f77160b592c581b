// The course's fonts, banner positions and title card plates.
#include "render/course_text.h"

#include "assets/assets.h"
#include "course/course_data.h"
#include "media/canvas.h"
#include "media/cp932.h"
#include "media/draw_images.h"
#include "media/fonts.h"
#include "media/images.h"
#include "render/render_state.h"

namespace {

// The countdown, READY and banner fonts all use this size. The course lines and the title get
// their own sizes below.
constexpr int32_t COURSE_FONT_SIZE = 18;
constexpr int32_t LINE_FONT_SIZE = 16;
constexpr int32_t TITLE_FONT_SIZE = 24;
constexpr int32_t PLATE_WIDTH = 160;
constexpr int32_t LINE_PLATE_HEIGHT = 24;
constexpr int32_t TITLE_PLATE_HEIGHT = 32;
// The title is centred in 0.8 × 160 = 128 pixels and then stretched to 160. So a title narrower
// than 128 pixels shows 1.25 times as wide as it was drawn.
constexpr double TITLE_WIDTH_FACTOR = 0.8;
constexpr int32_t TEXT_BYTES = 1024;

// Every course font takes the header's thickness and the edged style. Only the face and the size
// vary between calls.
int32_t course_font(const char* face, int32_t size) {
  return font_create(face, size, course.course_header.font_thickness, FONT_EDGED);
}

// x that centres a text on the screen.
int32_t centred_x(const char* text, int32_t font) { return 320 - string_width(text, font) / 2; }

}  // namespace

void render_text_plate(int32_t* slot, const char* text, int32_t font, int32_t height, double width_factor,
                       int32_t texture) {
  // Worked example with width_factor 1.0: a text 100 pixels wide gives room 160, x = 30 and a
  // 160-wide temp image, copied 1:1. A text 200 wide gives x = 0 and a 200-wide temp image,
  // squeezed into 160.
  const int32_t w = string_width(text, font);
  canvas_set_blend(BLEND_NONE, 255);
  // The old plate is freed before the new one exists, so *slot is invalid until it is replaced
  // below.
  image_release(*slot);
  *slot = IMAGE_INVALID;
  const int32_t room = static_cast<int32_t>(width_factor * PLATE_WIDTH);
  const int32_t x = w < room ? static_cast<int32_t>(room * 0.5 - w / 2) : 0;
  const int32_t temp = image_create(w < room ? room : w, height, 1);
  canvas_set_target(temp);
  draw_string(x, 0, text, make_colour(255, 255, 255), font);
  *slot = image_create(PLATE_WIDTH, height, 1);
  canvas_set_target(*slot);
  // This stretch is what centres a short text or squeezes a long one into the fixed plate width.
  draw_image_stretched(0, 0, PLATE_WIDTH, height, temp, 1);
  if (texture >= 0) {
    // Multiplying the white letters by the texture leaves the texture's colour wherever a letter
    // was drawn.
    canvas_set_blend(BLEND_MULTIPLY, 255);
    draw_image(0, 0, texture, 1);
    canvas_set_blend(BLEND_NONE, 255);
  }
  // Drawing returns to the back buffer before the temp image is freed, so the freed image is never
  // still the target.
  canvas_set_target(IMAGE_BACK_BUFFER);
  image_release(temp);
}

void build_course_text() {
  CourseHeader& h = course.course_header;
  CourseText& t = render.course_text;
  char face[TEXT_BYTES];
  // The header keeps the face in CP932, and fonts are made from its UTF-8 form.
  cp932_to_utf8(h.font_face, face, sizeof face);

  // The old fonts are released first, so building again for the next course does not keep the
  // previous fonts alive.
  font_release(t.course_font_countdown);
  font_release(t.course_font_ready);
  font_release(t.course_font_banner);
  t.course_font_countdown = course_font(face, COURSE_FONT_SIZE);
  t.course_font_ready = course_font(face, COURSE_FONT_SIZE);
  t.course_font_banner = course_font(face, COURSE_FONT_SIZE);
  // These x positions are read by the banner code. "LEVEL999" is the widest text that
  // draw_banners' "LEVEL%3d" prints.
  h.ready_text_x = centred_x("READY... GO", t.course_font_ready);
  h.warning_text_x = centred_x("！Warning！", t.course_font_banner);
  h.level_text_x = centred_x("LEVEL999", t.course_font_banner);

  // Bilinear filtering is on only while the plates are stretched; nearest is restored at the end.
  canvas_set_filter(FILTER_BILINEAR);
  char text[TEXT_BYTES];
  const int32_t line_font = course_font(face, LINE_FONT_SIZE);
  const char* const lines[COURSE_LINE_IMAGES] = {h.genre, h.subtitle, h.artist, h.subartist};
  for (int32_t i = 0; i < COURSE_LINE_IMAGES; ++i) {
    cp932_to_utf8(lines[i], text, sizeof text);
    render_text_plate(&t.img_course_lines[i], text, line_font, LINE_PLATE_HEIGHT, 1.0, IMAGE_INVALID);
  }
  font_release(line_font);
  const int32_t title_font = course_font(face, TITLE_FONT_SIZE);
  cp932_to_utf8(h.title, text, sizeof text);
  render_text_plate(&t.img_course_title, text, title_font, TITLE_PLATE_HEIGHT, TITLE_WIDTH_FACTOR,
                    assets.img_textcolor);
  font_release(title_font);
  canvas_set_filter(FILTER_NEAREST);
}
