// The kit's own message box picture: its layout for short, long and two-line texts, the OK
// button's hit area, the golden picture at rest and held down, and drawing that leaves the
// back buffer and the drawing state alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/draw_shapes.h"
#include "media/fonts.h"
#include "media/images.h"
#include "media/message_box_picture.h"
#include "support/golden.h"

namespace {

// One line with no newline; its layout is the reference for the two-line case.
constexpr const char* SYSTEM_SAVE_TEXT = "システムセーブデータに異常があります。";

// Each test starts from canvas_rest with the message box font. SetUp stops the test if the font is
// invalid, and TearDown releases the font.
class MessageBoxPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_rest();
    font_ = message_box_font();
    ASSERT_NE(font_, FONT_INVALID);
  }
  void TearDown() override { font_release(font_); }
  int32_t font_ = FONT_INVALID;
};

// For each text: width at least 320 and at least the first line plus 28 on each side, button
// centred below the first line, and height equal to the button's bottom plus 18.
TEST_F(MessageBoxPicture, TheBoxFitsItsTextWithTheButtonCentredBelow) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"one short line", "OK?"},
      {"the system save's message", SYSTEM_SAVE_TEXT},
      {"a long line", std::string(60, 'W')},
      {"two lines", std::string(SYSTEM_SAVE_TEXT) + "\n" + SYSTEM_SAVE_TEXT},
  };
  const MessageBoxLayout one_line = message_box_layout(SYSTEM_SAVE_TEXT, font_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MessageBoxLayout l = message_box_layout(c.text.c_str(), font_);
    EXPECT_GE(l.width, 320);
    EXPECT_GE(l.width, string_width(c.text.substr(0, c.text.find('\n')).c_str(), font_) + 2 * 28);
    // With an odd width the button sits half a pixel left: width 321 and button 80 give button_x
    // 120, and 120 × 2 + 80 = 320.
    EXPECT_EQ(l.button_x * 2 + l.button_width, l.width - l.width % 2);  // centred
    EXPECT_GT(l.button_y, font_line_height(font_));
    EXPECT_EQ(l.height, l.button_y + l.button_height + 18);
  }
  const MessageBoxLayout two = message_box_layout(cases[3].text.c_str(), font_);
  EXPECT_EQ(two.width, one_line.width);
  // The second line is the same text, so the width is unchanged and the height grows by one line
  // height plus 4.
  EXPECT_EQ(two.height - one_line.height, font_line_height(font_) + 4);
}

TEST_F(MessageBoxPicture, OnlyTheButtonTakesTheClick) {
  const MessageBoxLayout l = message_box_layout(SYSTEM_SAVE_TEXT, font_);
  const int32_t x1 = l.button_x, y1 = l.button_y;
  const int32_t x2 = l.button_x + l.button_width - 1, y2 = l.button_y + l.button_height - 1;
  struct Case {
    int32_t x, y, on;
  };
  // Both corners and the centre hit; one pixel beyond any edge misses, and so does a point up in
  // the text area.
  const Case cases[] = {{x1, y1, 1}, {x2, y2, 1},     {(x1 + x2) / 2, (y1 + y2) / 2, 1},
                        {x1 - 1, y1, 0}, {x2 + 1, y2, 0}, {x1, y1 - 1, 0},
                        {x2, y2 + 1, 0}, {l.width / 2, 20, 0}};
  for (const Case& c : cases) EXPECT_EQ(message_box_on_button(l, c.x, c.y), c.on) << c.x << "," << c.y;
}

TEST_F(MessageBoxPicture, GoldenAtRestAndHeldDown) {
  // Both looks of the system save's box, one above the other, on a plain back buffer.
  canvas_clear();
  const MessageBoxLayout l = message_box_layout(SYSTEM_SAVE_TEXT, font_);
  // The resting look is drawn at the top, and the held look 8 pixels below it, into the same
  // golden picture.
  for (int32_t pressed = 0; pressed <= 1; ++pressed) {
    const int32_t picture = draw_message_box(SYSTEM_SAVE_TEXT, font_, l, pressed);
    ASSERT_NE(picture, IMAGE_INVALID);
    int32_t w = 0, h = 0;
    image_size(picture, &w, &h);
    EXPECT_EQ(w, l.width);
    EXPECT_EQ(h, l.height);
    draw_image(0, pressed * (l.height + 8), picture, 0);
    image_release(picture);
  }
  EXPECT_TRUE(matches_golden("message_box"));
}

// The picture is drawn into an image of its own. Target, blend, brightness and clip must match
// byte for byte afterwards, the back buffer must be unchanged, and after release the live image
// count must return to where it was.
TEST_F(MessageBoxPicture, DrawingLeavesTheBackBufferAndTheDrawingStateAlone) {
  canvas_set_target(IMAGE_BACK_BUFFER);
  canvas_set_blend(BLEND_ADD, 77);
  canvas_set_brightness(10, 20, 30);
  canvas_set_clip(5, 6, 70, 80);
  const DrawState before = CANVAS.state;
  draw_box(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, make_colour(1, 2, 3), 1);
  const std::vector<uint32_t> pixels(canvas_back_buffer(), canvas_back_buffer() + SCREEN_WIDTH * SCREEN_HEIGHT);
  const int32_t live = image_live_count();
  const int32_t picture = draw_message_box(SYSTEM_SAVE_TEXT, font_, message_box_layout(SYSTEM_SAVE_TEXT, font_), 0);
  EXPECT_EQ(std::memcmp(&CANVAS.state, &before, sizeof before), 0);
  EXPECT_EQ(std::vector<uint32_t>(canvas_back_buffer(), canvas_back_buffer() + SCREEN_WIDTH * SCREEN_HEIGHT), pixels);
  image_release(picture);
  EXPECT_EQ(image_live_count(), live);
  // Resets the drawing state set above.
  canvas_rest();
}

}  // namespace
