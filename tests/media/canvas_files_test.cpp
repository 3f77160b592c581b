// Images in and out of files: PNG round trips, cutting a picture into cells, the failures of
// both, and the BMP writer read back by an independent reader (SDL's).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/bmp.h"
#include "media/canvas.h"
#include "media/draw_shapes.h"
#include "media/images.h"
#include "support/canvas_fixture.h"
#include "support/canvas_helpers.h"
#include "support/temp_folder.h"

namespace {

// The fixture supplies `folder`, which names, writes and reads files in a temporary folder for
// these tests.
class CanvasFiles : public CanvasAtRestWithFolder {};

TEST_F(CanvasFiles, PngRoundTripKeepsPixelsAndAlpha) {
  const int32_t img = make_test_image(3, 1, 1, {0xFF102030, 0x00000000, 0x80400000});
  const std::string path = folder.file("a.png");
  ASSERT_EQ(image_save_png(img, path.c_str()), 1);
  const int32_t back = image_load(path.c_str());
  int32_t w = 0, h = 0;
  ASSERT_EQ(image_size(back, &w, &h), 1);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(pixel_at(back, 0, 0), 0xFF102030u);
  EXPECT_EQ(pixel_at(back, 1, 0), 0u);
  EXPECT_EQ(pixel_at(back, 2, 0), 0x80400000u);  // straight red 128 at alpha 128
}

// Only five of the grid's six cells are asked for, so the last cell of the bottom row is never
// loaded.
TEST_F(CanvasFiles, CellsAreNumberedAcrossThenDown) {
  // A 3 x 2 sheet of 2 x 1 cells, each cell a colour whose red byte is its number.
  const int32_t sheet = image_create(6, 2, 1);
  canvas_set_target(sheet);
  // Cell n sits at column n % 3 and row n / 3, and box ends are exclusive; n = 4 fills (2, 1) up
  // to (4, 2), the middle cell of the second row.
  for (int32_t n = 0; n < 6; ++n) draw_box((n % 3) * 2, n / 3, (n % 3) * 2 + 2, n / 3 + 1, make_colour(n * 10, 0, 0), 1);
  // Setting a target leaves the drawing state off rest, so resting it here returns later draws to
  // the back buffer.
  canvas_rest();
  const std::string path = folder.file("sheet.png");
  ASSERT_EQ(image_save_png(sheet, path.c_str()), 1);
  int32_t cells[5];
  ASSERT_EQ(image_load_cells(path.c_str(), 5, 3, 2, 2, 1, cells), 1);
  for (int32_t n = 0; n < 5; ++n) {
    int32_t w = 0, h = 0;
    ASSERT_EQ(image_size(cells[n], &w, &h), 1) << n;
    // Width and height are checked as one number: width 2 and height 1 give 2 × 10 + 1 = 21.
    EXPECT_EQ(w * 10 + h, 21) << n;
    // Red byte n × 10 in cell n proves the order: cell 3 comes from the sheet's second row, first
    // column.
    EXPECT_EQ(pixel_at(cells[n], 1, 0), 0xFF000000u | static_cast<uint32_t>(n * 10) << 16) << n;
  }
}

// Every failure returns -1 and overwrites each requested slot with IMAGE_INVALID; the slots start
// at 7 so a skipped slot shows. An unchanged live count shows no image is left behind.
TEST_F(CanvasFiles, BadLoadsGiveInvalidHandles) {
  const int32_t sheet = make_filled_image(4, 4, 1, 0xFFFFFFFF);
  const std::string path = folder.file("s.png");
  ASSERT_EQ(image_save_png(sheet, path.c_str()), 1);
  const std::string junk = folder.write("junk.png", "not a picture");
  EXPECT_EQ(image_load(folder.file("missing.png").c_str()), IMAGE_INVALID);
  EXPECT_EQ(image_load(junk.c_str()), IMAGE_INVALID);
  EXPECT_EQ(image_load(""), IMAGE_INVALID);
  struct CellCase {
    const char* name;
    std::string file;
    int32_t count, across, down, w, h;
  };
  const std::vector<CellCase> cases = {
      {"missing file", folder.file("missing.png"), 2, 2, 1, 2, 2},
      {"cells wider than the picture", path, 2, 2, 1, 3, 2},
      {"cells taller than the picture", path, 2, 1, 2, 2, 3},
      {"more cells than the grid", path, 5, 2, 2, 2, 2},
      {"zero cell size", path, 1, 1, 1, 0, 2},
  };
  const int32_t live = image_live_count();
  for (const CellCase& c : cases) {
    int32_t cells[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_EQ(image_load_cells(c.file.c_str(), c.count, c.across, c.down, c.w, c.h, cells), -1) << c.name;
    for (int32_t i = 0; i < c.count; ++i) EXPECT_EQ(cells[i], IMAGE_INVALID) << c.name;
    EXPECT_EQ(image_live_count(), live) << c.name;
  }
}

TEST_F(CanvasFiles, BmpRoundTripOfAScreenRectangle) {
  // A 3 x 3 rectangle (rows padded from 9 to 12 bytes) of distinct colours.
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 3; ++x) draw_box(10 + x, 20 + y, 11 + x, 21 + y, make_colour(x * 80, y * 80, 7), 1);
  const std::string path = folder.file("shot.bmp");
  // The end corner is exclusive, giving a 3 × 3 picture; 3 pixels × 3 bytes = 9, padded to 12.
  ASSERT_EQ(save_screen_bmp(10, 20, 13, 23, path.c_str()), 1);
  SDL_Surface* read = SDL_LoadBMP(path.c_str());
  ASSERT_NE(read, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(read);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, 3);
  EXPECT_EQ(argb->h, 3);
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 3; ++x) {
      // The pitch is in bytes and may exceed the width, so rows are stepped by pitch / 4 pixels.
      const uint32_t p = static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x];
      EXPECT_EQ(p & 0xFFFFFF, make_colour(x * 80, y * 80, 7)) << x << "," << y;
    }
  }
  SDL_FreeSurface(argb);
  // The whole screen is 640 x 480; an empty or off-screen rectangle writes nothing.
  ASSERT_EQ(save_screen_bmp(0, 0, 640, 480, path.c_str()), 1);
  // A 640-pixel row is 1920 bytes, already a multiple of four, so the file is the 54-byte header
  // plus unpadded rows.
  EXPECT_EQ(folder.read("shot.bmp").size(), 54u + 640u * 480u * 3u);
  // A rectangle wholly right of the screen, or one with no width, fails and leaves the file empty.
  EXPECT_EQ(save_screen_bmp(700, 0, 800, 10, folder.file("none.bmp").c_str()), -1);
  EXPECT_EQ(save_screen_bmp(5, 5, 5, 9, folder.file("none.bmp").c_str()), -1);
  EXPECT_EQ(folder.read("none.bmp"), "");
}

}  // namespace
