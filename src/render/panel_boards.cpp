// The SIMPLE and DETAIL boards: course title, level, points, the target and obstacle times,
// the course's best result, the level's speeds and the gimmick list; the rolling point
// display; the clock and countdown colour rules every panel text shares.
#include <algorithm>  // std::max
#include <cstdio>     // snprintf

#include "app/app_state.h"       // scene code: the displays roll only while a game runs
#include "assets/assets.h"
#include "course/course_data.h"
#include "media/canvas.h"
#include "media/cp932.h"
#include "media/fonts.h"
#include "play/play_state.h"
#include "render/panel.h"
#include "save/course_record.h"
#include "save/system_save.h"

namespace {

// At 60 frames a second, this puts the warning at ten seconds before the event.
constexpr int32_t WARNING_FRAMES = 600;  // a countdown turns yellow this close to its event
constexpr int32_t TITLE_CLIP_RIGHT = 186;
constexpr int32_t PANEL_TEXT_BYTES = 512;

// Course texts are CP932 in the records; the kit draws UTF-8.
void draw_course_string(int32_t x, int32_t y, const char* cp932, int32_t font) {
  char text[PANEL_TEXT_BYTES];
  cp932_to_utf8(cp932, text, sizeof text);
  draw_string(x, y, text, assets.colour_white, font);
}

uint32_t highlight(int32_t flag) { return flag != 0 ? assets.colour_yellow : assets.colour_white; }

// Outside a running game, the display snaps straight to the real point. During one, it climbs in
// steps sized by how far behind it is. For example, from 0 toward 50 it takes +3 steps while below
// 40 (0, 3, …, 39, 42), then +1 steps up to 50. Above the target, it falls by the level's
// point_max / 60 each frame and lands exactly on the target once it is within one step.
void roll_point_display() {
  PlayState& p = play_state;
  // Integer division keeps the roll for scene codes 210 through 219 only.
  if (app_state.scene_code / 10 != 21) {
    p.point_display = p.point;
    return;
  }
  const int64_t d = p.point_display, target = p.point;
  int64_t next = d;
  if (d < target - 10000) {
    next = d + 1113;
  } else if (d < target - 1000) {
    next = d + 113;
  } else if (d < target - 100) {
    next = d + 13;
  } else if (d < target - 10) {
    next = d + 3;
  } else if (d < target) {
    next = d + 1;
  } else {
    // A negative point_max (the ∞ levels) or one below 60 gives a step of 1. For example, with
    // point_max 600 the step is 10, so 105 toward 100 snaps straight to 100.
    const int64_t step = std::max<int64_t>(1, current_level_block().point_max / 60);
    next = d >= target + step ? d - step : target;
  }
  p.point_display = static_cast<int32_t>(next);
}

// The course's title and subtitle, cut at the panel's edge.
void draw_titles(int32_t subtitle_y, int32_t font) {
  const CourseHeader& h = course.course_header;
  // The clip ends at x 186 so long titles do not run into the well. It is reset to the whole
  // screen afterwards so later panel texts are not cut.
  canvas_set_clip(0, 0, TITLE_CLIP_RIGHT, SCREEN_HEIGHT);
  draw_course_string(10, 49, h.title, font);
  draw_course_string(10, subtitle_y, h.subtitle, font);
  canvas_set_clip(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

// A remaining time on SIMPLE: 00:00:00 in red once passed, 99:59:99 when too long to show.
void draw_simple_remaining(int32_t x, int32_t y, int64_t remaining) {
  char clock[CLOCK_TEXT_BYTES];
  format_clock(remaining, CLOCK_CAPPED, clock);
  // Times of 359999 frames and more show 99:59:99 in white. Below that, the SIMPLE rule applies,
  // so a passed target shows 00:00:00 in red.
  const uint32_t colour = remaining >= CLOCK_MAX_FRAMES ? assets.colour_white : simple_countdown_colour(remaining);
  draw_string(x, y, clock, colour, assets.font_large);
}

void draw_simple_board() {
  const PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  const CourseHeader& h = course.course_header;
  const int32_t font = assets.font_large;
  const uint32_t white = assets.colour_white;
  draw_titles(76, font);
  // The best score takes precedence when the course records both; a course recording neither shows
  // no record line.
  if (h.rec_highest_score != 0) {
    draw_string(420, 130, "最高得点", white, font);
    draw_string_f(521, 130, white, font, "%9d", course_record_value(RECORD_BEST_SCORE));
  } else if (h.rec_fastest_time != 0) {
    char clock[CLOCK_TEXT_BYTES];
    format_clock(course_record_value(RECORD_FASTEST_TIME), CLOCK_CAPPED, clock);
    draw_string(420, 130, "最速時間", white, font);
    draw_string(532, 130, clock, highlight(p.new_best_time), font);
  }
  if (lb.hide_text[0] == 0) {
    draw_string(10, 103, "レベル", white, font);
    draw_string_f(169, 103, highlight(p.new_best_level), font, "%3d", p.level + 1);
  }
  if (lb.hide_text[1] == 0) {
    draw_string(10, 130, "ポイント", white, font);
    if (lb.point_max >= 0) {
      draw_string_f(92, 130, highlight(p.new_best_point), font, "%4d /%4d", p.point_display, lb.point_max);
    } else {
      draw_string_f(92, 130, highlight(p.new_best_point), font, "%4d /  ∞", p.point_display);
    }
  }
  if (lb.hide_text[2] == 0) draw_string(10, 157, "目標まで", white, font);
  // The difference is taken in 64 bits. The countdown is drawn even when hide_text[2] hides its
  // label.
  draw_simple_remaining(114, 157, int64_t{lb.target_time} - p.l_time);
  // The obstacle countdown appears only while some gimmick of this level is announced.
  if (lb.hide_text[4] == 0 && first_announced_gimmick() >= 0) {
    draw_string(10, 217, "妨害まで", white, font);
    draw_simple_remaining(114, 217, int64_t{lb.obstacle_start} - p.l_time);
  }
  if (lb.hide_text[6] == 0) {
    // A denominator of 0 or 1 shows gravity as a whole number of G.
    if (lb.gravity_denominator <= 1) {
      draw_string_f(420, 381, white, font, "%2d Ｇ", lb.gravity_numerator);
    } else {
      draw_string_f(420, 381, white, font, "%2d /%3d Ｇ", lb.gravity_numerator, lb.gravity_denominator);
    }
    draw_string(420, 408, "固定時間", white, font);
    draw_string_f(532, 408, white, font, "%5d Ｆ", lb.lock_delay);
    draw_string(420, 435, "出現猶予", white, font);
    draw_string_f(532, 435, white, font, "%5d Ｆ", lb.spawn_delay);
  }
  if (lb.hide_text[5] == 0) draw_gimmick_list();
}

// A time point on DETAIL, coloured by how close the level's clock is to it.
void draw_detail_time_point(int32_t y, int32_t event) {
  char clock[CLOCK_TEXT_BYTES];
  format_clock(event, CLOCK_CAPPED, clock);
  // The full-width spaces push the clock past the label, which is drawn separately in white at the
  // same x. This way only the time takes the countdown colour.
  draw_string_f(10, y, detail_countdown_colour(play_state.l_time, event), assets.font_small,
                "　　　　　　　　%s", clock);
}

void draw_detail_board() {
  const PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  const CourseHeader& h = course.course_header;
  const int32_t font = assets.font_small;
  const uint32_t white = assets.colour_white;
  draw_titles(67, font);
  if (h.rec_highest_score != 0) {
    draw_string_f(420, 121, white, font, "最高得点　　　　%9d", course_record_value(RECORD_BEST_SCORE));
  } else if (h.rec_fastest_time != 0) {
    char clock[CLOCK_TEXT_BYTES];
    format_clock(course_record_value(RECORD_FASTEST_TIME), CLOCK_CAPPED, clock);
    draw_string_f(420, 121, white, font, "最速時間　　　　 %s", clock);
  }
  if (lb.hide_text[0] == 0) {
    draw_string(10, 85, "レベル", white, font);
    // The level number is drawn over its own label at the same x and padded with full-width
    // spaces, so the label stays white while the number alone can turn yellow.
    draw_string_f(10, 85, highlight(p.new_best_level), font, "　　　　　 %9d", p.level + 1);
  }
  if (lb.hide_text[1] == 0) {
    draw_string(10, 103, "ポイント", white, font);
    if (lb.point_max >= 0) {
      draw_string_f(76, 103, highlight(p.new_best_point), font, "%6d /%6d", p.point_display, lb.point_max);
    } else {
      draw_string_f(76, 103, highlight(p.new_best_point), font, "%6d / 　　∞", p.point_display);
    }
  }
  if (lb.hide_text[2] == 0) draw_string(10, 121, "目標時点", white, font);
  draw_detail_time_point(121, lb.target_time);
  if (lb.hide_text[4] == 0 && first_announced_gimmick() >= 0) {
    draw_string(10, 217, "妨害開始時点", white, font);
    draw_detail_time_point(217, lb.obstacle_start);
  }
  if (lb.hide_text[6] == 0) {
    if (lb.gravity_denominator <= 1) {
      draw_string_f(420, 381, white, font, "%2d Ｇ", lb.gravity_numerator);
    } else {
      draw_string_f(420, 381, white, font, "%2d /%4d Ｇ", lb.gravity_numerator, lb.gravity_denominator);
    }
    draw_string_f(420, 399, white, font, "固定時間　　　　%7d Ｆ", lb.lock_delay);
    draw_string_f(420, 417, white, font, "ライン消去時間　%7d Ｆ", lb.line_clear_delay);
    draw_string_f(420, 435, white, font, "出現猶予　　　　%7d Ｆ", lb.spawn_delay);
    draw_string_f(420, 453, white, font, "自動移動開始猶予%7d Ｆ", lb.auto_shift_delay);
  }
  if (lb.hide_text[5] == 0) draw_gimmick_list();
}

}  // namespace

void format_clock(int64_t frames, ClockMode mode, char* out) {
  // Only the capped mode produces 99:59:99. The clamped path tops out at 99:59:98.
  if (mode == CLOCK_CAPPED && frames >= CLOCK_MAX_FRAMES) {
    std::snprintf(out, CLOCK_TEXT_BYTES, "99:59:99");
    return;
  }
  // Every field is 0..99 once clamped, so each takes exactly two digits.
  const int64_t t = std::clamp<int64_t>(frames, 0, CLOCK_MAX_FRAMES);
  // Worked example: 3725 frames gives 3725 / 3600 = 1 minute, 125 / 60 = 2 seconds, and 5 leftover
  // frames × 10 / 6 = 8 hundredths, so "01:02:08". At 359999 the fields are 99, 59 and 98.
  const int64_t fields[3] = {t / 3600, (t % 3600) / 60, (t % 60) * 10 / 6};
  for (int32_t i = 0; i < 3; ++i) {
    // Exactly nine bytes are written, eight characters and the terminating NUL, so out must hold
    // at least nine.
    out[i * 3] = static_cast<char>('0' + fields[i] / 10);
    out[i * 3 + 1] = static_cast<char>('0' + fields[i] % 10);
    out[i * 3 + 2] = i < 2 ? ':' : '\0';
  }
}

uint32_t simple_countdown_colour(int64_t remaining) {
  // For example, 600 frames left is white, 599 to 1 is yellow, and 0 or negative is red.
  if (remaining >= WARNING_FRAMES) return assets.colour_white;
  return remaining >= 1 ? assets.colour_yellow : assets.colour_red;
}

uint32_t detail_countdown_colour(int64_t elapsed, int64_t event) {
  if (elapsed >= event) return assets.colour_red;
  // For example, with the event at 1500, elapsed 899 gives 1499 and stays white, elapsed 900 turns
  // yellow, and elapsed 1500 turns red.
  return elapsed + WARNING_FRAMES >= event ? assets.colour_yellow : assets.colour_white;
}

int32_t board_setting() { return setting_value(SETTING_BOARD); }

int32_t first_announced_gimmick() {
  const LevelBlock& lb = current_level_block();
  const CourseHeader& h = course.course_header;
  // The lowest-numbered gimmick that qualifies wins, so the panel announces one even when several
  // are active.
  for (int32_t k = 0; k < GIMMICK_COUNT; ++k) {
    if (lb.obstacle_flag[k] != 0 && lb.hide_obstacle[k] == 0 && h.natural_obstacle[k] == 0) return k;
  }
  return -1;
}

void draw_panel_texts() {
  roll_point_display();
  const int32_t board = board_setting();
  // With BOARD_NONE nothing is drawn, but the point display has already rolled, so it stays
  // current if the setting changes.
  if (board == BOARD_SIMPLE) draw_simple_board();
  if (board == BOARD_DETAIL) draw_detail_board();
}

void draw_course_text_lines() {
  for (int32_t i = 0; i < TEXT_LINE_COUNT; ++i) {
    // The lines are converted from CP932 one by one and drawn 18 pixels apart in the small font.
    draw_course_string(420, 157 + 18 * i, course.course_header.text[i], assets.font_small);
  }
}
