// Running one course headless: the course started as the start-level screen starts it, then
// the game's frames without drawing, on the virtual clock.
#include "course_run.h"

#include <cstring>  // strlen, strncmp, strstr

#include "app/app_state.h"
#include "app/main_loop.h"
#include "course/course_data.h"
#include "media/clock.h"
#include "menu/course_start.h"
#include "menu/title_state.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "sound/sound_requests.h"

namespace {

// The virtual clock runs at 60 frames a second: 16 or 17 ms a frame, 1000 ms a second.
int32_t frames_run = 0;

bool ends_with(const char* text, const char* tail) {
  const size_t n = std::strlen(text), m = std::strlen(tail);
  return n >= m && std::strncmp(text + n - m, tail, m) == 0;
}

// The title item a course file belongs to, so its career totals land where the title would
// put them: the built-in courses by their files, anything else as OTHER COURSE.
int32_t title_item_of(const char* path) {
  if (ends_with(path, "dat/archive/speed.kvcs")) return TITLE_SPEED_ROAD;
  if (ends_with(path, "dat/archive/chaos.kvcs")) return TITLE_CHAOS_ROAD;
  if (std::strstr(path, "dat/archive/grade_") != nullptr) return TITLE_GRADE_TEST;
  return TITLE_OTHER_COURSE;
}

}  // namespace

int32_t start_course_run(const char* course_path, int32_t level, uint32_t seed) {
  select_course(course_path);
  if (course.last_level < 0) return -1;
  if (level < 0) level = 0;
  if (level > course.last_level) level = course.last_level;
  title_state.title_cursor = title_item_of(course_path);
  play_state.level = level;
  begin_course(seed);
  frames_run = 0;
  return 0;
}

void course_run_frame() {
  run_frame_logic();
  flush_sounds();
  const int32_t before = frames_run * 1000 / 60;
  ++frames_run;
  clock_sleep_ms(frames_run * 1000 / 60 - before);
}

bool course_run_finished() {
  return app_state.scene_code == SCENE_GAME_OVER_WAIT || app_state.scene_code == SCENE_GAME_CLEAR_WAIT;
}

const char* course_run_result() {
  const int32_t code = app_state.scene_code;
  if (code >= SCENE_GAME_OVER && code < SCENE_GAME_CLEAR) return "gameover";
  if (code >= SCENE_GAME_CLEAR && code < 240) return "clear";
  return "running";
}
