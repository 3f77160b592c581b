// The marks of the gimmicks around the well: banners, the BOOST strip, the alternate-hide
// markers, press plates, shutters over the previews and the hold cover.
#include <algorithm>  // std::clamp, std::max
#include <climits>    // INT32_MIN

#include "assets/assets.h"
#include "course/course_data.h"
#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/fonts.h"
#include "play/play_state.h"
#include "render/effects.h"
#include "render/render_state.h"
#include "render/view.h"

namespace {

constexpr int32_t BANNER_Y = 120;
constexpr int32_t WARNING_PERIOD = 150;
constexpr int32_t BANNER_ALPHA = 160;

void clip_to_well() { canvas_set_clip(WELL_X, WELL_Y, WELL_X + WELL_WIDTH, WELL_Y + WELL_HEIGHT); }
void clip_to_screen() { canvas_set_clip(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT); }

// A course count of cells as pixels, kept within reach of the screen.
int32_t cells_to_pixels(int32_t cells) {
  // The product is taken in 64 bits and clamped to ±4 screen widths, so a huge course value cannot
  // overflow the pixel sums it is added to.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{cells} * CELL_PIXELS, -4 * SCREEN_WIDTH, 4 * SCREEN_WIDTH));
}

}  // namespace

void draw_banners() {
  PlayState& p = play_state;
  const CourseHeader& h = course.course_header;
  const int32_t font = render.course_text.course_font_banner;
  if (p.warning_frames != 0) {
    const int64_t c = p.warning_frames % WARNING_PERIOD;
    // c runs through the 150-frame cycle and the alpha is 160 − (c−75)²/35, floored at 0. At c =
    // 75 it peaks at 160; at c = 0 it gives 160 − 160 = 0. The banner therefore fades in and out
    // once per cycle.
    canvas_set_blend(BLEND_ALPHA, static_cast<int32_t>(std::max<int64_t>(0, BANNER_ALPHA - (c - 75) * (c - 75) / 35)));
    draw_string(h.warning_text_x, BANNER_Y, "！Warning！", assets.colour_red, font);
    canvas_set_blend(BLEND_NONE, 255);
  }
  // The banner blinks: it is shown in 5 frames of every 10 while the countdown is positive.
  if (p.level_banner_frames > 0 && p.level_banner_frames % 10 < 5) {
    canvas_set_blend(BLEND_ALPHA, BANNER_ALPHA);
    draw_string_f(h.level_text_x, BANNER_Y, assets.colour_yellow, font, "LEVEL%3d", p.level + 1);
    canvas_set_blend(BLEND_NONE, 255);
  }
  // It counts down on every call, even at zero or below, and stops at INT32_MIN so it never wraps.
  if (p.level_banner_frames > INT32_MIN) p.level_banner_frames -= 1;
}

void draw_boost_strip() {
  const int32_t t = play_state.t_time;
  clip_to_well();
  // The alpha cycles 80, 160, 240, and the double modulo keeps a negative t in range. For example,
  // t = −1 gives ((−1 + 3) % 3 + 1) × 80 = 240.
  canvas_set_blend(BLEND_ADD, ((t % 3 + 3) % 3 + 1) * 80);
  // The strip sits boost[0] cells below the well's top edge, one pixel higher, and moves with the
  // quake.
  const int32_t y = WELL_Y - 1 + quake_offset_y() + cells_to_pixels(current_level_block().boost[0]);
  draw_image(WELL_X + quake_offset_x(), y, assets.img_spchange, 1);
  canvas_set_blend(BLEND_NONE, 255);
  clip_to_screen();
}

void draw_flipflop_markers() {
  const LevelBlock& lb = current_level_block();
  // phase runs −16..13 over 30 frames, so the alpha 199 − phase² peaks at 199 and reaches 0 at
  // phase −16: a pulse once per 30 frames.
  const int32_t phase = (play_state.t_time % 30 + 30) % 30 - 16;
  const int32_t qx = quake_offset_x(), y = WELL_Y + quake_offset_y();
  clip_to_well();
  canvas_set_blend(BLEND_ADD, std::max(0, 199 - phase * phase));
  // Phase 0 marks the left side: an image at the well's left edge and one alternate_hide[1] cells
  // right of x = 200. Phase 1 mirrors this from x = 400.
  if (play_state.alternate_hide_phase == 0 && lb.alternate_hide[1] > 0) {
    draw_image(WELL_X + qx, y, assets.img_flipflop[0], 1);
    draw_image(200 + cells_to_pixels(lb.alternate_hide[1]) + qx, y, assets.img_flipflop[1], 1);
  }
  if (play_state.alternate_hide_phase == 1 && lb.alternate_hide[2] > 0) {
    draw_image(360 + qx, y, assets.img_flipflop[3], 1);
    draw_image(400 - cells_to_pixels(lb.alternate_hide[2]) + qx, y, assets.img_flipflop[2], 1);
  }
  canvas_set_blend(BLEND_NONE, 255);
  clip_to_screen();
}

void draw_press_plates() {
  const LevelBlock& lb = current_level_block();
  clip_to_well();
  if (gimmick_on(GIMMICK_PRESS)) {
    if (lb.press[0] != 0) {
      draw_image(240, 96, assets.img_vpress, 1);
      draw_image(240, 336, assets.img_vpress, 1);
    }
    if (lb.press[1] != 0) {
      draw_image(240, 96, assets.img_hpress, 1);
      draw_image(360, 96, assets.img_hpress, 1);
    }
  }
  clip_to_screen();
}

void draw_shutters() {
  if (!gimmick_on(GIMMICK_SHUTTER)) return;
  const int32_t* shutter = current_level_block().shutter;
  // Each of the four shutter values covers its own fixed slot, using image 1 for the first two
  // slots and image 2 for the others.
  if (shutter[0] != 0) draw_image(186, 32, assets.img_shutter[1], 1);
  if (shutter[1] != 0) draw_image(272, 32, assets.img_shutter[1], 1);
  if (shutter[2] != 0) draw_image(352, 32, assets.img_shutter[2], 1);
  if (shutter[3] != 0) draw_image(410, 32, assets.img_shutter[2], 1);
}

void draw_hold_cover() {
  const int32_t lock = play_state.hold_lock;
  // The cover goes over the hold slot when hold is disabled (no_hold < 0) or locked for a while.
  // The number is drawn only in the locked case.
  if (current_level_block().no_hold < 0 || lock > 0) draw_image(186, 32, assets.img_shutter[0], 1);
  if (lock > 0) draw_string_f(198, 66, assets.colour_red, assets.font_large, "%6d", lock);
}
