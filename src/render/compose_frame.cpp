// Frame composition: the view flags, the dispatch by scene to the screens, the frame counter.
#include "render/compose_frame.h"

#include "app/app_state.h"
#include "render/play_screen.h"
#include "render/render_state.h"
#include "render/settings_screens.h"
#include "render/title_screens.h"
#include "render/view.h"

void compose_frame() {
  compute_view_flags();
  switch (app_state.scene_code / 100) {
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
