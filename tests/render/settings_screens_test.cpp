// The settings side on screen: both configuration pages with a row being edited, the key
// configuration screen waiting for a key and the joypad screen without a joypad, the career
// screen; the value shown only while edited; no curtains and no frame on the key screen.
#include <gtest/gtest.h>

#include <vector>

#include "app/app_state.h"
#include "media/canvas.h"
#include "media/headless.h"
#include "menu/menu_state.h"
#include "render/ambient/ambient.h"
#include "render/backdrop.h"
#include "render/compose_frame.h"
#include "render/screen_stage.h"
#include "save/system_save.h"
#include "support/golden.h"

namespace {

std::vector<uint32_t> screen() {
  const uint32_t* p = canvas_back_buffer();
  return std::vector<uint32_t>(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
}

int32_t differing_in(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int32_t x1, int32_t y1,
                     int32_t x2, int32_t y2) {
  int32_t n = 0;
  for (int32_t y = y1; y < y2; ++y) {
    for (int32_t x = x1; x < x2; ++x) n += a[y * SCREEN_WIDTH + x] != b[y * SCREEN_WIDTH + x];
  }
  return n;
}

// From the title to the configuration screen, cursor on BGM VOL.
constexpr const char* TO_CONFIGURATION = "0 down\n2 down\n4 down\n6 down\n8 decide";

TEST(SettingsScreensGolden, ConfigurationPagesWithARowBeingEdited) {
  ScreenStage stage;
  ASSERT_EQ(stage.start_fresh(), 1);
  stage.play(TO_CONFIGURATION, 20);
  // Page 1: WINDOW (FIX) being edited.
  stage.play("0 down\n2 down\n4 down\n6 decide", 20);
  ASSERT_EQ(app_state.scene_code, 353);
  EXPECT_TRUE(matches_golden("configuration_page_1_window"));
  // Page 2: GHOST (BOTH, its upper end) being edited.
  stage.play("0 cancel\n2 down\n4 down\n6 down\n8 down\n10 decide\n12 up\n14 up\n16 up\n18 up\n20 up\n22 decide", 40);
  ASSERT_EQ(menu_state.menu_page, 1);
  ASSERT_EQ(app_state.scene_code, 362);
  EXPECT_TRUE(matches_golden("configuration_page_2_ghost"));
}

TEST(SettingsScreens, AValueShowsOnlyWhileItsRowIsEdited) {
  ScreenStage stage;
  ASSERT_EQ(stage.start_fresh(), 1);
  stage.play(TO_CONFIGURATION, 20);
  stage.play("0 decide", 1);  // BGM VOL: 60, both ways
  ASSERT_EQ(app_state.scene_code, 350);
  const AmbientRecord pools = ambient;
  app_state.scene_code = 300;
  compose_frame();
  const std::vector<uint32_t> not_editing = screen();
  ambient = pools;
  app_state.scene_code = 350;
  compose_frame();
  const std::vector<uint32_t> editing = screen();
  // The value's plate and digits sit on the row's right half; other rows are untouched.
  EXPECT_GT(differing_in(not_editing, editing, 300, 112, 400, 144), 300);
  EXPECT_EQ(differing_in(not_editing, editing, 240, 146, 400, 400), 0);
}

TEST(SettingsScreensGolden, KeyConfigurationWaitingAndWithoutAJoypad) {
  ScreenStage stage;
  ASSERT_EQ(stage.start_fresh(), 1);
  // KEY CONFIG row, KBD, into the keyboard list; the right column's second row waits.
  stage.play(TO_CONFIGURATION, 20);
  stage.play("0 down\n2 down\n4 down\n6 down\n8 decide\n10 decide\n12 down\n14 right\n16 decide", 30);
  ASSERT_EQ(app_state.scene_code, 510);
  EXPECT_TRUE(matches_golden("key_configuration_waiting"));
  // Assign A, leave, choose PAD and open the joypad list: no joypad is connected.
  stage.play("0 key:A 31\n40 cancel\n42 decide\n44 up\n46 decide", 70);
  ASSERT_EQ(app_state.scene_code, 550);
  EXPECT_TRUE(matches_golden("key_configuration_no_joypad"));
}

TEST(SettingsScreens, KeyConfigurationShowsNoCurtainsAndNoFrame) {
  ScreenStage stage;
  ASSERT_EQ(stage.start_fresh(), 1);
  stage.play(TO_CONFIGURATION, 20);
  stage.play("0 down\n2 down\n4 down\n6 down\n8 decide\n10 decide", 20);
  ASSERT_EQ(app_state.scene_code, 500);
  const AmbientRecord pools = ambient;
  compose_frame();
  const std::vector<uint32_t> keys = screen();
  ambient = pools;
  canvas_clear();
  draw_backdrop(0, 0, 0);
  const std::vector<uint32_t> backdrop_alone = screen();
  // Between the columns (where the well's curtain would be) and where the frame carries the
  // game's name, only the backdrop shows.
  EXPECT_EQ(differing_in(keys, backdrop_alone, 290, 100, 326, 360), 0);
  EXPECT_EQ(differing_in(keys, backdrop_alone, 500, 14, 610, 46), 0);
  // ... while the configuration screen there shows both.
  stage.play("0 cancel", 1);
  ASSERT_EQ(app_state.scene_code, 304);
  const AmbientRecord later = ambient;
  compose_frame();
  const std::vector<uint32_t> configuration = screen();
  ambient = later;
  canvas_clear();
  draw_backdrop(0, 0, 0);
  EXPECT_GT(differing_in(configuration, screen(), 500, 14, 610, 46), 100);
}

TEST(SettingsScreensGolden, CareerScreen) {
  ScreenStage stage;
  ASSERT_EQ(stage.start_fresh(), 1);
  const int32_t totals[CAREER_TOTALS] = {123456789, 2147483647, 0, 42, 7, 65536};
  for (int32_t k = 0; k < CAREER_TOTALS; ++k) add_career_total(2, k, totals[k]);
  stage.play("0 up\n2 up\n4 decide\n6 down\n8 down", 30);  // CAREER, then GRADE TEST
  ASSERT_EQ(app_state.scene_code, 402);
  EXPECT_TRUE(matches_golden("career_grade_test"));
}

}  // namespace
