// The countdown and play screens: what is drawn in which order, under which brightness and
// filter, and what #DARK, the hide switches and the pause leave out.
#include "render/play_screen.h"

#include <algorithm>  // std::clamp

#include "app/app_state.h"
#include "assets/assets.h"
#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/fonts.h"
#include "play/play_frame.h"     // play phases
#include "play/play_state.h"
#include "play/shapes.h"          // drop_distance: where the landing ghost goes
#include "render/backdrop.h"
#include "render/effects.h"
#include "render/image_parts.h"  // the frame, by its parts
#include "render/layers.h"
#include "render/overlay.h"
#include "render/panel.h"
#include "render/previews.h"
#include "render/render_state.h"
#include "render/view.h"
#include "render/well.h"
#include "save/system_save.h"    // RULED LINE, GHOST

namespace {

// GHOST setting: 1 UP shows the spawn ghost, 2 DOWN the landing (or resting) ghost, 3 both.
constexpr int32_t GHOST_UP = 1;
constexpr int32_t GHOST_DOWN = 2;
constexpr int32_t GHOST_BOTH = 3;
constexpr int32_t RULED_LINE_ADD = 128;

// #DARK's groups of layers.
enum DarkGroup : int32_t {
  DARK_BACKDROP = 0,
  DARK_CURTAINS = 1,
  DARK_PANEL = 2,
  DARK_FIELD = 3,
  DARK_PIECE = 4,
  DARK_SURFACE = 5,
  DARK_FLASHES = 6,
  DARK_MARKS = 7,
  DARK_FRAME = 8,
  DARK_EXPLOSIONS = 9,
  DARK_OVERLAY = 10,
};

void draw_backdrop_of_level() {
  const int32_t* hide = current_level_block().hide_back;
  draw_backdrop(hide[0], hide[1], hide[2]);
}

// The well's filter: bilinear while its cells are scaled, nearest otherwise.
void well_filter(bool scaled_on) {
  if (well_scaled()) canvas_set_filter(scaled_on ? FILTER_BILINEAR : FILTER_NEAREST);
}

// A ghost is suppressed by #EXORCISE (when in force) or #HIDEGHOST, per kind: 0 the spawn
// ghost, 1 the landing ghost, 2 the resting ghost.
bool ghost_allowed(int32_t kind) {
  const LevelBlock& lb = current_level_block();
  if (gimmick_on(GIMMICK_EXORCISE) && lb.exorcise[kind] != 0) return false;
  return lb.hide_ghost[kind] == 0;
}

void draw_ghosts(int32_t landing) {
  const int32_t setting = setting_value(SETTING_GHOST);
  const int32_t phase = app_state.scene_code;
  if (phase == SCENE_ACTIVE_PIECE && (setting == GHOST_DOWN || setting == GHOST_BOTH)) {
    if (landing > 0 && ghost_allowed(1)) draw_ghost(landing);
    if (landing <= 0 && ghost_allowed(2)) draw_ghost(0);
  }
  if (phase == SCENE_APPEARANCE && (setting == GHOST_UP || setting == GHOST_BOTH) && ghost_allowed(0)) draw_ghost(0);
}

// The well's contents and what lies over them: blocks, piece, surface, flashes, confetti,
// marks, blackout, ghosts, banners, previews, shutters. Drawn unless the pause menu is open.
void draw_well_contents(int32_t landing) {
  const LevelBlock& lb = current_level_block();
  const bool paused = screen_paused(), resuming = screen_resuming();
  const int32_t ruled = setting_value(SETTING_RULED_LINE);
  if (ruled >= 1 && ruled <= RULED_LINE_IMAGES) {
    canvas_set_blend(BLEND_ADD, RULED_LINE_ADD);
    draw_image(WELL_X, WELL_Y, assets.img_ruled_line[ruled - 1], 1);
    canvas_set_blend(BLEND_NONE, 255);
  }
  if (resuming) set_brightness_rgb(lb.pause_bright);
  well_filter(true);
  if (!paused) set_brightness_rgb(lb.field_bright);
  if (!dark_hides(DARK_FIELD)) draw_field_blocks();
  if (!paused) canvas_set_brightness(255, 255, 255);
  draw_layers_at(4);
  if (!dark_hides(DARK_PIECE) && app_state.scene_code == SCENE_ACTIVE_PIECE) {
    if (!paused) set_brightness_rgb(lb.tetrimino_bright);
    draw_active_piece();
    if (!paused) canvas_set_brightness(255, 255, 255);
  }
  if (!dark_hides(DARK_SURFACE) && lb.hide_surface == 0) draw_surface_line();
  well_filter(false);
  if (!dark_hides(DARK_FLASHES) && !paused) draw_lock_flashes();
  draw_layers_at(5);
  if (gimmick_on(GIMMICK_SNOW)) draw_snow();
  if (!dark_hides(DARK_MARKS)) {
    if (gimmick_on(GIMMICK_BOOST)) draw_boost_strip();
    if (gimmick_on(GIMMICK_ALTERNATEHIDE)) draw_flipflop_markers();
    draw_press_plates();
  }
  if (gimmick_on(GIMMICK_BLACKOUT)) draw_blackout();
  draw_layers_at(6);
  well_filter(true);
  draw_ghosts(landing);
  well_filter(false);
  draw_banners();
  draw_hold_and_next();
  if (!dark_hides(DARK_MARKS)) draw_shutters();
  if (gimmick_on(GIMMICK_NOHOLD)) draw_hold_cover();
  draw_layers_at(7);
  if (resuming) canvas_set_brightness(255, 255, 255);
}

// Explosions, cascade arrows and the result plates, over the frame.
void draw_well_results() {
  const PlayState& p = play_state;
  const bool resuming = screen_resuming();
  if (resuming) set_brightness_rgb(current_level_block().pause_bright);
  well_filter(true);
  if (!dark_hides(DARK_EXPLOSIONS)) draw_explosions();
  if (app_state.scene_code == SCENE_LINE_CLEAR && (gimmick_on(GIMMICK_CASCADE) || p.cascade_block_cleared != 0)) {
    draw_cascade_arrows();
  }
  well_filter(false);
  const int32_t family = app_state.scene_code / 10;
  if (family == 22) draw_image(240, 144, assets.img_select[6], 1);
  if (family == 23) draw_image(240, 144, assets.img_select[7], 1);
  if (resuming) canvas_set_brightness(255, 255, 255);
}

// The title card's blend over the countdown c: fading in over the first 20 frames, then
// shown, and in the last 60 frames fading out and skipping every third frame.
void title_card_blend(int32_t c) {
  if (c > 160) {
    canvas_set_blend(BLEND_ALPHA, std::clamp((181 - c) * 255 / 20, 0, 255));
  } else if (c > 60) {
    canvas_set_blend(BLEND_NONE, 255);
  } else if (c % 3 != 0) {
    canvas_set_blend(BLEND_ALPHA, std::clamp(c * 255 / 60, 0, 255));
  } else {
    canvas_set_blend(BLEND_ALPHA, 0);
  }
}

}  // namespace

