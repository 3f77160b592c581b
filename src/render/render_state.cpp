// The drawing side's record and its start state.
#include "render/render_state.h"

#include "media/fonts.h"   // FONT_INVALID
#include "media/images.h"  // IMAGE_INVALID

namespace {

constexpr int32_t CURSOR_GLOW_START_X = 224;
constexpr int32_t CURSOR_GLOW_START_Y = 96;

// Zero-initialises every field, then marks each font and image handle invalid so nothing reads as
// built.
RenderState start_state() {
  RenderState r{};
  // Normal cell size; big mode sets 2.
  r.view.cell_scale = 1;
  r.cursor_glow_x = CURSOR_GLOW_START_X;
  r.cursor_glow_y = CURSOR_GLOW_START_Y;
  for (int32_t& image : r.drop_images) image = IMAGE_INVALID;
  r.course_text.course_font_countdown = FONT_INVALID;
  r.course_text.course_font_ready = FONT_INVALID;
  r.course_text.course_font_banner = FONT_INVALID;
  for (int32_t& image : r.course_text.img_course_lines) image = IMAGE_INVALID;
  r.course_text.img_course_title = IMAGE_INVALID;
  r.blackout_mask = IMAGE_INVALID;
  // Each curtain factor starts with no source or image and param -1.
  for (CurtainFactor& c : r.curtain_factors) c = {IMAGE_INVALID, -1, IMAGE_INVALID};
  return r;
}

}  // namespace

RenderState render = start_state();

// Replaces the whole record; images and fonts it names are not released.
void reset_render_state() { render = start_state(); }
