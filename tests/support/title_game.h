// The whole game from the title on the headless kit, for menu scenario tests: a game folder of
// its own (a copy of the built one, with the shipped crs or a few courses of the test's), the
// real start-up, and frames of the main loop fed by an input script.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "support/temp_folder.h"

class TitleGame {
 public:
  // With no courses the shipped crs folder is used; otherwise crs holds just these files
  // (name relative to crs, text with CR LF line ends).
  explicit TitleGame(std::initializer_list<std::pair<std::string, std::string>> courses = {});
  ~TitleGame();
  TitleGame(const TitleGame&) = delete;
  TitleGame& operator=(const TitleGame&) = delete;

  // Before start(): writes a course record file (relative to the game folder) with the given
  // values by word, the rest at their defaults.
  void write_record(const std::string& path, std::initializer_list<std::pair<int32_t, int32_t>> values) const;
  // The real start-up (save mask, system save, window, key files, resources). Returns its
  // result (1 ready).
  int32_t start();
  // Runs up to `frames` frames of the main loop with the input script `script` (its frame
  // numbers count from this call's first frame). Returns the frames run: fewer when the
  // loop ended (quit or closed).
  int32_t play(const std::string& script, int32_t frames);
  // Plays of sound-effect slot `slot` since start().
  int32_t se(int32_t slot) const;

  const TempFolder& folder() const { return folder_; }

 private:
  TempFolder folder_;
  std::string previous_;
};

// Sound-effect slots the menus play.
constexpr int32_t SE_SELECT_SLOT = 18, SE_CANCEL_SLOT = 19, SE_DECIDE_SLOT = 20;
