// The overlay, the rejected-line list and the menu cursor glow.
#include "render/overlay.h"

#include "app/app_state.h"       // screenshot notice timer, pacer average
#include "assets/assets.h"
#include "course/course_data.h"
#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/fonts.h"
#include "render/render_state.h"

namespace {

constexpr int32_t ERROR_ROWS_PER_COLUMN = 20;

// One step of the glide: a third of the way, then a pixel more unless already there.
int32_t glide(int32_t c, int32_t t) {
  c += (t - c) / 3;
  if (c < t) c += 1;
  if (c > t) c -= 1;
  return c;
}

}  // namespace

void draw_overlay() {
  const uint32_t white = assets.colour_white;
  const int32_t font = assets.font_small;
  if (app_state.screenshot_message_timer >= 1) {
    draw_string(488, 11, "画面を撮影しました", white, font);
    app_state.screenshot_message_timer -= 1;
  }
  draw_string_f(10, 11, white, font, "%d年%d月%d日発兌", 2015, 7, 15);
  const double average = app_state.pacer.fps_average_frame_ms;
  draw_string_f(10, 453, white, font, "%4.1f FPS", average > 0.0 ? 1000.0 / average : 0.0);
}

void draw_error_rows() {
  const int32_t* rows = course.course_header.error_rows;
  for (int32_t i = 0; i < ERROR_ROW_CAPACITY && rows[i] != 0; ++i) {
    const int32_t x = i < ERROR_ROWS_PER_COLUMN ? 240 : 320;
    draw_string_f(x, 96 + 16 * (i % ERROR_ROWS_PER_COLUMN), assets.colour_white, assets.font_small, "%d", rows[i]);
  }
}

void draw_cursor_glow(int32_t x, int32_t y) {
  render.cursor_glow_y = glide(render.cursor_glow_y, y);
  render.cursor_glow_x = glide(render.cursor_glow_x, x);
  canvas_set_blend(BLEND_ADD, 64);
  draw_image(render.cursor_glow_x, render.cursor_glow_y, assets.img_effect, 1);
  canvas_set_blend(BLEND_NONE, 255);
}
