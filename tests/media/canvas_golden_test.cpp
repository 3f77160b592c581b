// The composed test scene checked against its golden image, and the proof that the check
// fails when a single pixel changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/draw_shapes.h"
#include "media/fonts.h"
#include "media/images.h"
#include "support/canvas_fixture.h"
#include "support/canvas_helpers.h"
#include "support/golden.h"

namespace {

// A 16 x 16 bevelled block with a transparent one-pixel border, made with the kit itself.
int32_t make_block(uint32_t colour) {
  // Taking box ends as exclusive, the filled box at 1..15 covers pixels 1 to 14 and the one at
  // 1..14 covers 1 to 13. Column and row 14 keep the half-dark shade as the bevel's shadow, and
  // rows and columns 0 and 15 are never drawn, which leaves the border. For 0x2040FF the shadow is
  // (16, 32, 127) and the unfilled highlight outline is (143, 159, 255).
  const int32_t block = image_create(16, 16, 1);
  canvas_set_target(block);
  const int32_t r = (colour >> 16) & 255, g = (colour >> 8) & 255, b = colour & 255;
  draw_box(1, 1, 15, 15, make_colour(r / 2, g / 2, b / 2), 1);
  draw_box(1, 1, 14, 14, make_colour(r, g, b), 1);
  draw_box(3, 3, 12, 12, make_colour((r + 255) / 2, (g + 255) / 2, (b + 255) / 2), 0);
  // Drawing goes back to the screen here, so blocks can be made between screen draws.
  canvas_set_target(IMAGE_BACK_BUFFER);
  return block;
}

// A soft round sprite: concentric ovals of growing alpha.
int32_t make_glow(int32_t size) {
  const int32_t glow = image_create(size, size, 1);
  canvas_set_target(glow);
  // Each ring adds a faint amount. The radii step down by 2 from size/2 - 1, so for size 40 there
  // are ten rings (19, 17, ..., 1). The centre lies inside all of them and is added to ten times,
  // while the rim is added to once.
  canvas_set_blend(BLEND_ADD, 40);
  for (int32_t r = size / 2 - 1; r > 0; r -= 2) draw_oval(size / 2, size / 2, r, r, make_colour(255, 220, 160), 1, 1);
  // canvas_rest drops the additive blend before the sprite is used.
  canvas_rest();
  return glow;
}

// Every change to blend, filter, brightness or clip is undone by canvas_rest or an explicit reset,
// which the first test checks through canvas_at_rest.
void draw_test_scene() {
  canvas_rest();
  canvas_clear();
  const int32_t font_plain = font_create("ＭＳ ゴシック", 12, 9, FONT_PLAIN);
  const int32_t font_edged = font_create("ＭＳ ゴシック", 18, 9, FONT_EDGED);
  const int32_t font_small = font_create("ＭＳ ゴシック", 12, 9, FONT_EDGED);

  // Backdrop: a vertical gradient by stretching a two-pixel image with bilinear filtering.
  const int32_t ramp = make_test_image(1, 2, 0, {0xFF101830, 0xFF402050});
  // Bilinear filtering is what spreads the two pixels into a smooth ramp over the whole screen.
  canvas_set_filter(FILTER_BILINEAR);
  draw_image_stretched(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, ramp, 0);
  canvas_rest();

  // The well's frame and a grid.
  draw_box(240, 96, 400, 416, make_colour(0, 0, 0), 1);
  // Lines every 16 pixels match the block size: nine columns from 256 to 384 and nineteen rows
  // from 112 to 400, all inside the 160 x 320 frame.
  for (int32_t x = 256; x < 400; x += 16) draw_line(x, 96, x, 416, make_colour(30, 30, 50), 1);
  for (int32_t y = 112; y < 416; y += 16) draw_line(240, y, 400, y, make_colour(30, 30, 50), 1);
  // The outline sits two pixels outside the filled frame.
  draw_box(238, 94, 402, 418, make_colour(200, 200, 220), 0);

  // Blocks: plain, stretched small with both filters, and under brightness.
  const uint32_t colours[7] = {0xA020F0, 0x2040FF, 0xFF8020, 0xFF2020, 0x20E020, 0x20E0E0, 0xFFE020};
  int32_t blocks[7];
  // All seven blocks are made before any is drawn, and each make_block call sends the target back
  // to the back buffer.
  for (int32_t i = 0; i < 7; ++i) blocks[i] = make_block(colours[i]);
  for (int32_t i = 0; i < 7; ++i) {
    draw_image(240 + 16 * i, 400, blocks[i], 1);
    // Half brightness applies only to the second row. canvas_rest drops it before the nearest
    // stretch, and again drops the bilinear filter after the 9 x 9 copy.
    canvas_set_brightness(128, 128, 128);
    draw_image(240 + 16 * i, 384, blocks[i], 1);
    canvas_rest();
    draw_image_stretched(420 + 12 * i, 40, 432 + 12 * i, 52, blocks[i], 1);
    canvas_set_filter(FILTER_BILINEAR);
    draw_image_stretched(420 + 9 * i, 60, 429 + 9 * i, 69, blocks[i], 1);
    canvas_rest();
  }

  // Blend modes side by side: a glow drawn over blocks in each mode.
  const int32_t glow = make_glow(40);
  const int32_t modes[8] = {BLEND_NONE, BLEND_ALPHA, BLEND_ADD, BLEND_SUBTRACT, BLEND_MULTIPLY, BLEND_SCREEN,
                            BLEND_INVERT, BLEND_MULTIPLY_ALPHA};
  for (int32_t m = 0; m < 8; ++m) {
    // Cells are laid four to a row, 52 pixels apart, so mode 5 lands at (472, 142). The three
    // stretched blocks under each glow start one colour later per mode.
    const int32_t x = 420 + (m % 4) * 52, y = 90 + (m / 4) * 52;
    for (int32_t i = 0; i < 3; ++i) draw_image_stretched(x, y + 16 * i, x + 48, y + 16 * i + 16, blocks[(m + i) % 7], 1);
    canvas_set_blend(modes[m], 160);
    draw_image(x + 4, y + 4, glow, 1);
    canvas_rest();
  }

  // Rotated and scaled sprites about their centres and about a pivot.
  for (int32_t i = 0; i < 8; ++i) {
    const double angle = i * M_PI / 4;
    canvas_set_filter(i % 2 ? FILTER_BILINEAR : FILTER_NEAREST);
    // Sprite i sits on a circle of radius 60 about (320, 256) at i eighths of a turn, scaled from
    // 1.0 up to 2.05. The filter alternates, and the last flag is set for i = 0, 3 and 6.
    draw_image_rotated(320 + 60 * std::cos(angle), 256 + 60 * std::sin(angle), 1.0 + 0.15 * i, angle, blocks[i % 7], 1,
                       i % 3 == 0);
    canvas_set_blend(BLEND_ADD, 200);
    // The pivoted sprite is added at 200 over the first one, and canvas_rest then clears both the
    // blend and the filter before the next step.
    draw_image_rotated_pivot(320, 256, 0, 8, 2.0, angle + 0.2, blocks[(i + 3) % 7], 1, 0);
    canvas_rest();
  }

  // A checkerboard on four corners, and mirrored text plates.
  const int32_t checker = image_create(64, 64, 0);
  canvas_set_target(checker);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x)
      draw_box(x * 8, y * 8, x * 8 + 8, y * 8 + 8, (x + y) % 2 ? make_colour(230, 230, 240) : make_colour(60, 40, 90), 1);
  canvas_set_target(IMAGE_BACK_BUFFER);
  // The four corners form a trapezoid drawn with the nearest filter; the second quad is an
  // irregular shape drawn bilinear.
  draw_image_quad(30, 300, 190, 300, 225, 460, 5, 460, checker, 0);
  canvas_set_filter(FILTER_BILINEAR);
  draw_image_quad(60, 200, 170, 230, 150, 290, 40, 270, checker, 0);
  canvas_rest();
  const int32_t plate = image_create(120, 24, 1);
  canvas_set_target(plate);
  draw_string(4, 2, "ＫＥＬＶＡＮＥ", make_colour(255, 255, 255), font_edged);
  canvas_set_target(IMAGE_BACK_BUFFER);
  draw_image(430, 200, plate, 1);
  // The mirrored copy sits just below: 24 rows of plate plus a two-pixel gap.
  draw_image_mirrored(430, 226, plate, 1);

