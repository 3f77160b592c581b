// A test's own game folder: a temporary folder with dat/save that becomes the working
// directory, and a fresh headless kit and application state, restored when it goes.
#pragma once

#include <unistd.h>  // chdir, getcwd

#include <climits>
#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "app/frame_pacer.h"
#include "app/input.h"
#include "media/headless.h"
#include "save/save_mask.h"
#include "support/temp_folder.h"

class GameFolder {
 public:
  GameFolder() {
    char here[PATH_MAX];
    previous_ = getcwd(here, sizeof here) ? here : ".";
    std::filesystem::create_directories(folder_.path() + "/dat/save");
    if (chdir(folder_.path().c_str()) != 0) std::abort();
    headless_reset();
    headless_set_clock_ms(1);
    app_state = {};
    reset_input();
    reset_frame_pacer();
    make_save_mask();
  }
  ~GameFolder() {
    if (chdir(previous_.c_str()) != 0) std::abort();
  }
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const TempFolder& folder() const { return folder_; }

 private:
  TempFolder folder_;
  std::string previous_;
};
