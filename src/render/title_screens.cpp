// The title side's screens: the title menu and its record summary, the OTHER COURSE list of
// seven courses around the selection, the start-level and grade screen with the selected
// course's records, and the pause menu with its resume countdown.
#include "render/title_screens.h"

#include <cstdio>   // snprintf
#include <cstring>  // strlen

#include "app/app_state.h"        // scene code, pause state
#include "assets/assets.h"        // plates, frame, fonts, colours
#include "course/course_data.h"   // the loaded course's header, catalogue, last level
#include "course/catalogue.h"     // course_entry_path
#include "media/canvas.h"         // clip
#include "media/cp932.h"          // course texts to UTF-8
#include "media/draw_images.h"
#include "media/fonts.h"
#include "menu/title_state.h"     // cursor, grade, summaries
#include "play/play_state.h"      // level (the start-level cursor)
#include "render/backdrop.h"
#include "render/image_parts.h"  // the frame, by its parts
#include "render/overlay.h"       // overlay, cursor glow
#include "render/panel.h"         // the course's panel texts and #TEXT lines
#include "render/render_state.h"  // the course's countdown font
#include "render/well.h"          // curtains
#include "save/course_record.h"   // the loaded course's stored records

const char* const GRADE_NAMES[GRADE_COUNT] = {"五級", "四級", "三級", "二級", "一級", "初段",
                                               "二段", "三段", "四段", "五段", "六段", "七段",
                                               "八段", "九段", "十段", "名人", "頂点"};

namespace {

constexpr const char* TITLE_ITEM_NAMES[TITLE_ITEMS] = {"SPEED ROAD",    "CHAOS ROAD", "GRADE TEST", "OTHER COURSE",
                                                      "CONFIGURATION", "CAREER",     "EXIT"};
constexpr int32_t MENU_X = 240;       // plates of the menu column
constexpr int32_t MENU_TOP = 112;     // the first plate; rows are 32 pixels apart
constexpr int32_t ROW_PITCH = 32;
constexpr int32_t LABEL_X = 256;      // text on the plates
constexpr int32_t LABEL_DROP = 9;     // text sits 9 pixels below its plate's top
constexpr int32_t LIST_LINES = 7;     // courses shown on the OTHER COURSE list
constexpr int32_t LIST_CLIP_X = 388;  // course names end at the plate's edge ...
constexpr int32_t LIST_CLIP_X_WITH_VALUE = 352;  // ... or before the start level's digits
constexpr int32_t RECORDS_X = 420;    // the selected course's records
constexpr int32_t UTF8_BYTES = 512;

void white_text(int32_t x, int32_t y, const char* utf8) {
  draw_string(x, y, utf8, assets.colour_white, assets.font_small);
}

// True when the bytes are well-formed UTF-8 (file names usually are).
bool is_utf8(const char* s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    int32_t follow = 0;
    if (*p < 0x80) {
      follow = 0;
    } else if ((*p & 0xE0) == 0xC0 && *p >= 0xC2) {
      follow = 1;
    } else if ((*p & 0xF0) == 0xE0) {
      follow = 2;
    } else if ((*p & 0xF8) == 0xF0 && *p <= 0xF4) {
      follow = 3;
    } else {
      return false;
    }
    ++p;
    for (int32_t i = 0; i < follow; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) return false;
    }
  }
  return true;
}

// A course's text from its file (CP932) or a name from the disk (UTF-8 when well-formed,
// else taken as CP932), in UTF-8.
void display_text(const char* bytes, char* out, int32_t out_size) {
  if (is_utf8(bytes)) {
    std::snprintf(out, static_cast<size_t>(out_size), "%s", bytes);
  } else {
    cp932_to_utf8(bytes, out, out_size);
  }
}

// Catalogue entry i as the list shows it: its path without the "crs/" folder prefix.
void draw_catalogue_line(int32_t x, int32_t y, int32_t entry) {
  char path[PATH_BYTES];
  course_entry_path(entry, path);
  char text[UTF8_BYTES];
  display_text(std::strlen(path) > 4 ? path + 4 : "", text, UTF8_BYTES);
  white_text(x, y, text);
}