  // The backdrop composite: a mask blends two planes (invert, multiply, add).
  const int32_t mask = image_create(160, 80, 0);
  const int32_t inverse = image_create(160, 80, 0);
  const int32_t white_plane = image_create(160, 80, 0);
  canvas_set_target(mask);
  // The additive blend and bilinear filter set here carry across the target changes below. Each
  // later step sets its own blend, while the filter stays bilinear until canvas_rest.
  canvas_set_blend(BLEND_ADD, 255);
  canvas_set_filter(FILTER_BILINEAR);
  for (int32_t i = 0; i < 5; ++i) draw_image_rotated(20 + 30 * i, 40, 1.5, 0, glow, 1, 0);
  canvas_set_target(inverse);
  canvas_set_blend(BLEND_INVERT, 255);
  // The mask must be finished before either plane reads it.
  draw_image(0, 0, mask, 0);
  canvas_set_target(white_plane);
  canvas_set_blend(BLEND_NONE, 255);
  draw_image_stretched(0, 0, 160, 80, checker, 0);
  canvas_set_blend(BLEND_MULTIPLY, 255);
  draw_image(0, 0, mask, 0);
  canvas_set_target(IMAGE_BACK_BUFFER);
  // The clip keeps the three screen draws inside the 160 x 80 rectangle that the planes cover.
  canvas_set_clip(440, 260, 600, 340);
  draw_image_stretched(440, 260, 600, 340, blocks[1], 0);
  canvas_set_blend(BLEND_MULTIPLY, 255);
  draw_image(440, 260, inverse, 0);
  canvas_set_blend(BLEND_ADD, 255);
  draw_image(440, 260, white_plane, 0);
  canvas_rest();

