// The overlay over every screen, the rejected-line numbers and the menu cursor glow.
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "course/course_data.h"
#include "media/fonts.h"
#include "render/overlay.h"
#include "render_fixture.h"

namespace {

// Every test here starts from the RenderTest fixture. The glow test relies on it leaving the
// cursor glow at (224, 96) and the back buffer black.
class OverlayTest : public RenderTest {};

// Each case draws the overlay and compares it with a reference drawn by hand. The notice appears
// only while its timer is positive, and the frame rate is 1000 / average_ms, or 0 when the average
// is 0. For example, a 16.68 ms average gives 59.94, which prints as "59.9 FPS".
TEST_F(OverlayTest, DateFrameRateAndScreenshotNotice) {
  const struct {
    double average_ms;
    int32_t notice;
    const char* fps;
  } cases[] = {{0.0, 0, "%4.1f FPS"}, {1000.0 / 59.94, 3, "%4.1f FPS"}};
  for (const auto& c : cases) {
    app_state.pacer.fps_average_frame_ms = c.average_ms;
    app_state.screenshot_message_timer = c.notice;
    canvas_clear();
    draw_overlay();
    const std::vector<uint32_t> drawn = frame();
    const double fps = c.average_ms > 0 ? 1000.0 / c.average_ms : 0.0;
    const std::vector<uint32_t> want = reference([&] {
      if (c.notice > 0) draw_string(488, 11, "画面を撮影しました", assets.colour_white, assets.font_small);
      draw_string(10, 11, "2015年7月15日発兌", assets.colour_white, assets.font_small);
      draw_string_f(10, 453, assets.colour_white, assets.font_small, c.fps, fps);
    });
    // differing(want) is given only the reference, so the overlay's own frame is put back on the
    // back buffer before comparing.
    std::copy(drawn.begin(), drawn.end(), canvas_back_buffer());
    EXPECT_EQ(differing(want), 0) << c.notice;
    EXPECT_EQ(app_state.screenshot_message_timer, c.notice > 0 ? c.notice - 1 : 0);
  }
}

// The numbers run down a column 16 pixels apart from y = 96. The first twenty use x = 240 and the
// rest x = 320, so the 21st value (i = 20) lands back at (320, 96).
TEST_F(OverlayTest, RejectedLinesInTwoColumnsUpToTheFirstZero) {
  int32_t* rows = course.course_header.error_rows;
  for (int32_t i = 0; i < 22; ++i) rows[i] = 100 + i;
  rows[23] = 77;  // after the zero at 22: not shown
  draw_error_rows();
  const std::vector<uint32_t> drawn = frame();
  const std::vector<uint32_t> want = reference([] {
    for (int32_t i = 0; i < 22; ++i) {
      draw_string_f(i < 20 ? 240 : 320, 96 + 16 * (i % 20), assets.colour_white, assets.font_small, "%d", 100 + i);
    }
  });
  std::copy(drawn.begin(), drawn.end(), canvas_back_buffer());
  EXPECT_EQ(differing(want), 0);
}

TEST_F(OverlayTest, CursorGlowGlidesTowardItsTarget) {
  EXPECT_EQ(render.cursor_glow_x, 224);
  EXPECT_EQ(render.cursor_glow_y, 96);
  // Each step moves a third of the remaining gap, truncated toward zero, plus one pixel toward the
  // target, and nothing once there. For example, 96 → 118 adds 64 / 3 + 1 = 22, then 118 → 133
  // adds 42 / 3 + 1 = 15.
  const int32_t ys[] = {118, 133, 143, 149, 153, 156, 158, 159, 160, 160};
  for (int32_t y : ys) {
    draw_cursor_glow(224, 160);
    EXPECT_EQ(render.cursor_glow_y, y);
    EXPECT_EQ(render.cursor_glow_x, 224);
  }
  draw_cursor_glow(220, 158);  // one step back: a third of 2 is 0, then one pixel
  EXPECT_EQ(render.cursor_glow_y, 159);
  EXPECT_EQ(render.cursor_glow_x, 222);
  EXPECT_TRUE(canvas_at_rest());
}

}  // namespace
