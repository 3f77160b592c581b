// One frame of the game and the scene dispatch by the scene code's hundreds digit, with the
// two actions that work everywhere (pause and screenshot) and the pre-start countdown.
#include "app/main_loop.h"

#include "app/app_state.h"
#include "app/frame_pacer.h"
#include "app/input.h"
#include "app/screenshot.h"
#include "media/canvas.h"
#include "media/sound_requests.h"
#include "media/window.h"
#include "menu/career.h"
#include "menu/config.h"
#include "menu/key_config.h"
#include "menu/pause_menu.h"
#include "menu/title.h"
#include "play/play_frame.h"
#include "render/compose_frame.h"

namespace {

// Whether the current level forbids pausing (#NOPAUSE). No course is loaded before the
// course model exists, so every level allows it.
bool level_forbids_pause() { return false; }

// The pause action: quits from the title menu, returns to the title entry from the rest of
// the title side and the configuration, asks for the pause menu in the countdown and play.
void handle_pause_action() {
  if (APP.scene_code == SCENE_TITLE_MENU) {
    APP.scene_code = SCENE_QUIT;
    return;
  }
  switch (APP.scene_code / 100) {
    case 0:
      APP.scene_code = SCENE_TITLE_ENTRY;
      break;
    case 3:
      config_leave();
      APP.scene_code = SCENE_TITLE_ENTRY;
      break;
    case 1:
    case 2:
      if (APP.pause_state == 0 && !level_forbids_pause()) APP.pause_state = 1;
      break;
    default:
      break;  // career and key configuration ignore it; the pause key may be being assigned
  }
}

void countdown_frame() {
  APP.countdown_frames -= 1;
  if (APP.countdown_frames < 1) APP.scene_code = SCENE_PLAY;
}

void play_voice_requests() {
  for (int32_t slot = 0; slot < VOICE_SLOTS; ++slot) {
    if (SOUND_REQUESTS.voice_request[slot]) play_voice(slot);
    SOUND_REQUESTS.voice_request[slot] = 0;
  }
}

}  // namespace

void dispatch_scene() {
  switch (APP.scene_code / 100) {
    case 0:
      if (APP.background_view != 0) {
        background_view_frame();
      } else {
        title_frame();
      }
      break;
    case 1:
      if (APP.pause_state != 0) {
        pause_menu_frame();
      } else {
        countdown_frame();
      }
      break;
    case 2:
      if (APP.pause_state != 0) {
        pause_menu_frame();
      } else {
        play_frame();
      }
      break;
    case 3:
      config_frame();
      break;
    case 4:
      career_frame();
      break;
    case 5:
      key_config_frame();
      break;
    default:
      break;  // 999 and unknown scenes run nothing
  }
}

int32_t run_frame() {
  if (window_pump() != 0) return 0;
  if (canvas_clear() != 0) return 0;
  poll_keyboard();
  poll_joypad();

  const bool shot = action_pressed(ACTION_SCREENSHOT);
  if (shot) APP.screenshot_message_timer = 0;  // the capture must not show the message
  if (action_pressed(ACTION_PAUSE)) handle_pause_action();

  dispatch_scene();
  if (APP.scene_code == SCENE_QUIT) return 0;

  compose_frame();
  flush_se_requests();
  play_voice_requests();
  window_present();
  if (shot) {
    capture_screenshot();
    APP.screenshot_message_timer = SCREENSHOT_MESSAGE_FRAMES;
  }
  pace_frame();
  return 1;
}
