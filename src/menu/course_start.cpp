// The course start: the preparation before the countdown in its fixed order, and the start
// of a game on top of it.
#include "menu/course_start.h"

#include <cstdio>  // snprintf

#include "app/app_state.h"
#include "assets/backgrounds.h"
#include "assets/layer_images.h"
#include "course/conditions.h"
#include "course/course_data.h"
#include "course/data_files.h"
#include "course/parser.h"
#include "menu/menu_state.h"
#include "menu/title_state.h"
#include "play/piece_order.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "render/course_text.h"
#include "render/effects.h"  // reset_drop_effect: the play effects start afresh with each game
#include "save/course_record.h"
#include "sound/sound_control.h"

namespace {

// Gimmicks in force from the first frame: those the whole course has and those the starting
// level switches on at once; a level whose timed gimmicks start at 0 has them too, and its
// warning and start are counted as given.
void start_gimmicks() {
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
    p.obstacle_notice_flags = 3;  // warned, and the start handled
  } else {
    p.obstacle_notice_flags = 0;
  }
}

void load_shape_and_rotation_sets() {
  const CourseHeader& h = course.course_header;
  for (int32_t set = 0; set < SHAPE_SET_COUNT; ++set) {
    if (h.shape_path[set][0] != '\0') load_shape_file(h.shape_path[set], set);
  }
  for (int32_t set = 0; set < ROTATION_SET_COUNT; ++set) {
    if (h.rotation_path[set][0] != '\0') load_rotation_file(h.rotation_path[set], set);
  }
}

}  // namespace

void prepare_course_start() {
  app_state.countdown_frames = COUNTDOWN_FRAMES;
  stop_se(SE_GAMEOVER);  // the looping end sounds of the last game
  stop_se(SE_GAMECLEAR);
  menu_state.preview_level = play_state.level;
  select_backgrounds(0);
  start_gimmicks();
  build_course_text();
  load_shape_and_rotation_sets();
  load_layer_images();
  apply_volumes();
  // A rank that follows the score starts where the rank rule puts the fresh game.
  if (course.course_header.rank_form[1] != 0) play_state.rank = compute_rank();
}

void begin_course(int64_t seed) {
  reset_game_state();
  reset_drop_effect();
  title_state.chosen_start_level = play_state.level;
  play_flow.career_category = title_state.title_cursor;
  prepare_course_start();
  if (seed < 0) {
    start_generator();
  } else {
    start_generator_with_seed(static_cast<uint32_t>(seed));
  }
  app_state.scene_code = SCENE_COUNTDOWN;
}

void select_course(const char* path) {
  std::snprintf(title_state.course_path, COURSE_PATH_BYTES, "%s", path);
  parse_selected_course();
  load_course_record(course.record_path);
}

void parse_selected_course() { course.last_level = parse_course(title_state.course_path, -1); }
