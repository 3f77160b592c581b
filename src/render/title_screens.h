// The title side's screens: the title menu with its record summary, the OTHER COURSE list,
// the start-level and grade selection, and the pause menu over the play screen.
#pragma once

void draw_title_menu_list();
void draw_title_records();
void draw_course_records();
void draw_start_level_screen();
void draw_pause_menu();
