// The title scenario harness: game folder, start-up and scripted frames.
#include "support/title_game.h"

#include <unistd.h>  // chdir, getcwd

#include <climits>
#include <cstdlib>

#include <gtest/gtest.h>
#include <filesystem>
#include <memory>

#include "app/app_state.h"
#include "app/frame_pacer.h"
#include "app/input.h"
#include "app/input_script.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "assets/assets.h"
#include "media/headless.h"
#include "media/input_devices.h"
#include "menu/menu_state.h"
#include "menu/title_state.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "save/course_record.h"
#include "save/save_mask.h"
#include "sound/sound_control.h"
#include "sound/sound_requests.h"
#include "support/game_copy.h"

TitleGame::TitleGame(std::initializer_list<std::pair<std::string, std::string>> courses) {
  namespace fs = std::filesystem;
  char here[PATH_MAX];
  previous_ = getcwd(here, sizeof here) ? here : ".";
  // A copy, so that records written beside the shipped courses stay out of the real crs.
  make_game_copy(folder_.path());
  if (courses.size() != 0) {
    fs::remove_all(folder_.path() + "/crs");
    for (const auto& [name, text] : courses) folder_.write("crs/" + name, text);
  }
  if (chdir(folder_.path().c_str()) != 0) std::abort();
  headless_reset();
  headless_set_clock_ms(1);
  app_state = {};
  reset_input();
  reset_frame_pacer();
  title_state = {};
  menu_state.menu_page = menu_state.menu_row = menu_state.config_editing = 0;
  sound_requests = {};
  stop_music();  // an earlier game's track in this process is released, not inherited
  play_state.level = 0;
  play_flow = {};
  release_asset_catalogue();  // the planes loaded by an earlier game of this process are not ours
  make_save_mask();
}

TitleGame::~TitleGame() {
  if (chdir(previous_.c_str()) != 0) std::abort();
}

void TitleGame::write_record(const std::string& path, std::initializer_list<std::pair<int32_t, int32_t>> values) const {
  load_course_record(path.c_str());  // creates it with the defaults
  for (const auto& [word, value] : values) set_course_record_value(word, value);
  write_course_record();
}

int32_t TitleGame::start() { return game_start_up(); }

int32_t TitleGame::play(const std::string& script, int32_t frames) {
  auto parsed = std::make_unique<InputScript>();
  if (parse_input_script(script.c_str(), parsed.get()) < 0) {
    ADD_FAILURE_AT(__FILE__, __LINE__);
    return 0;
  }
  for (int32_t frame = 0; frame < frames; ++frame) {
    uint8_t keyboard[KEYBOARD_CODES];
    uint32_t pad = 0;
    input_script_devices(*parsed, frame, keyboard, &pad);
    headless_set_keyboard(keyboard);
    headless_set_joypad(pad);
    if (run_frame() == 0) return frame + 1;
  }
  return frames;
}

int32_t TitleGame::se(int32_t slot) const { return sound_requests.se_played[slot]; }
