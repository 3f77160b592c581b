// The settings side's screens: the configuration screen's two pages with the edited value on
// its plate, the key and joypad assignment screen in two columns with its prompts, and the
// career screen of lifetime totals.
#include "render/settings_screens.h"

#include "app/app_state.h"        // scene code
#include "app/input_state.h"      // key and pad maps
#include "assets/assets.h"        // plates, frame, fonts, colours
#include "media/draw_images.h"
#include "media/fonts.h"
#include "media/input_devices.h"  // whether a joypad is connected
#include "menu/career.h"
#include "menu/config.h"          // which setting each row edits
#include "menu/key_config.h"
#include "menu/menu_state.h"      // page, row, key and pad names
#include "render/backdrop.h"
#include "render/image_parts.h"  // the frame, by its parts
#include "render/overlay.h"       // overlay, cursor glow
#include "render/title_screens.h" // plates
#include "render/well.h"          // curtains
#include "save/system_save.h"     // settings, career totals

namespace {

constexpr int32_t MENU_X = 240;
constexpr int32_t MENU_TOP = 112;
constexpr int32_t ROW_PITCH = 32;
constexpr int32_t LABEL_X = 256;
constexpr int32_t LABEL_DROP = 9;

// How the configuration screen shows a setting: its label, the width of its value in
// letters (the value plate sits further left the wider it is) and, for settings shown as
// words, the word for each value (their leading spaces right-align them on the plate).
struct ConfigRow {
  const char* label;
  int32_t width;
  const char* words[4];  // all null: shown as a number
};
// By setting number (save order).
constexpr ConfigRow CONFIG_ROW_LOOK[SETTING_COUNT] = {
    {"BGM VOL", 3, {}},
    {"SE VOL", 3, {}},
    {"VOICE VOL", 3, {}},
    {"WINDOW", 5, {" FULL", "  FIX", "FLEX1", "FLEX2"}},
    {"BLOCK", 7, {"CLASSIC", "  WORLD"}},
    {"SE SET", 1, {}},
    {"DARKNESS", 3, {}},
    {"ANIMATION", 3, {"OFF", " ON"}},
    {"CASCADE", 3, {"OFF", " ON"}},
    {"BOARD", 6, {"  NONE", "SIMPLE", "DETAIL"}},
    {"SHOW ADD PT", 1, {"0", "S", "M", "L"}},
    {"RULED LINE", 1, {"0", "A", "B", "C"}},
    {"GHOST", 4, {"NONE", "  UP", "DOWN", "BOTH"}},
    {"KEY CONFIG", 3, {"KBD", "PAD"}},
};

constexpr const char* CAREER_CATEGORY_NAMES[CAREER_CATEGORIES] = {"SPEED ROAD", "CHAOS ROAD", "GRADE TEST",
                                                                  "OTHER COURSE"};
constexpr const char* CAREER_LABELS[CAREER_TOTALS] = {"通算出現ミノ数",   "通算消去ライン数", "通算テトリス回数",
                                                      "通算Ｂ２Ｂ回数",   "通算Ｔスピン回数", "通算ＲＥＮ回数"};

// The assignment screen's row labels, right-aligned with full-width spaces.
constexpr const char* KEY_CONFIG_LABELS[ACTION_COUNT] = {
    "　　　　　決定", "　　　　　撤回", "　　　　　　上", "　　　　　　右", "　　　　　　下",
    "　　　　　　左", "　　　 左回転1", "　　　 左回転2", "　　　 右回転1", "　　　 右回転2",
    "　　　ホールド", "ミドルドロップ", "ハードドロップ", "　　　一時停止", "　　　画面撮影"};
constexpr int32_t KEY_COLUMN_ROWS = 8;  // positions 0..7 on the left, 8..15 on the right
constexpr int32_t KEY_COLUMN_PITCH = 320;
constexpr int32_t KEY_PLATE_X = 112;

void white_text(int32_t x, int32_t y, const char* utf8) {
  draw_string(x, y, utf8, assets.colour_white, assets.font_small);
}

// The plate position of assignment-screen position b (0..15) in its column and row.
void key_plate_position(int32_t b, int32_t* x, int32_t* y) {
  *x = KEY_PLATE_X + KEY_COLUMN_PITCH * (b / KEY_COLUMN_ROWS);
  *y = MENU_TOP + ROW_PITCH * (b % KEY_COLUMN_ROWS);
}

// The display name of an action's bound key or joypad input; "" for an entry out of range.
const char* bound_input_name(int32_t action, bool joypad) {
  if (joypad) {
    const int32_t bit = input_state.pad_map[action];
    return bit >= 0 && bit < 32 ? menu_state.pad_name[bit] : "";
  }
  const int32_t code = input_state.key_map[action];
  return code >= 0 && code < 256 ? menu_state.key_name[code] : "";
}

}  // namespace

