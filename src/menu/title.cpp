// The title side's handlers: the title entry's resets, the title menu, the OTHER COURSE list,
// the start-level and grade selection with its resting preview, the background view and the
// record summaries.
#include "menu/title.h"

#include <cstdio>  // snprintf

#include "app/app_state.h"
#include "app/input_state.h"
#include "assets/backgrounds.h"
#include "course/catalogue.h"
#include "course/course_data.h"
#include "menu/career.h"
#include "menu/config.h"
#include "menu/course_start.h"
#include "menu/menu_state.h"
#include "menu/title_state.h"
#include "play/play_state.h"
#include "save/course_record.h"
#include "save/system_save.h"
#include "sound/sound_control.h"
#include "sound/sound_requests.h"

namespace {

constexpr const char* SPEED_ROAD_COURSE = "dat/archive/speed.kvcs";
constexpr const char* CHAOS_ROAD_COURSE = "dat/archive/chaos.kvcs";
constexpr const char* GRADE_COURSE_FORMAT = "dat/archive/grade_%02d.kvcs";
constexpr const char* SPEED_ROAD_RECORD = "dat/save/speed.save";
constexpr const char* CHAOS_ROAD_RECORD = "dat/save/chaos.save";
constexpr const char* GRADE_RECORD_FORMAT = "dat/save/grade_%02d.save";

bool menu_moves(int32_t action) { return is_menu_repeat(action_hold(action)); }

// Opens the background view from the menu, the list or the start-level screen.
bool open_background_view() {
  if (!action_pressed(ACTION_HOLD)) return false;
  request_se(SE_DECIDE);
  app_state.background_view = 1;
  return true;
}

// Back to the title's own backdrop.
void preview_title_backdrop() {
  menu_state.preview_level = -1;
  select_backgrounds(1);
}

void select_grade(int32_t grade) {
  char path[COURSE_PATH_BYTES];
  std::snprintf(path, sizeof path, GRADE_COURSE_FORMAT, grade);
  title_state.grade_index = grade;
  select_course(path);
}

void select_catalogue_entry(int32_t index) {
  char path[PATH_BYTES];
  course_entry_path(index, path);
  title_state.other_course_index = index;
  select_course(path);
}

// Phase 0: everything the title needs afresh; the settings and totals reach the disk here.
void title_entry() {
  write_system_save();
  apply_volumes();
  stop_music();
  stop_se(SE_GAMEOVER);
  stop_se(SE_GAMECLEAR);
  clear_layers();
  load_title_summaries();

  TitleState& t = title_state;
  PlayState& p = play_state;
  t.title_cursor = 0;
  t.grade_index = 0;
  t.other_course_index = 0;
  p.level = 0;
  course.last_level = 0;
  p.point = p.point_display = p.l_time = p.t_time = p.rank = 0;
  course.course_max_score = course.course_target_total = 0;
  p.new_best_score = p.new_best_time = p.new_best_level = p.new_best_point = p.new_best_rank = 0;

  preview_title_backdrop();
  app_state.scene_code += 10;
}

// A course item of the title menu: the course on offer and its record.
void choose_course_item(int32_t item) {
  TitleState& t = title_state;
  t.grade_index = 0;
  t.other_course_index = 0;
  play_state.level = 0;
  switch (item) {
    case TITLE_SPEED_ROAD:
    case TITLE_CHAOS_ROAD:
    case TITLE_GRADE_TEST: {
      const char* path = item == TITLE_SPEED_ROAD   ? SPEED_ROAD_COURSE
                         : item == TITLE_CHAOS_ROAD ? CHAOS_ROAD_COURSE
                                                    : nullptr;
      t.course_preview_timer = 0;
      app_state.scene_code = SCENE_START_LEVEL;
      if (path != nullptr) {
        select_course(path);
      } else {
        select_grade(0);
      }
      break;
    }
    default:  // OTHER COURSE: an empty catalogue offers nothing
      if (course.catalogue.entry_count < 1) return;
      app_state.scene_code = SCENE_OTHER_COURSE_LIST;
      select_catalogue_entry(0);
      break;
  }
}

// Phase 1.
void title_menu() {
  TitleState& t = title_state;
  if (menu_moves(ACTION_DOWN)) {
    t.title_cursor = (t.title_cursor + 1) % TITLE_ITEMS;
    request_se(SE_SELECT);
  } else if (menu_moves(ACTION_UP)) {
    t.title_cursor = (t.title_cursor + TITLE_ITEMS - 1) % TITLE_ITEMS;
    request_se(SE_SELECT);
  } else if (action_pressed(ACTION_DECIDE)) {
    request_se(SE_DECIDE);
    switch (t.title_cursor) {
      case TITLE_EXIT:
        app_state.scene_code = SCENE_QUIT;
        break;
      case TITLE_CAREER:
        menu_state.menu_row = 0;
        menu_state.menu_page = 0;
        app_state.scene_code = SCENE_CAREER;
        break;
      case TITLE_CONFIGURATION:
        menu_state.menu_row = 0;
        app_state.scene_code = SCENE_CONFIG;
        break;
      default:
        choose_course_item(t.title_cursor);
        break;
    }
  } else {
    open_background_view();
  }
}

// Phase 2.
void other_course_list() {
  TitleState& t = title_state;
  const int32_t n = course.catalogue.entry_count;
  const bool down = menu_moves(ACTION_DOWN);
  if (n > 0 && (down || menu_moves(ACTION_UP))) {
    request_se(SE_SELECT);
    select_catalogue_entry(down ? (t.other_course_index + 1) % n : (t.other_course_index - 1 + n) % n);
  } else if (action_pressed(ACTION_DECIDE)) {
    request_se(SE_DECIDE);
    play_state.level = 0;
    t.course_preview_timer = 0;
    app_state.scene_code = SCENE_START_LEVEL;
  } else if (action_pressed(ACTION_CANCEL)) {
    request_se(SE_CANCEL);
    app_state.scene_code = SCENE_TITLE_MENU;
  } else {
    open_background_view();
  }
}

// Leaving the start-level screen without a game: the list for a catalogue course, else the
// title menu.
void cancel_start_level() {
  request_se(SE_CANCEL);
  preview_title_backdrop();
  app_state.scene_code = title_state.title_cursor == TITLE_OTHER_COURSE ? SCENE_OTHER_COURSE_LIST : SCENE_TITLE_MENU;
}

// Phase 3 for GRADE TEST: the grade is chosen, the test always starts at its first level.
void grade_selection() {
  TitleState& t = title_state;
  const int32_t top = t.grade_passed + 1 < GRADE_COUNT - 1 ? t.grade_passed + 1 : GRADE_COUNT - 1;
  const bool down = menu_moves(ACTION_DOWN) && t.grade_index > 0;
  const bool up = !down && menu_moves(ACTION_UP) && t.grade_index < top;
  if (down || up) {
    request_se(SE_SELECT);
    select_grade(t.grade_index + (up ? 1 : -1));
    t.course_preview_timer = 0;
  } else if (action_pressed(ACTION_DECIDE)) {
    play_state.level = 0;
    request_se(SE_DECIDE);
    begin_course(-1);
  } else if (action_pressed(ACTION_CANCEL)) {
    cancel_start_level();
  } else {
    open_background_view();
  }
}

// The highest start level on offer: the best level reached less #SELECTLIMIT, and never past
// the course's last level.
int32_t start_level_limit() {
  const int64_t reached = static_cast<int64_t>(course_record_value(RECORD_MAX_LEVEL)) - course.course_header.select_limit;
  return reached < course.last_level ? static_cast<int32_t>(reached < INT32_MIN ? INT32_MIN : reached) : course.last_level;
}

// Phase 3 for the other courses: the start level is chosen.
void start_level_selection() {
  TitleState& t = title_state;
  int32_t& level = play_state.level;
  if (menu_moves(ACTION_DOWN) && level > 0) {
    level -= 1;
    request_se(SE_SELECT);
    t.course_preview_timer = 0;
  } else if (menu_moves(ACTION_UP)) {
    // At the limit the key does nothing, and nothing else is tried this frame.
    if (level < start_level_limit()) {
      level += 1;
      request_se(SE_SELECT);
      t.course_preview_timer = 0;
    }
  } else if (action_pressed(ACTION_DECIDE)) {
    request_se(SE_DECIDE);
    begin_course(-1);
  } else if (action_pressed(ACTION_CANCEL)) {
    cancel_start_level();
  } else {
    open_background_view();
  }
}

void start_level_screen() {
  TitleState& t = title_state;
  t.course_preview_timer += 1;
  if (t.title_cursor == TITLE_GRADE_TEST) {
    grade_selection();
  } else {
    start_level_selection();
  }
  // Once the selection has rested, the chosen level's backdrop is shown.
  if (t.course_preview_timer == PREVIEW_REST_FRAMES && app_state.scene_code / 10 == 3) {
    menu_state.preview_level = play_state.level;
    select_backgrounds(0);
  }
}

// The max_level and max_point of a record file.
void read_road_summary(const char* path, int32_t* max_level, int32_t* max_point) {
  load_course_record(path);
  *max_level = course_record_value(RECORD_MAX_LEVEL);
  *max_point = course_record_value(RECORD_MAX_POINT);
}

}  // namespace

