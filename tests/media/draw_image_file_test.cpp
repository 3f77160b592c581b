// A picture drawn straight from its file onto the back buffer, row by row: the same pixels as
// loading it and drawing it opaque at (0, 0), for every kind of PNG, larger than the screen
// or smaller; a file the loader refuses draws nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/images.h"
#include "support/canvas_fixture.h"
#include "support/canvas_helpers.h"
#include "support/temp_folder.h"

namespace {

std::string fixture(const char* name) { return std::string(KELVANE_TEST_DATA_DIR) + "/images/" + name; }

constexpr int32_t SCREEN_PIXELS = SCREEN_WIDTH * SCREEN_HEIGHT;

// The back buffer filled with a pattern no picture here holds, so that what a draw leaves
// alone shows too.
void fill_back_buffer_with_pattern() {
  uint32_t* screen = canvas_back_buffer();
  for (int32_t i = 0; i < SCREEN_PIXELS; ++i) screen[i] = 0xFF000000u | (static_cast<uint32_t>(i) * 2654435761u >> 8);
}

std::vector<uint32_t> back_buffer() { return {canvas_back_buffer(), canvas_back_buffer() + SCREEN_PIXELS}; }

// Where two screens differ: "" when they are equal, else the first differing pixel and how
// many differ.
std::string difference(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want) {
  int32_t count = 0, first = -1;
  for (int32_t i = 0; i < SCREEN_PIXELS; ++i) {
    if (got[i] == want[i]) continue;
    if (first < 0) first = i;
    ++count;
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % SCREEN_WIDTH) + ", " +
         std::to_string(first / SCREEN_WIDTH) + ")";
}

class DrawImageFile : public CanvasAtRestWithFolder {};

TEST_F(DrawImageFile, DrawsWhatAnOpaqueDrawOfTheLoadedPictureDraws) {
  // Larger than the screen on both sides, every pixel its own colour and alpha (0 and 255
  // among them), so that cropping, premultiplying and the full alpha byte all show.
  const int32_t noise = image_create(SCREEN_WIDTH + 37, SCREEN_HEIGHT + 11, 1);
  const Surface surface = image_surface(noise);
  for (int32_t y = 0; y < surface.height; ++y) {
    for (int32_t x = 0; x < surface.width; ++x) {
      const uint32_t value = static_cast<uint32_t>(y * surface.width + x) * 2246822519u;
      const uint32_t a = (value >> 24) % 3 == 0 ? 0 : ((value >> 24) % 3 == 1 ? 255 : value >> 24);
      // Stored premultiplied: no channel above alpha.
      const uint32_t r = ((value >> 16) & 255) * a / 255, g = ((value >> 8) & 255) * a / 255, b = (value & 255) * a / 255;
      surface.pixels[static_cast<int64_t>(y) * surface.stride + x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  ASSERT_EQ(image_save_png(noise, folder.file("large.png").c_str()), 1);
  image_release(noise);

  const std::string large = folder.file("large.png");
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"larger than the screen, with alpha", large},
      {"palette with transparency", fixture("palette_trns.png")},
      {"sixteen-bit grey", fixture("grey16.png")},
      {"grey with alpha", fixture("grey_alpha.png")},
      {"interlaced", fixture("interlaced.png")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fill_back_buffer_with_pattern();
    const int32_t picture = image_load(c.path.c_str());
    ASSERT_NE(picture, IMAGE_INVALID);
    draw_image(0, 0, picture, 0);
    image_release(picture);
    const std::vector<uint32_t> want = back_buffer();

    fill_back_buffer_with_pattern();
    const int32_t live = image_live_count();
    EXPECT_EQ(draw_image_file(c.path.c_str()), 1);
    EXPECT_EQ(image_live_count(), live);  // no image of its own
    EXPECT_EQ(difference(back_buffer(), want), "");
  }
}

TEST_F(DrawImageFile, AFileTheLoaderRefusesDrawsNothing) {
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"missing", folder.file("missing.png")},
      {"tRNS claiming 2 GB with a bad check sum", fixture("trns_huge_length.png")},
      {"complete picture of 16384 x 16384", fixture("huge_16384.png")},
      {"one pixel wider than the largest side", fixture("wide_4097.png")},
      {"vector picture renamed .png", fixture("svg_renamed.png")},
      {"empty file", folder.write("empty.png", "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fill_back_buffer_with_pattern();
    const std::vector<uint32_t> before = back_buffer();
    EXPECT_EQ(draw_image_file(c.path.c_str()), -1);
    EXPECT_EQ(difference(back_buffer(), before), "");
  }
}

}  // namespace
