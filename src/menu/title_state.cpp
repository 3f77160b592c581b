// The one instance of the title side's state. Nothing is chosen before the first title entry.
#include "menu/title_state.h"

TitleState title_state = {.title_cursor = 0,
                          .grade_index = 0,
                          .other_course_index = 0,
                          .chosen_start_level = 0,
                          .course_path = {},
                          .course_preview_timer = 0,
                          .speed_max_level = 0,
                          .speed_max_point = 0,
                          .chaos_max_level = 0,
                          .chaos_max_point = 0,
                          .grade_passed = -1,
                          .grade_passed_score = 0,
                          .grade_total_score = 0};