  // Shapes: lines of thickness 1..4, ovals, a translucent flash box.
  for (int32_t t = 1; t <= 4; ++t) draw_line(20, 60 + 12 * t, 200, 40 + 16 * t, make_colour(255, 255, 0), t);
  draw_oval(110, 150, 60, 30, make_colour(224, 0, 224), 0, 3);
  draw_oval(110, 150, 20, 10, make_colour(255, 0, 0), 1, 1);
  canvas_set_blend(BLEND_ALPHA, 96);
  draw_box(250, 300, 390, 330, make_colour(255, 255, 255), 1);
  canvas_rest();

  // Text: the overlay lines, colours, a clipped title and a faded banner.
  draw_string(488, 11, "画面を撮影しました", make_colour(255, 255, 255), font_small);
  draw_string_f(10, 11, make_colour(255, 255, 255), font_small, "%d年%d月%d日発兌", 2015, 7, 15);
  draw_string_f(10, 453, make_colour(255, 255, 255), font_small, "%4.1f FPS", 60.0);
  draw_string(420, 381, "固定時間   30 Ｆ", make_colour(255, 255, 0), font_plain);
  draw_string(420, 399, "ﾃﾄﾘﾐﾉ/分  ﾗｲﾝ/分", make_colour(255, 0, 0), font_plain);
  draw_string(420, 417, "Ｂ２Ｂ　ＲＥＮ　Ｔスピン", make_colour(224, 0, 224), font_small);
  // The clip cuts the title at x = 120. It is widened back to the full screen before the banner,
  // which is centred on x = 320 by subtracting half its measured width.
  canvas_set_clip(10, 0, 120, 480);
  draw_string(10, 49, "A VERY LONG COURSE TITLE THAT IS CLIPPED", make_colour(255, 255, 255), font_edged);
  canvas_set_clip(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  canvas_set_blend(BLEND_ALPHA, 160);
  draw_string(320 - string_width("！Warning！", font_edged) / 2, 120, "！Warning！", make_colour(255, 0, 0), font_edged);
  canvas_rest();

  font_release(font_plain);
  font_release(font_edged);
  font_release(font_small);
}

class CanvasGolden : public CanvasAtRest {};

TEST_F(CanvasGolden, TestSceneMatches) {
  draw_test_scene();
  EXPECT_EQ(canvas_at_rest(), 1);
  EXPECT_TRUE(matches_golden("canvas_scene"));
}

TEST_F(CanvasGolden, OneChangedPixelFailsTheCheck) {
  const char* regen = std::getenv("KELVANE_REGEN_GOLDENS");
  // With regeneration on, matching would write the altered screen as the new golden, so the test
  // stops first.
  if (regen && std::string(regen) == "1") GTEST_SKIP() << "would overwrite the golden";
  draw_test_scene();
  // This is row 123, column 321. The XOR flips the lowest green bit: a one-step change in one
  // channel of one pixel, which the check must still catch.
  canvas_back_buffer()[123 * SCREEN_WIDTH + 321] ^= 0x00000100u;
  const ::testing::AssertionResult result = matches_golden("canvas_scene");
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("1 pixels differ"), std::string::npos) << result.message();
  EXPECT_NE(std::string(result.message()).find("(321, 123)"), std::string::npos) << result.message();
  // A failed match leaves the actual screen and a difference image in the output folder.
  EXPECT_TRUE(std::filesystem::exists(golden_output_folder() + "/canvas_scene.actual.png"));
  EXPECT_TRUE(std::filesystem::exists(golden_output_folder() + "/canvas_scene.diff.png"));
}

}  // namespace
