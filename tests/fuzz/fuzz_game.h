// The whole game on the headless kit for the fuzz targets and their smoke runs: a private copy
// of the built game folder as the working directory (so nothing lands in the real one), the
// real start-up run once, and frames of the main loop driven by bytes as key presses.
#pragma once

#include <stdlib.h>  // mkdtemp
#include <unistd.h>  // chdir, getcwd

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "app/input.h"
#include "app/input_state.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "media/headless.h"
#include "media/input_devices.h"
#include "menu/menu_state.h"
#include "play/play_state.h"

namespace fuzz_game {

struct Folder {
  std::string copy;      // the private game folder, "" until made
  std::string previous;  // working directory before enter()
  int32_t started = 0;   // 1 once the start-up ran
};
inline Folder& folder() {
  static Folder f;
  return f;
}

// Makes the copy once per process (the data linked in, dat/save and crs its own), enters it
// and runs the start-up the first time. Returns 1, or -1 when the copy or the start-up fails.
inline int32_t enter() {
  namespace fs = std::filesystem;
  Folder& f = folder();
  char here[PATH_MAX];
  f.previous = getcwd(here, sizeof here) ? here : ".";
  if (f.copy.empty()) {
    char pattern[] = "/tmp/kelvane-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return -1;
    f.copy = pattern;
    std::error_code e;
    fs::create_directories(f.copy + "/dat/save", e);
    fs::create_directories(f.copy + "/crs", e);
    for (const auto& entry : fs::directory_iterator(std::string(KELVANE_GAME_DIR) + "/dat", e)) {
      if (entry.path().filename() != "save") fs::create_symlink(entry.path(), f.copy + "/dat/" + entry.path().filename().string(), e);
    }
    static struct Remover {
      ~Remover() {
        std::error_code e;
        if (!folder().copy.empty()) std::filesystem::remove_all(folder().copy, e);
      }
    } remover;
  }
  if (chdir(f.copy.c_str()) != 0) return -1;
  if (!f.started) {
    headless_reset();
    if (game_start_up() != 1) return -1;
    f.started = 1;
  }
  return 1;
}

// Back to the working directory enter() found.
inline void leave() {
  if (!folder().previous.empty() && chdir(folder().previous.c_str()) != 0) folder().previous.clear();
}

// Back at the title entry with nothing held and no pause, as after a fresh start.
inline void to_title() {
  app_state.scene_code = SCENE_TITLE_ENTRY;
  app_state.pause_state = 0;
  app_state.background_view = 0;
  menu_state.menu_page = menu_state.menu_row = menu_state.config_editing = 0;
  uint8_t none[KEYBOARD_CODES] = {};
  headless_set_keyboard(none);
  headless_set_joypad(0);
  for (int32_t& hold : input_state.key_hold) hold = 0;
  for (int32_t& hold : input_state.pad_hold) hold = 0;
}

// One frame per byte: the low four bits press the default key of that action (15: none),
// the high bits the joypad's direction and first buttons. Stops early when the loop ends
// (quit from the title); the next run starts at the title again.
inline void run_keys(const uint8_t* keys, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint8_t keyboard[KEYBOARD_CODES] = {};
    const int32_t action = keys[i] & 15;
    if (action < ACTION_COUNT) keyboard[DEFAULT_KEY_MAP[action]] = 1;
    headless_set_keyboard(keyboard);
    headless_set_joypad(keys[i] >> 4);
    if (run_frame() == 0) {
      to_title();
      return;
    }
  }
}

}  // namespace fuzz_game
