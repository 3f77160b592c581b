// Drawing a mostly transparent picture by its parts: the parts hold every pixel that is not
// clear, and the screen ends up exactly as after drawing the whole picture, under every blend,
// brightness, clip and placement, for sparse, scattered and solid pictures alike.
#include <gtest/gtest.h>

#include <vector>

#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/images.h"
#include "render/image_parts.h"
#include "support/canvas_helpers.h"

namespace {

// A frame-like picture: a border, a bar down the middle, a few dots, half-transparent edges
// and a clear pixel that is not black (premultiplied light, which adds even at alpha 0).
int32_t make_sparse_picture(int32_t w, int32_t h) {
  const int32_t handle = image_create(w, h, 1);
  uint32_t* p = image_surface(handle).pixels;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      uint32_t v = 0;
      if (x < 6 || y < 4 || x >= w - 3 || y >= h - 5) v = 0xFF8040C0U;
      if (x == w / 2 || x == w / 2 + 1) v = 0x80402010U;
      if (y % 40 == 10 && x % 37 == 3) v = 0x40101010U;
      p[y * w + x] = v;
    }
  }
  p[(h / 2) * w + w / 4] = 0x00202020U;
  return handle;
}

// Dots far apart that shift along every row: too scattered to cut, drawn whole.
int32_t make_scattered_picture(int32_t w, int32_t h) {
  const int32_t handle = image_create(w, h, 1);
  uint32_t* p = image_surface(handle).pixels;
  for (int32_t i = 0; i < w * h; ++i) p[i] = (i % w) % 30 == (i / w) % 30 ? 0xC0604020U : 0;
  return handle;
}

void scribble() {
  uint32_t* p = canvas_back_buffer();
  for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) p[i] = 0xFF000000U | (static_cast<uint32_t>(i) * 2654435761U >> 8);
}

std::vector<uint32_t> screen() {
  const uint32_t* p = canvas_back_buffer();
  return std::vector<uint32_t>(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
}

TEST(ImageParts, CoverEveryPixelThatIsNotClear) {
  reset_canvas_for_test();
  const int32_t handle = make_sparse_picture(200, 120);
  ImageParts parts;
  find_image_parts(handle, &parts);
  ASSERT_GT(parts.count, 0);
  const ImageSlot* img = image_slot(handle);
  int64_t area = 0;
  std::vector<int32_t> covered(200 * 120, 0);
  for (int32_t i = 0; i < parts.count; ++i) {
    const ImagePart& r = parts.part[i];
    area += static_cast<int64_t>(r.width) * r.height;
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
      for (int32_t x = r.x; x < r.x + r.width; ++x) covered[y * 200 + x] += 1;
    }
  }
  for (int32_t i = 0; i < 200 * 120; ++i) {
    if (img->pixels[i] != 0) {
      EXPECT_EQ(covered[i], 1) << "(" << i % 200 << ", " << i / 200 << ")";
    }
    EXPECT_LE(covered[i], 1);  // parts never overlap: nothing is drawn twice
  }
  EXPECT_LT(area, 200 * 120 / 2);  // the clear middle is left out
  // Pictures without an alpha channel, and scattered ones, are drawn whole.
  find_image_parts(make_filled_image(50, 50, 0, 0xFF102030U), &parts);
  EXPECT_EQ(parts.count, -1);
  find_image_parts(make_scattered_picture(200, 120), &parts);
  EXPECT_EQ(parts.count, -1);
}

TEST(ImageParts, DrawLikeTheWholePicture) {
  struct Case {
    const char* what;
    int32_t blend, param, bright, x, y;
    bool clipped;
  };
  const Case cases[] = {
      {"plain", BLEND_NONE, 255, 255, 0, 0, false},
      {"alpha, darkened, placed off the top left", BLEND_ALPHA, 140, 128, -30, -17, false},
      {"add, off the bottom right", BLEND_ADD, 200, 255, 500, 400, false},
      {"multiply under a clip", BLEND_MULTIPLY, 255, 255, 100, 50, true},
      {"subtract", BLEND_SUBTRACT, 255, 200, 7, 300, false},
      {"invert", BLEND_INVERT, 180, 255, 220, 90, true},
  };
  reset_canvas_for_test();
  const int32_t pictures[] = {make_sparse_picture(640, 480), make_sparse_picture(200, 120),
                              make_scattered_picture(200, 120), make_filled_image(64, 40, 1, 0x80804020U)};
  for (const Case& c : cases) {
    for (int32_t picture : pictures) {
      SCOPED_TRACE(c.what);
      std::vector<uint32_t> want;
      for (int32_t by_parts = 0; by_parts < 2; ++by_parts) {
        scribble();
        canvas_set_blend(c.blend, c.param);
        canvas_set_brightness(c.bright, 255, c.bright);
        if (c.clipped) canvas_set_clip(120, 60, 400, 250);
        if (by_parts) {
          draw_image_by_parts(c.x, c.y, picture);
        } else {
          draw_image(c.x, c.y, picture, 1);
        }
        canvas_rest();
        if (!by_parts) want = screen();
      }
      EXPECT_TRUE(screen() == want);
    }
  }
}

TEST(ImageParts, FollowAPictureReplacedInTheSameSlot) {
  reset_canvas_for_test();
  const int32_t first = make_sparse_picture(100, 100);
  draw_image_by_parts(0, 0, first);
  image_release(first);
  // A new picture, possibly in the released slot: its own parts, not the old ones.
  const int32_t second = make_filled_image(100, 100, 1, 0xFF00FF00U);
  canvas_clear();
  draw_image_by_parts(0, 0, second);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 50, 50), 0xFF00FF00U);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 99, 99), 0xFF00FF00U);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 100, 50), 0xFF000000U);
}

}  // namespace