// The seven courses around the selected one, wrapping at both ends of the catalogue; the
// selected one shows its own short title.
void draw_course_list(int32_t clip_selected_x) {
  const int32_t count = course.catalogue.entry_count;
  const int32_t selected = title_state.other_course_index;
  for (int32_t i = 0; i < LIST_LINES; ++i) {
    const int32_t y = MENU_TOP + LABEL_DROP + ROW_PITCH * i;
    canvas_set_clip(0, 0, i == 3 ? clip_selected_x : LIST_CLIP_X, SCREEN_HEIGHT);
    if (i == 3) {
      char title[UTF8_BYTES];
      cp932_to_utf8(course.course_header.index_title, title, UTF8_BYTES);
      white_text(LABEL_X, y, title);
    } else if (count > 0) {
      const int32_t entry = ((selected + i - 3) % count + count) % count;
      draw_catalogue_line(LABEL_X, y, entry);
    }
  }
  canvas_set_clip(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

// The title side's screens end the same way: the frame, the overlay and the glow behind the
// selected title item.
void finish_title_screen() {
  draw_image_by_parts(0, 0, assets.img_frame);
  draw_overlay();
  draw_cursor_glow(224, (title_state.title_cursor + 3) * ROW_PITCH);
}

}  // namespace

void draw_plate(int32_t cell, int32_t x, int32_t y) {
  if (cell < 0 || cell >= SELECT_CELLS) return;
  draw_image(x, y, assets.img_select[cell], 1);
}

int32_t value_plate(int32_t v, int32_t top) {
  if (v == 0 && top <= 0) return PLATE_VALUE_FIXED;
  if (v == top) return PLATE_VALUE_TOP;
  if (v == 0) return PLATE_VALUE_BOTTOM;
  return PLATE_VALUE_BOTH;
}

void draw_title_menu_list() {
  for (int32_t i = 0; i < TITLE_ITEMS; ++i) draw_plate(PLATE_MENU, MENU_X, MENU_TOP + ROW_PITCH * i);
  const int32_t cursor = title_state.title_cursor;
  if (cursor != TITLE_OTHER_COURSE || app_state.scene_code <= 19) {
    draw_plate(PLATE_CURSOR, MENU_X, MENU_TOP + ROW_PITCH * cursor);
    for (int32_t i = 0; i < TITLE_ITEMS; ++i) white_text(LABEL_X, MENU_TOP + LABEL_DROP + ROW_PITCH * i, TITLE_ITEM_NAMES[i]);
    return;
  }
  draw_plate(PLATE_CURSOR, MENU_X, MENU_TOP + ROW_PITCH * 3);
  const bool on_start_level = app_state.scene_code / 10 == SCENE_START_LEVEL / 10;
  draw_course_list(on_start_level ? LIST_CLIP_X_WITH_VALUE : LIST_CLIP_X);
}

void draw_title_records() {
  const TitleState& t = title_state;
  const uint32_t white = assets.colour_white;
  const int32_t font = assets.font_small;
  white_text(10, 217, "SPEED ROAD");
  draw_string_f(10, 235, white, font, "　最高到達レベル　%3d", t.speed_max_level + 1);
  draw_string_f(10, 253, white, font, "　　　　ポイント　%3d", t.speed_max_point);
  white_text(10, 289, "CHAOS ROAD");
  draw_string_f(10, 307, white, font, "　最高到達レベル　%3d", t.chaos_max_level + 1);
  draw_string_f(10, 325, white, font, "　　　　ポイント　%3d", t.chaos_max_point);
  white_text(10, 361, "GRADE TEST");
  if (t.grade_passed >= 0 && t.grade_passed < GRADE_COUNT) {
    white_text(25, 379, GRADE_NAMES[t.grade_passed]);
    draw_string_f(91, 379, white, font, "%9d 点", t.grade_passed_score);
  } else {
    white_text(25, 379, "無級");
  }
  draw_string_f(10, 397, white, font, "　合計%13d 点", t.grade_total_score);
}

void draw_course_records() {
  const CourseHeader& h = course.course_header;
  const uint32_t white = assets.colour_white;
  const int32_t font = assets.font_small;
  if (h.rec_max_level) {
    draw_string_f(RECORDS_X, 283, white, font, "到達レベル　　　%9d", course_record_value(RECORD_MAX_LEVEL) + 1);
  }
  if (h.rec_max_point) {
    draw_string_f(RECORDS_X, 301, white, font, "到達ポイント　　%9d", course_record_value(RECORD_MAX_POINT));
  }
  if (h.rec_max_rank) {
    // The rank name is padded in its own CP932 bytes, two to a full-width letter, so that it
    // lines up with the figures above it.
    const int32_t rank = course_record_value(RECORD_BEST_RANK);
    char padded[SHORT_TEXT_BYTES + 16];
    std::snprintf(padded, sizeof padded, "%14s", rank >= 0 && rank < RANK_COUNT ? h.rank_name[rank] : "");
    char name[UTF8_BYTES];
    cp932_to_utf8(padded, name, UTF8_BYTES);
    draw_string_f(RECORDS_X, 319, white, font, "最高評価　%s", name);
  }
  if (h.rec_clear_times) {
    const int32_t clears = course_record_value(RECORD_CLEAR_COUNT);
    if (clears == 0) {
      white_text(RECORDS_X, 337, "未完");
    } else {
      draw_string_f(RECORDS_X, 337, white, font, "完走　　　　　%9d回", clears);
    }
  }
}

void draw_start_level_screen() {
  const LevelBlock& block = current_level_block();
  draw_backdrop(block.hide_back[0], block.hide_back[1], block.hide_back[2]);
  draw_curtains();
  draw_title_menu_list();
  const int32_t cursor = title_state.title_cursor;
  if (cursor == TITLE_GRADE_TEST) {
    const int32_t g = title_state.grade_index;
    const int32_t passed_next = title_state.grade_passed + 1;
    const int32_t top = passed_next < GRADE_COUNT - 1 ? passed_next : GRADE_COUNT - 1;
    draw_plate(value_plate(g, top), 234, 176);
    if (g >= 0 && g < GRADE_COUNT) white_text(358, 185, GRADE_NAMES[g]);
  } else {
    const int32_t level = play_state.level;
    const int32_t reached = course_record_value(RECORD_MAX_LEVEL) - course.course_header.select_limit;
    const int32_t top = reached < course.last_level ? reached : course.last_level;
    draw_plate(value_plate(level, top), MENU_X, MENU_TOP + ROW_PITCH * cursor);
    draw_string_f(356, MENU_TOP + LABEL_DROP + ROW_PITCH * cursor, assets.colour_white, assets.font_small, "%3d",
                  level + 1);
  }
  if (cursor == TITLE_GRADE_TEST || cursor == TITLE_OTHER_COURSE) draw_course_records();
  draw_panel_texts();
  draw_course_text_lines();
  finish_title_screen();
}

void draw_pause_menu() {
  const int32_t state = app_state.pause_state;
  if (state >= 2 && state <= 4) {
    for (int32_t i = 0; i < 3; ++i) draw_plate(PLATE_MENU, MENU_X, 144 + ROW_PITCH * i);
    draw_plate(PLATE_CURSOR, MENU_X, 80 + ROW_PITCH * state);
    white_text(LABEL_X, 153, "ゲーム再開");
    white_text(LABEL_X, 185, "最初からやり直し");
    white_text(LABEL_X, 217, "メニューに戻る");
    return;
  }
  if (state < 60) return;
  const char* count = state < 120 ? "3." : (state < 180 ? "3.2." : "3.2.1.");
  draw_string(240, 100, count, assets.colour_white, render.course_text.course_font_countdown);
}
