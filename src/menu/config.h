// The configuration screen (scene codes 300..399): the fourteen settings on two pages of seven
// rows, the page switch and EXIT rows, editing a value in place, and the window mode switch.
#pragma once

#include <cstdint>  // int32_t

#include "save/system_save.h"  // Setting

constexpr int32_t CONFIG_PAGES = 2;
constexpr int32_t CONFIG_SETTING_ROWS = 7;  // rows 0..6 of a page are settings
constexpr int32_t CONFIG_ROW_PAGE = 7;      // "PAGE %d"
constexpr int32_t CONFIG_ROW_EXIT = 8;      // "EXIT"
constexpr int32_t CONFIG_ROWS = 9;
constexpr int32_t SCENE_CONFIG = 300;
constexpr int32_t CONFIG_EDITING_OFFSET = 50;  // scene 350 + 10 * page + row while editing

// The setting each row edits, by page and row.
constexpr int32_t CONFIG_ROW_SETTING[CONFIG_PAGES][CONFIG_SETTING_ROWS] = {
    {SETTING_BGM_VOLUME, SETTING_SE_VOLUME, SETTING_VOICE_VOLUME, SETTING_WINDOW_MODE, SETTING_KEY_CONFIG_DEVICE,
     SETTING_ANIMATION, SETTING_SE_SET},
    {SETTING_CASCADE_EFFECT, SETTING_BLOCK_STYLE, SETTING_GHOST, SETTING_RULED_LINE, SETTING_DARKNESS,
     SETTING_SHOW_ADD_PT, SETTING_BOARD}};

// Handler of scene codes 3xx.
void config_frame();
// Leaves the screen for the title entry's sake: page, row and editing state back to 0, as the
// EXIT row does. (The caller sets the scene code.)
void config_leave();
// Applies WINDOW value `mode` (0 FULL, 1 FIX, 2 FLEX1, 3 FLEX2): the window's style and
// resizing, then windowed or full screen. Returns 0 when no switch was needed, 1 switched,
// -1 the switch failed and the game went back to a window.
int32_t apply_window_mode(int32_t mode);
