// The information panel around the well: the SIMPLE and DETAIL boards, the score block, the
// four gauges and the rank, the words and gains of the last scoring lock, the floating "+N"
// pop-ups and the list of gimmicks in force, with the clock and colour rules they share.
#pragma once

#include <cstdint>  // int32_t, uint32_t

// BOARD setting values.
constexpr int32_t BOARD_NONE = 0;
constexpr int32_t BOARD_SIMPLE = 1;
constexpr int32_t BOARD_DETAIL = 2;

// --- clocks and colours -------------------------------------------------------------------
constexpr int32_t CLOCK_TEXT_BYTES = 16;
constexpr int32_t CLOCK_MAX_FRAMES = 359999;  // 99:59:98, the longest time a clock shows
// How a clock shows times outside 0..359998 frames: capped shows 00:00:00 below 0 and
// 99:59:99 from 359999 up; clamped shows the nearest of 0 and 359999 (99:59:98).
enum ClockMode : int32_t { CLOCK_CAPPED, CLOCK_CLAMPED };
// "MM:SS:hh" of a frame count: minutes, seconds and hundredths at 60 frames a second.
void format_clock(int64_t frames, ClockMode mode, char* out);

// Colour of a time counting toward an event. SIMPLE tests the frames remaining (white from
// 600, yellow 1..599, red at 0 and below); DETAIL tests elapsed + 600 against the event time.
uint32_t simple_countdown_colour(int64_t remaining);
uint32_t detail_countdown_colour(int64_t elapsed, int64_t event);

// The BOARD setting.
int32_t board_setting();

// --- the boards (panel_boards.cpp) ----------------------------------------------------------
// Rolls point_display toward point, then draws the SIMPLE or DETAIL board.
void draw_panel_texts();
// The first gimmick of the level the panel announces (switched on in this level, not hidden
// by #HIDEOBSTACLE, not in force for the whole course), or -1.
int32_t first_announced_gimmick();

// --- score block, gauges, rank (panel_gauges.cpp) -------------------------------------------
void draw_gauges_and_score();

// --- the last lock's gains and the pop-ups (panel_gains.cpp) --------------------------------
void draw_gain_readout();
// Turns play's new pop-up requests into pop-ups, then draws and ages them (SHOW ADD PT).
void draw_point_popups();
// A "+point_gain" pop-up over the piece box at (column, row) of the visible well; nothing
// when all 20 are in use.
void add_point_popup(int32_t column, int32_t row, int32_t value);

// --- the gimmick list (gimmick_list.cpp) -----------------------------------------------------
constexpr int32_t GIMMICK_LINE_BYTES = 96;
constexpr int32_t GIMMICK_LINES_MAX = 32;
// One line of the list: its number (1 up), whether it is a #LEVELUP sub-line or the
// "その他N種類の妨害" line, and its UTF-8 text ("" for gimmicks that show nothing).
struct GimmickLine {
  int32_t number;
  int32_t sub_line;
  int32_t more_line;
  char text[GIMMICK_LINE_BYTES];
};
// Lays out the list for the current level; returns the number of lines written to out.
int32_t gimmick_list_lines(GimmickLine* out, int32_t capacity);
// Draws the list on the SIMPLE or DETAIL board.
void draw_gimmick_list();

// The six #TEXT lines of the loaded course at (420, 157 + 18·i).
void draw_course_text_lines();
