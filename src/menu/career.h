// The career screen (scene codes 400..403): lifetime totals by course category.
#pragma once

#include <cstdint>  // int32_t

constexpr int32_t SCENE_CAREER = 400;  // + the category shown (menu_row)

// Handler of scene codes 4xx.
void career_frame();