bool play_backdrop_covers_screen() {
  const int32_t* hide = current_level_block().hide_back;
  return !dark_hides(DARK_BACKDROP) && backdrop_covers_screen(hide[0], hide[1]);
}

void draw_countdown_screen() {
  const CourseText& t = render.course_text;
  const int32_t c = app_state.countdown_frames;
  if (!dark_hides(DARK_BACKDROP)) draw_backdrop_of_level();
  if (!dark_hides(DARK_CURTAINS)) draw_curtains();
  if (!dark_hides(DARK_PANEL)) {
    draw_panel_texts();
    draw_gauges_and_score();
  }
  if (!dark_hides(DARK_MARKS)) {
    draw_shutters();
    draw_press_plates();
  }
  draw_hold_and_next();
  title_card_blend(c);
  const int32_t ready_x = course.course_header.ready_text_x;
  if (c > 60 && c <= 120) draw_string(ready_x, 340, "READY...", assets.colour_white, t.course_font_ready);
  if (c <= 60 && c % 3 != 0) draw_string(ready_x, 340, "READY... GO", assets.colour_white, t.course_font_ready);
  draw_image(240, 120, t.img_course_lines[0], 1);
  draw_image(240, 140, t.img_course_title, 1);
  draw_image(240, 170, t.img_course_lines[1], 1);
  draw_image(240, 210, t.img_course_lines[2], 1);
  draw_image(240, 230, t.img_course_lines[3], 1);
  canvas_set_blend(BLEND_NONE, 255);
  if (!dark_hides(DARK_FRAME)) draw_image_by_parts(0, 0, assets.img_frame);
  draw_error_rows();
  if (!dark_hides(DARK_OVERLAY)) draw_overlay();
}

void draw_play_screen() {
  const LevelBlock& lb = current_level_block();
  const bool well_shows = !screen_paused() || screen_resuming();
  canvas_set_filter(FILTER_NEAREST);
  const int32_t landing = drop_distance();
  if (!dark_hides(DARK_BACKDROP)) draw_backdrop_of_level();
  draw_layers_at(1);
  if (!dark_hides(DARK_CURTAINS)) draw_curtains();
  draw_layers_at(2);
  if (!dark_hides(DARK_PANEL)) {
    draw_panel_texts();
    draw_gauges_and_score();
    draw_gain_readout();
  }
  draw_layers_at(3);
  if (well_shows) draw_well_contents(landing);
  if (!dark_hides(DARK_FRAME) && lb.hide_frame == 0) draw_image_by_parts(0, 0, assets.img_frame);
  draw_layers_at(8);
  if (well_shows) draw_well_results();
  draw_error_rows();
  draw_layers_at(9);
  if (gimmick_on(GIMMICK_DROPEFFECT)) draw_drop_effect();
  draw_point_popups();
  if (!dark_hides(DARK_OVERLAY)) draw_overlay();
  draw_layers_at(10);
}
