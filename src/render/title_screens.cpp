// The title side's screens. Not drawn yet.
#include "render/title_screens.h"

void draw_title_menu_list() {}
void draw_title_records() {}
void draw_course_records() {}
void draw_start_level_screen() {}
void draw_pause_menu() {}
