// The title side's state: the title menu cursor, the grade and catalogue entry on offer, the
// chosen start level and course file, the preview timer, and the record summaries the title
// shows. A data header: the title screens draw from it.
#pragma once

#include <cstdint>  // int32_t

constexpr int32_t TITLE_ITEMS = 7;  // SPEED ROAD .. EXIT
// Title menu items; 0..3 are also the course category of the career totals.
constexpr int32_t TITLE_SPEED_ROAD = 0;
constexpr int32_t TITLE_CHAOS_ROAD = 1;
constexpr int32_t TITLE_GRADE_TEST = 2;
constexpr int32_t TITLE_OTHER_COURSE = 3;
constexpr int32_t TITLE_CONFIGURATION = 4;
constexpr int32_t TITLE_CAREER = 5;
constexpr int32_t TITLE_EXIT = 6;

// Title-side scene codes (the tens digit is the phase).
constexpr int32_t SCENE_OTHER_COURSE_LIST = 20;
constexpr int32_t SCENE_START_LEVEL = 30;

constexpr int32_t GRADE_COUNT = 17;          // grade tests 0 (五級) .. 16 (頂点)
constexpr int32_t PREVIEW_REST_FRAMES = 30;  // a selection rests this long before its backdrop shows
constexpr int32_t COURSE_PATH_BYTES = 256;

struct TitleState {
  int32_t title_cursor;          // 0..6; during a run 0..3 names the kind of course played
  int32_t grade_index;           // grade test on offer, 0..16
  int32_t other_course_index;    // selected catalogue entry
  int32_t chosen_start_level;    // level block the run started at; restart goes back there
  char course_path[COURSE_PATH_BYTES];  // course file of the selected course
  int32_t course_preview_timer;  // frames since the start-level selection last changed

  // Record summaries, refilled on every title entry.
  int32_t speed_max_level, speed_max_point;
  int32_t chaos_max_level, chaos_max_point;
  int32_t grade_passed;          // highest g with grades 0..g all cleared; -1 for none
  int32_t grade_passed_score;    // best score of that grade
  int32_t grade_total_score;     // best scores of grades 0 .. the first not cleared, summed
};
extern TitleState title_state;