void title_frame() {
  switch (app_state.scene_code / 10) {
    case 0:
      title_entry();
      title_menu();
      break;
    case 1:
      title_menu();
      break;
    case 2:
      other_course_list();
      break;
    case 3:
      start_level_screen();
      break;
    default:
      break;
  }
}

void background_view_frame() {
  int32_t& view = app_state.background_view;
  if (action_pressed(ACTION_HOLD)) {
    request_se(SE_DECIDE);
    view = view == 1 ? 2 : 1;
  } else if (action_pressed(ACTION_DECIDE)) {
    request_se(SE_DECIDE);
    view = 0;
  } else if (action_pressed(ACTION_CANCEL)) {
    request_se(SE_CANCEL);
    view = 0;
  }
}

void load_title_summaries() {
  TitleState& t = title_state;
  read_road_summary(SPEED_ROAD_RECORD, &t.speed_max_level, &t.speed_max_point);
  read_road_summary(CHAOS_ROAD_RECORD, &t.chaos_max_level, &t.chaos_max_point);
  t.grade_passed = -1;
  t.grade_passed_score = 0;
  t.grade_total_score = 0;
  for (int32_t g = 0; g < GRADE_COUNT; ++g) {
    char path[COURSE_PATH_BYTES];
    std::snprintf(path, sizeof path, GRADE_RECORD_FORMAT, g);
    load_course_record(path);
    const int32_t best = course_record_value(RECORD_BEST_SCORE);
    const int64_t total = static_cast<int64_t>(t.grade_total_score) + best;
    t.grade_total_score = total > INT32_MAX ? INT32_MAX : total < INT32_MIN ? INT32_MIN : static_cast<int32_t>(total);
    if (course_record_value(RECORD_CLEAR_COUNT) == 0) break;
    t.grade_passed = g;
    t.grade_passed_score = best;
  }
}
