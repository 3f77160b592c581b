// Screenshot names (the 1..99 rule), the folder made on the first capture, and the saved
// picture being exactly the back buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/game_folder.h"
#include "app/screenshot.h"
#include "media/canvas.h"
#include "media/window.h"

namespace {

// A fixed local time, so the expected names can be written out by hand.
const LocalDateTime AT = {2015, 7, 15, 9, 55, 8};

// The path is written into a buffer of SCREENSHOT_PATH_BYTES and returned as a string.
std::string name_for(const LocalDateTime& at) {
  char path[SCREENSHOT_PATH_BYTES];
  screenshot_path(at, path, SCREENSHOT_PATH_BYTES);
  return path;
}

std::string numbered(int n) { return "ss/2015y07m15d09h55m08s_" + std::to_string(n) + ".bmp"; }

TEST(Screenshot, NameTakesTheFirstFreeNumber) {
  struct Case {
    std::vector<int> existing;
    int expected;
  };
  std::vector<int> up_to_98, all_99;
  for (int n = 1; n <= 98; ++n) up_to_98.push_back(n);
  all_99 = up_to_98;
  all_99.push_back(99);
  // The name takes the lowest free number, so a gap at 3 is filled and {2} gives 1; with all of 1
  // to 99 taken, 99 is still the answer.
  const Case cases[] = {{{}, 1}, {{1}, 2}, {{1, 2, 4}, 3}, {{2}, 1}, {up_to_98, 99}, {all_99, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    GameFolder game;
    for (int n : c.existing) game.folder().write(numbered(n), "x");
    EXPECT_EQ(name_for(AT), numbered(c.expected));
  }
}

TEST(Screenshot, FirstCaptureMakesTheFolderAndSavesTheBackBuffer) {
  GameFolder game;
  uint32_t* pixels = canvas_back_buffer();
  for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) pixels[i] = 0xFF000000U;
  pixels[0] = 0xFF123456U;                                         // top left
  pixels[(SCREEN_HEIGHT - 1) * SCREEN_WIDTH + 639] = 0x80ABCDEFU;  // bottom right (alpha dropped)
  capture_screenshot();
  const std::string bmp = game.folder().read("ss/2026y01m01d12h00m00s_1.bmp");
  // A 54-byte header plus 3 bytes for each of 640 × 480 pixels, with no padding, since 640 × 3 is
  // already a multiple of 4.
  ASSERT_EQ(bmp.size(), 54U + 640U * 480U * 3U);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // Reads a little-endian 32-bit field from the file's bytes.
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bmp[at]) | static_cast<uint8_t>(bmp[at + 1]) << 8 |
                                 static_cast<uint8_t>(bmp[at + 2]) << 16 | static_cast<uint8_t>(bmp[at + 3]) << 24);
  };
  // Offsets 18 and 22 hold the width and height, and 28 holds the bits per pixel.
  EXPECT_EQ(u32(18), 640U);
  EXPECT_EQ(u32(22), 480U);
  EXPECT_EQ(static_cast<uint8_t>(bmp[28]), 24);
  // Rows are stored bottom-up, pixels as blue, green, red.
  const size_t top_left = 54 + 479 * 640 * 3;
  // The top row is stored last, at 54 + 479 rows × 1920 bytes.
  EXPECT_EQ(bmp.substr(top_left, 3), "\x56\x34\x12");
  // The bottom row comes first, so its last pixel is at column 639 of the first row, and the 0x80
  // alpha does not appear.
  const size_t bottom_right = 54 + 639 * 3;
  EXPECT_EQ(bmp.substr(bottom_right, 3), "\xEF\xCD\xAB");
  EXPECT_EQ(bmp.substr(54, 3), std::string("\0\0\0", 3));  // bottom left stays black
}

}  // namespace
