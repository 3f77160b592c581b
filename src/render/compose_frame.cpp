// Frame composition: the view flags, the dispatch by scene to the screens (the title menu and
// the OTHER COURSE list composed here), whether a frame paints over all of the last, the counter.
#include "render/compose_frame.h"

#include "app/app_state.h"
#include "assets/assets.h"
#include "media/draw_images.h"
#include "menu/title_state.h"    // the title cursor
#include "play/play_state.h"     // the level's hidden planes
#include "render/backdrop.h"
#include "render/image_parts.h"  // the frame, by its parts
#include "render/overlay.h"
#include "render/panel.h"
#include "render/play_screen.h"
#include "render/render_state.h"
#include "render/settings_screens.h"
#include "render/title_screens.h"
#include "render/view.h"
#include "render/well.h"       // draw_curtains

namespace {

constexpr int32_t CURSOR_GLOW_X = 224;
constexpr int32_t SELECTED_PLATE = 5;

// The title side: the title menu with its records, or the OTHER COURSE list with the selected
// course's records, panel texts and #TEXT lines; the start-level screen draws itself. While
// the background view is open only the backdrop shows.
void draw_title_side() {
  if (app_state.background_view != 0) {
    draw_backdrop(0, 0, 0);
    return;
  }
  const int32_t phase = app_state.scene_code / 10;
  const int32_t cursor = title_state.title_cursor;
  if (phase == 3) {
    draw_start_level_screen();
    return;
  }
  if (phase != 0 && phase != 1 && phase != 2) return;
  draw_backdrop(0, 0, 0);
  draw_curtains();
  draw_title_menu_list();
  if (phase == 2) {
    draw_image(258, cursor * 32 + 112, assets.img_select[SELECTED_PLATE], 1);
    draw_course_records();
    draw_panel_texts();
    draw_course_text_lines();
  } else {
    draw_title_records();
  }
  draw_image_by_parts(0, 0, assets.img_frame);
  draw_overlay();
  draw_cursor_glow(CURSOR_GLOW_X, (cursor + 3) * 32);
}

}  // namespace

bool frame_covers_screen() {
  const int32_t scene = app_state.scene_code;
  switch (scene / 100) {
    case 0: {
      const int32_t phase = scene / 10;
      if (app_state.background_view == 0 && phase == 3) {
        const int32_t* hide = current_level_block().hide_back;
        return backdrop_covers_screen(hide[0], hide[1]);
      }
      const bool backdrop_first = app_state.background_view != 0 || phase == 0 || phase == 1 || phase == 2;
      return backdrop_first && backdrop_covers_screen(0, 0);
    }
    case 1:
    case 2:
      return play_backdrop_covers_screen();
    case 3:
    case 4:
    case 5:
      return backdrop_covers_screen(0, 0);
    default:
      return false;
  }
}

void compose_frame() {
  compute_view_flags();
  switch (app_state.scene_code / 100) {
    case 0:
      draw_title_side();
      break;
    case 1:
      if (app_state.pause_state != 0) {
        draw_play_screen();
        draw_pause_menu();
      } else {
        draw_countdown_screen();
      }
      break;
    case 2:
      draw_play_screen();
      if (app_state.pause_state != 0) draw_pause_menu();
      break;
    case 3:
      draw_configuration_screen();
      break;
    case 4:
      draw_career_screen();
      break;
    case 5:
      draw_key_configuration_screen();
      break;
    default:
      break;
  }
  render.frame_counter = static_cast<int32_t>(static_cast<uint32_t>(render.frame_counter) + 1U);
}
