// The title side's screens: the title menu with its record summary, the OTHER COURSE list,
// the start-level and grade selection, and the pause menu over the play screen; the menu
// plates every menu screen is built from.
#pragma once

#include <cstdint>  // int32_t

// Cells of the menu plate image (dat/img/select.png).
constexpr int32_t PLATE_MENU = 0;          // a plain menu row
constexpr int32_t PLATE_CURSOR = 1;        // the row under the cursor
constexpr int32_t PLATE_VALUE_FIXED = 2;   // a value with only one choice
constexpr int32_t PLATE_VALUE_TOP = 3;     // a value at its upper end: it can only go down
constexpr int32_t PLATE_VALUE_BOTTOM = 4;  // a value at its lower end: it can only go up
constexpr int32_t PLATE_VALUE_BOTH = 5;    // a value that can go both ways; the row being edited
constexpr int32_t PLATE_GAME_OVER = 6;
constexpr int32_t PLATE_COURSE_CLEAR = 7;

// Grade names by grade 0..16 (UTF-8).
extern const char* const GRADE_NAMES[17];

// Draws plate cell `cell` with its top-left corner at (x, y).
void draw_plate(int32_t cell, int32_t x, int32_t y);
// The value plate for a value v that can run from 0 up to top: fixed when both ends are 0,
// else its upper end, its lower end, or both ways.
int32_t value_plate(int32_t v, int32_t top);

// The seven title items, or on the OTHER COURSE list (and its start-level screen) the seven
// courses around the selected one.
void draw_title_menu_list();
// The title menu's record summary of SPEED ROAD, CHAOS ROAD and GRADE TEST.
void draw_title_records();
// The loaded course's stored records, each only if the course keeps it.
void draw_course_records();
// The start-level screen (scene 30): the start level or grade on its value plate, the course.
void draw_start_level_screen();
// The pause menu's three items, or the resume countdown.
void draw_pause_menu();
