// One frame of the game and the scene dispatch by the scene code's hundreds digit, with the
// two actions that work everywhere (pause and screenshot) and the pre-start countdown.
#include "app/main_loop.h"

#include "app/app_state.h"
#include "app/frame_pacer.h"
#include "app/input.h"
#include "app/screenshot.h"
#include "course/course_data.h"
#include "media/canvas.h"
#include "sound/sound_requests.h"
#include "media/window.h"
#include "menu/career.h"
#include "menu/config.h"
#include "menu/key_config.h"
#include "menu/pause_menu.h"
#include "menu/title.h"
#include "play/piece_control.h"  // load_action_holds
#include "play/play_frame.h"
#include "play/play_state.h"
#include "render/compose_frame.h"

namespace {

// Whether the current level forbids pausing (#NOPAUSE).
bool level_forbids_pause() {
  const int32_t level = play_state.level;
  if (level < 0 || level >= LEVEL_COUNT) return false;
  return course.level_blocks[level].no_pause != 0;
}

// The pause action: quits from the title menu, returns to the title entry from the rest of
// the title side and the configuration, asks for the pause menu in the countdown and play.
void handle_pause_action() {
  if (app_state.scene_code == SCENE_TITLE_MENU) {
    app_state.scene_code = SCENE_QUIT;
    return;
  }
  switch (app_state.scene_code / 100) {
    case 0:
      app_state.scene_code = SCENE_TITLE_ENTRY;
      break;
    case 3:
      config_leave();
      app_state.scene_code = SCENE_TITLE_ENTRY;
      break;
    case 1:
    case 2:
      if (app_state.pause_state == 0 && !level_forbids_pause()) app_state.pause_state = 1;
      break;
    default:
      break;  // career and key configuration ignore it; the pause key may be being assigned
  }
}

void countdown_frame() {
  app_state.countdown_frames -= 1;
  if (app_state.countdown_frames < 1) app_state.scene_code = SCENE_PLAY;
}

// Play reads this frame's hold counts from its own copy, never from the input module.
void feed_play_input() {
  int32_t holds[ACTION_COUNT];
  for (int32_t action = 0; action < ACTION_COUNT; ++action) holds[action] = action_hold(action);
  load_action_holds(holds);
}

void dispatch_scene() {
  switch (app_state.scene_code / 100) {
    case 0:
      if (app_state.background_view != 0) {
        background_view_frame();
      } else {
        title_frame();
      }
      break;
    case 1:
      if (app_state.pause_state != 0) {
        pause_menu_frame();
      } else {
        countdown_frame();
      }
      break;
    case 2:
      if (app_state.pause_state != 0) {
        pause_menu_frame();
      } else {
        feed_play_input();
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

}  // namespace

bool run_frame_logic() {
  poll_keyboard();
  poll_joypad();
  const bool shot = action_pressed(ACTION_SCREENSHOT);
  if (shot) app_state.screenshot_message_timer = 0;  // the capture must not show the message
  if (action_pressed(ACTION_PAUSE)) handle_pause_action();
  dispatch_scene();
  return shot;
}

int32_t run_frame(bool draw) {
  if (window_pump() != 0) return 0;
  const bool shot = run_frame_logic();
  if (app_state.scene_code == SCENE_QUIT) return 0;

  if (draw) {
    // The logic draws nothing, so the screen is cleared just before the frame is composed,
    // and not at all when the frame starts with a backdrop that covers every pixel.
    if (!frame_covers_screen() && canvas_clear() != 0) return 0;
    compose_frame();
  }
  flush_sounds();
  window_present();
  if (shot) {
    capture_screenshot();
    app_state.screenshot_message_timer = SCREENSHOT_MESSAGE_FRAMES;
  }
  pace_frame();
  return 1;
}