void draw_configuration_screen() {
  draw_backdrop(0, 0, 0);
  draw_curtains();
  const int32_t page = menu_state.menu_page >= 0 && menu_state.menu_page < CONFIG_PAGES ? menu_state.menu_page : 0;
  const int32_t row = menu_state.menu_row;
  for (int32_t i = 0; i < CONFIG_ROWS; ++i) draw_plate(PLATE_MENU, MENU_X, MENU_TOP + ROW_PITCH * i);
  draw_plate(PLATE_CURSOR, MENU_X, MENU_TOP + ROW_PITCH * row);

  // The value shows only while it is being edited, on a plate that tells which way it can go.
  const bool editing = (app_state.scene_code % 100) / 10 >= 5;
  if (editing && row >= 0 && row < CONFIG_SETTING_ROWS) {
    const int32_t setting = CONFIG_ROW_SETTING[page][row];
    const ConfigRow& look = CONFIG_ROW_LOOK[setting];
    const int32_t v = setting_value(setting);
    const int32_t y = MENU_TOP + ROW_PITCH * row;
    draw_plate(value_plate(v, setting_max[setting]), 258 - 9 * look.width, y);
    if (look.words[0] == nullptr) {
      draw_string_f(356, y + LABEL_DROP, assets.colour_white, assets.font_small, "%3d", v);
    } else if (v >= 0 && v < 4 && look.words[v] != nullptr) {
      white_text(383 - 9 * look.width, y + LABEL_DROP, look.words[v]);
    }
  }

  for (int32_t i = 0; i < CONFIG_SETTING_ROWS; ++i) {
    white_text(LABEL_X, MENU_TOP + LABEL_DROP + ROW_PITCH * i, CONFIG_ROW_LOOK[CONFIG_ROW_SETTING[page][i]].label);
  }
  draw_string_f(LABEL_X, 345, assets.colour_white, assets.font_small, "PAGE %d", page + 1);
  white_text(LABEL_X, 377, "EXIT");
  draw_image_by_parts(0, 0, assets.img_frame);
  draw_overlay();
  draw_cursor_glow(224, (row + 3) * ROW_PITCH);
}

void draw_key_configuration_screen() {
  draw_backdrop(0, 0, 0);
  const bool joypad = (app_state.scene_code % 100) / 10 >= 5;
  for (int32_t i = 0; i < ACTION_COUNT; ++i) {
    int32_t x = 0, y = 0;
    key_plate_position(i, &x, &y);
    draw_plate(PLATE_MENU, x, y);
    const int32_t column_x = KEY_COLUMN_PITCH * (i / KEY_COLUMN_ROWS);
    white_text(10 + column_x, y + LABEL_DROP, KEY_CONFIG_LABELS[i]);
    white_text(130 + column_x, y + LABEL_DROP, bound_input_name(i, joypad));
  }
  draw_plate(PLATE_MENU, 432, 336);
  white_text(450, 345, "E X I T");
  draw_plate(PLATE_MENU, 240, 368);
  white_text(284, 377, "R E S E T");

  const int32_t b = menu_state.menu_row;
  int32_t cursor_x = 240, cursor_y = 368;
  if (b <= KEY_CONFIG_ROW_EXIT) key_plate_position(b < 0 ? 0 : b, &cursor_x, &cursor_y);
  draw_plate(PLATE_CURSOR, cursor_x, cursor_y);
  if (b > KEY_CONFIG_ROW_EXIT) {
    draw_cursor_glow(224, 352);
  } else {
    draw_cursor_glow(cursor_x - 16, cursor_y - 16);
  }

  if (app_state.scene_code % 50 > 0) {
    draw_plate(PLATE_VALUE_BOTH, cursor_x, cursor_y);
    draw_string(50, 60, joypad ? "設定したいボタンを長押ししてください" : "設定したいキーを長押ししてください",
                assets.colour_yellow, assets.font_large);
  }
  draw_string(30, 30, joypad ? "JOYPAD CONFIGURATION" : "KEYBOARD CONFIGURATION", assets.colour_white,
              assets.font_large);
  if (joypad && input_joypad_count() < 1) {
    draw_string(50, 60, "ジョイパッドの接続が確認できません", assets.colour_yellow, assets.font_large);
  }
  draw_overlay();
}

void draw_career_screen() {
  draw_backdrop(0, 0, 0);
  draw_curtains();
  draw_plate(PLATE_MENU, MENU_X, MENU_TOP);
  draw_plate(PLATE_CURSOR, MENU_X, MENU_TOP);
  draw_plate(PLATE_VALUE_BOTH, 258, MENU_TOP);
  const int32_t c = app_state.scene_code - SCENE_CAREER;
  if (c >= 0 && c < CAREER_CATEGORIES) {
    white_text(LABEL_X, 121, CAREER_CATEGORY_NAMES[c]);
    for (int32_t k = 0; k < CAREER_TOTALS; ++k) {
      white_text(248, 153 + 40 * k, CAREER_LABELS[k]);
      draw_string_f(248, 173 + 40 * k, assets.colour_white, assets.font_small, "%16d", career_total(c, k));
    }
  }
  draw_image_by_parts(0, 0, assets.img_frame);
  draw_overlay();
  draw_cursor_glow(224, 96);
}
