// One fuzz input as a course author's data files: the same bytes are the course's shape file,
// rotation file and initial well. The course is started as the start-level screen starts it
// and played for a few seconds with every frame drawn, so the loaded tables meet the play
// engine and the well's drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/app_state.h"
#include "fuzz/fuzz_game.h"
#include "menu/course_start.h"
#include "play/play_state.h"

namespace data_files_fuzz {

// Frames of play after the countdown; the input's first bytes also steer them.
constexpr size_t PLAY_FRAMES = 90;

// Writes the input to path and plays a course that names it for all three files. Returns the
// scene code reached.
inline int32_t run_once(const uint8_t* data, size_t size, const char* path) {
  if (fuzz_game::enter() < 0) return -1;
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return -1;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  // Fast falls and every turning method, so that pieces turn, kick and land within the run.
  const std::string course = std::string("#INDEXTITLE\r\nFUZZ DATA\r\n#SHAPEPATH\r\n0 ") + path +
                             "\r\n#ROTATIONPATH\r\n0 " + path + "\r\n#USESHAPE\r\n0\r\n#USEROTATION\r\n0\r\n" +
                             "#ROTATIONTYPE\r\n7,7,7,7,7,7,7\r\n#INITIALFIELDPATH\r\n" + path +
                             "\r\n#MAINDATAFIELD\r\n1,4,20,20,10,8,10,3600,0\r\n1,1,20,20,10,8,10,3600,0\r\n";
  f = std::fopen("crs/fuzz_data.kvcs", "wb");
  if (f == nullptr) return -1;
  std::fwrite(course.data(), 1, course.size(), f);
  std::fclose(f);
  fuzz_game::to_title();
  select_course("crs/fuzz_data.kvcs");
  play_state.level = 0;
  begin_course(size > 0 ? data[0] : 0);
  app_state.countdown_frames = 1;
  uint8_t keys[PLAY_FRAMES];
  for (size_t i = 0; i < PLAY_FRAMES; ++i) keys[i] = i < size ? data[i] % 13 : 12;  // actions only; 12 hard drops
  fuzz_game::run_keys(keys, PLAY_FRAMES);
  return app_state.scene_code;
}

}  // namespace data_files_fuzz
