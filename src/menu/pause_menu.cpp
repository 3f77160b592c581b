// The pause menu: its cursor (presses only, wrapping), the three decisions, each of which
// writes the course record first, and the resume countdown.
#include "menu/pause_menu.h"

#include "app/app_state.h"
#include "app/input_state.h"
#include "menu/course_start.h"
#include "menu/menu_state.h"
#include "menu/title_state.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "save/course_record.h"
#include "sound/sound_control.h"
#include "sound/sound_requests.h"

namespace {

// Game over (220..229) or course clear (230..239).
bool showing_result() {
  const int32_t tens = app_state.scene_code / 10;
  return tens == SCENE_GAME_OVER / 10 || tens == SCENE_GAME_CLEAR / 10;
}

void decide() {
  int32_t& pause = app_state.pause_state;
  request_se(SE_DECIDE);
  write_course_record();  // a record reached before the pause is on disk whatever comes next
  switch (pause) {
    case PAUSE_RESUME:
      // A result screen has nothing to count down to.
      pause = showing_result() ? 0 : PAUSE_COUNTDOWN_FIRST;
      break;
    case PAUSE_RESTART:
      stop_music();
      parse_selected_course();
      play_state.level = title_state.chosen_start_level;
      begin_course(-1);  // the reset ends the pause; the record in memory goes on
      break;
    default:
      app_state.scene_code = SCENE_TITLE_ENTRY;  // pause_state stays until the next reset
      break;
  }
}

void menu_input() {
  int32_t& pause = app_state.pause_state;
  if (action_pressed(ACTION_UP)) {
    pause = pause == PAUSE_RESUME ? PAUSE_BACK_TO_MENU : pause - 1;
    request_se(SE_SELECT);
  } else if (action_pressed(ACTION_DOWN)) {
    pause = pause == PAUSE_BACK_TO_MENU ? PAUSE_RESUME : pause + 1;
    request_se(SE_SELECT);
  } else if (action_pressed(ACTION_DECIDE)) {
    decide();
  }
}

}  // namespace

void pause_menu_frame() {
  int32_t& pause = app_state.pause_state;
  if (pause == 1) {
    request_se(SE_DECIDE);
    pause = PAUSE_RESUME;
  }
  if (pause >= PAUSE_RESUME && pause < PAUSE_COUNTDOWN_FIRST) menu_input();
  // The countdown runs from the frame resume was chosen: 180 frames, then play goes on.
  if (pause >= PAUSE_COUNTDOWN_FIRST) {
    pause += 1;
    if (pause > PAUSE_COUNTDOWN_LAST) pause = 0;
  }
}
