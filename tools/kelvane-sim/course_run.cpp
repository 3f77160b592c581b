// Running one course headless: the course start of the start-level screen (logic side only)
// and the play frames without drawing, on the virtual clock.
#include "course_run.h"

#include "app/app_state.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "course/conditions.h"
#include "course/course_data.h"
#include "course/data_files.h"
#include "course/parser.h"
#include "media/clock.h"
#include "sound/sound_requests.h"
#include "play/piece_order.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "save/course_record.h"

namespace {

constexpr int32_t COUNTDOWN_START = 180;
constexpr int32_t SCENE_GAME_OVER_WAIT_CODE = 222;
constexpr int32_t SCENE_GAME_CLEAR_WAIT_CODE = 232;

// The logic side of a course start: gimmicks in force from the first frame, the obstacle
// notices of a level whose gimmicks start at once, the shape and rotation sets, the
// starting rank.
void prepare_logic_side() {
  PlayState& p = play_state;
  const CourseHeader& h = course.course_header;
  const LevelBlock& lb = current_level_block();
  for (int32_t k = 0; k < GIMMICK_COUNT; ++k) {
    p.gimmick_active[k] = (h.natural_obstacle[k] != 0 || lb.first_obstacle[k] != 0) ? 1 : 0;
  }
  if (lb.obstacle_start == 0) {
    for (int32_t k = 0; k < GIMMICK_COUNT; ++k) {
      if (lb.obstacle_flag[k] != 0) p.gimmick_active[k] = 1;
    }
    p.obstacle_notice_flags = 3;
  } else {
    p.obstacle_notice_flags = 0;
  }
  for (int32_t set = 0; set < SHAPE_SET_COUNT; ++set) {
    if (h.shape_path[set][0] != '\0') load_shape_file(h.shape_path[set], set);
  }
  for (int32_t set = 0; set < ROTATION_SET_COUNT; ++set) {
    if (h.rotation_path[set][0] != '\0') load_rotation_file(h.rotation_path[set], set);
  }
  if (h.rank_form[1] != 0) p.rank = compute_rank();
}

// The virtual clock runs at 60 frames a second: 16 or 17 ms a frame, 1000 ms a second.
int32_t frames_run = 0;

}  // namespace

int32_t start_course_run(const char* course_path, int32_t level, uint32_t seed) {
  const int32_t last = parse_course(course_path, -1);
  if (last < 0) return -1;
  course.last_level = last;
  if (level < 0) level = 0;
  if (level > course.last_level) level = course.last_level;
  load_course_record(course.record_path);
  play_state.level = level;
  reset_game_state();
  app_state.countdown_frames = COUNTDOWN_START;
  prepare_logic_side();
  start_generator_with_seed(seed);
  app_state.scene_code = 100;
  app_state.pause_state = 0;
  frames_run = 0;
  return 0;
}

void course_run_frame() {
  poll_keyboard();
  poll_joypad();
  dispatch_scene();
  flush_se_requests();
  for (int32_t& voice : sound_requests.voice_request) voice = 0;
  const int32_t before = frames_run * 1000 / 60;
  ++frames_run;
  clock_sleep_ms(frames_run * 1000 / 60 - before);
}

bool course_run_finished() {
  return app_state.scene_code == SCENE_GAME_OVER_WAIT_CODE || app_state.scene_code == SCENE_GAME_CLEAR_WAIT_CODE;
}

const char* course_run_result() {
  const int32_t code = app_state.scene_code;
  if (code >= 220 && code < 230) return "gameover";
  if (code >= 230 && code < 240) return "clear";
  return "running";
}
