// Whole games on the play scenario's course for play-frame tests.
#include "support/play_game.h"

#include "app/app_state.h"
#include "sound/sound_requests.h"
#include "play/piece_order.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "save/course_record.h"
#include "save/save_mask.h"
#include "save/system_save.h"
#include "support/play_scenario.h"

void start_game(const TempFolder& folder, uint32_t seed) {
  make_save_mask();
  reset_system_save();
  load_course_record(folder.file("course.save").c_str());
  play_flow = {};
  reset_game_state();
  start_generator_with_seed(seed);
  app_state.scene_code = 200;
}

void play_one(const std::string& held) {
  sound_requests = {};  // what the frame asks for, as the main loop's flush leaves it
  hold_actions(held);
  play_frame();
}

int32_t play_until(int32_t scene, int32_t limit, const std::string& held) {
  for (int32_t frame = 0; frame < limit; ++frame) {
    if (app_state.scene_code == scene) return frame;
    play_one(held);
  }
  return app_state.scene_code == scene ? limit : -1;
}
