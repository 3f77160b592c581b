// Where draws land: clip, filters, mirror, rotation about a pivot, four-corner mapping, parts,
// shapes, off-screen targets, the drawing state's rest, and invalid or stale handles.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/draw_shapes.h"
#include "media/images.h"
#include "support/canvas_fixture.h"
#include "support/canvas_helpers.h"

namespace {

constexpr uint32_t BLACK = 0xFF000000, WHITE = 0xFFFFFFFF;
constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, YELLOW = 0xFFFFFF00;

class CanvasDraw : public CanvasAtRest {
 protected:
  // A black opaque target of the given size, made current.
  int32_t target(int32_t w, int32_t h) {
    const int32_t t = image_create(w, h, 0);
    canvas_set_target(t);
    return t;
  }
};

TEST_F(CanvasDraw, ClipKeepsDrawsInsideItsRectangle) {
  const int32_t t = target(6, 5);
  const int32_t white = make_filled_image(6, 5, 1, WHITE);
  canvas_set_clip(1, 2, 4, 4);
  draw_image(0, 0, white, 1);
  EXPECT_EQ(pixel_mask(t, WHITE, BLACK),
            "......\n"
            "......\n"
            ".###..\n"
            ".###..\n"
            "......\n");
  // A clip reaching outside the target is cut to it; boxes obey it too.
  canvas_clear();
  canvas_set_clip(-10, 3, 100, 100);
  draw_box(0, 0, 6, 5, WHITE & 0xFFFFFF, 1);
  EXPECT_EQ(pixel_mask(t, WHITE, BLACK), "......\n......\n......\n######\n######\n");
}

TEST_F(CanvasDraw, NearestAndBilinearStretch) {
  const int32_t t = target(4, 1);
  const int32_t pair = make_test_image(2, 1, 1, {BLACK, WHITE});
  draw_image_stretched(0, 0, 4, 1, pair, 1);
  EXPECT_EQ(pixel_mask(t, WHITE, BLACK), "..##\n");

  canvas_set_filter(FILTER_BILINEAR);
  draw_image_stretched(0, 0, 4, 1, pair, 1);
  // Outer pixels take the edge colours; the inner two are blends a quarter and three
  // quarters of the way, mirror images of each other.
  const int32_t v1 = pixel_at(t, 1, 0) & 0xFF, v2 = pixel_at(t, 2, 0) & 0xFF;
  EXPECT_EQ(pixel_at(t, 0, 0), BLACK);
  EXPECT_EQ(pixel_at(t, 3, 0), WHITE);
  EXPECT_GT(v1, 40);
  EXPECT_LT(v1, 90);
  EXPECT_NEAR(v1 + v2, 255, 2);
  EXPECT_EQ(pixel_at(t, 1, 0) >> 24, 0xFFu);  // the edge pixels are repeated, not faded
}

TEST_F(CanvasDraw, FloatPositionsRoundUnderNearestAndBlendUnderBilinear) {
  const int32_t t = target(4, 1);
  const int32_t white = make_filled_image(1, 1, 1, WHITE);
  draw_image_f(1.4, 0, white, 1);
  draw_image_f(2.6, 0, white, 1);
  EXPECT_EQ(pixel_mask(t, WHITE, BLACK), ".#.#\n");
  canvas_clear();
  canvas_set_filter(FILTER_BILINEAR);
  draw_image_f(1.5, 0, white, 1);
  // Half a pixel off: the draw covers the pixel whose centre is inside, with the edge colour.
  EXPECT_EQ(pixel_mask(t, WHITE, BLACK), ".#..\n");
}

TEST_F(CanvasDraw, MirroredDrawFlipsLeftToRight) {
  const int32_t t = target(4, 2);
  const int32_t img = make_test_image(3, 1, 1, {RED, GREEN, BLUE});
  draw_image_mirrored(1, 1, img, 1);
  EXPECT_EQ(pixel_at(t, 1, 1), BLUE);
  EXPECT_EQ(pixel_at(t, 2, 1), GREEN);
  EXPECT_EQ(pixel_at(t, 3, 1), RED);
  EXPECT_EQ(pixel_at(t, 0, 1), BLACK);
  EXPECT_EQ(pixel_mask(t, BLACK, 0).substr(0, 5), "####\n");
}

TEST_F(CanvasDraw, RotationAboutAPivot) {
  const int32_t t = target(8, 8);
  const int32_t img = make_test_image(2, 2, 1, {RED, GREEN, BLUE, YELLOW});
  // A quarter turn clockwise about the image's top-left corner, placed at (5, 5): the top
  // row now runs down the column left of x = 5.
  draw_image_rotated_pivot(5, 5, 0, 0, 1.0, M_PI / 2, img, 1, 0);
  EXPECT_EQ(pixel_at(t, 4, 5), RED);
  EXPECT_EQ(pixel_at(t, 4, 6), GREEN);
  EXPECT_EQ(pixel_at(t, 3, 5), BLUE);
  EXPECT_EQ(pixel_at(t, 3, 6), YELLOW);
  int32_t changed = 0;
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) changed += pixel_at(t, x, y) != BLACK;
  EXPECT_EQ(changed, 4);
}

TEST_F(CanvasDraw, RotationAboutTheCentreWithScaleAndMirror) {
  const int32_t t = target(8, 8);
  const int32_t img = make_test_image(2, 1, 1, {RED, BLUE});
  // Scale 2 and a half turn about the centre placed at (4, 4): 4 x 2 pixels, colours swapped
  // (blue '#' on the left, red '?' on the right).
  draw_image_rotated(4, 4, 2.0, M_PI, img, 1, 0);
  EXPECT_EQ(pixel_mask(t, BLUE, BLACK),
            "........\n........\n........\n..##??..\n..##??..\n........\n........\n........\n");
  EXPECT_EQ(pixel_at(t, 4, 3), RED);
  EXPECT_EQ(pixel_at(t, 5, 4), RED);
  // Mirrored and not turned gives the same picture.
  canvas_clear();
  draw_image_rotated(4, 4, 2.0, 0, img, 1, 1);
  EXPECT_EQ(pixel_at(t, 2, 3), BLUE);
  EXPECT_EQ(pixel_at(t, 5, 4), RED);
}

TEST_F(CanvasDraw, RotatedOpaqueDrawLeavesTheCornersOutsideAlone) {
  const int32_t t = target(12, 12);
  const int32_t white = make_filled_image(6, 6, 1, WHITE);
  draw_image_rotated(6, 6, 1.0, M_PI / 4, white, 0, 0);
  EXPECT_EQ(pixel_at(t, 6, 6), WHITE);
  EXPECT_EQ(pixel_at(t, 3, 3), BLACK);   // corner of the bounding box, outside the diamond
  EXPECT_EQ(pixel_at(t, 8, 3), BLACK);
  EXPECT_EQ(pixel_at(t, 6, 2), WHITE);   // the diamond's top reaches 6 - 4.24
}

TEST_F(CanvasDraw, FourCornerMappingIsProjective) {
  const int32_t t = target(8, 8);
  // Left half red, right half blue; top row of the pair above the bottom row.
  const int32_t lr = make_test_image(2, 2, 1, {RED, BLUE, RED, BLUE});
  // A trapezoid narrow at the top, symmetric about x = 4.
  draw_image_quad(2, 0, 6, 0, 8, 8, 0, 8, lr, 1);
  for (int32_t y = 0; y < 8; ++y) {
    EXPECT_EQ(pixel_at(t, 3, y), RED) << y;
    EXPECT_EQ(pixel_at(t, 4, y), BLUE) << y;
  }
  EXPECT_EQ(pixel_at(t, 1, 0), BLACK);
  EXPECT_EQ(pixel_at(t, 6, 0), BLACK);
  // Under a perspective mapping the far (narrow) half of the picture is squeezed: the middle
  // of the image lands at y = 8/3, not at y = 4 as an affine split would put it.
  canvas_clear();
  const int32_t tb = make_test_image(1, 2, 1, {RED, BLUE});
  draw_image_quad(2, 0, 6, 0, 8, 8, 0, 8, tb, 1);
  EXPECT_EQ(pixel_at(t, 4, 2), RED);
  EXPECT_EQ(pixel_at(t, 4, 3), BLUE);
  // An axis-aligned rectangle of corners is a plain stretch.
  canvas_clear();
  const int32_t quad = make_test_image(2, 2, 1, {RED, GREEN, BLUE, YELLOW});
  draw_image_quad(2, 2, 6, 2, 6, 6, 2, 6, quad, 1);
  EXPECT_EQ(pixel_at(t, 2, 2), RED);
  EXPECT_EQ(pixel_at(t, 5, 3), GREEN);
  EXPECT_EQ(pixel_at(t, 3, 5), BLUE);
  EXPECT_EQ(pixel_at(t, 5, 5), YELLOW);
  EXPECT_EQ(pixel_at(t, 6, 6), BLACK);
}

// Every pixel of a target, row by row.
std::vector<uint32_t> pixels_of(int32_t handle, int32_t w, int32_t h) {
  std::vector<uint32_t> out;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) out.push_back(pixel_at(handle, x, y));
  return out;
}

TEST_F(CanvasDraw, CornersOffAParallelogramByRoundingDrawAsTheParallelogram) {
  constexpr int32_t W = 24, H = 24;
  const int32_t t = target(W, H);
  const int32_t img = make_test_image(3, 4, 0, {RED, GREEN, BLUE, YELLOW, WHITE, RED, GREEN, BLUE, YELLOW, WHITE,
                                                RED, GREEN});
  canvas_set_filter(FILTER_BILINEAR);
  // A turned rectangle reaching past the target's right edge; its fourth corner closes the
  // parallelogram exactly, or misses it by the last bit (as sines and cosines round), or by
  // a fifth of a pixel (a true perspective).
  const double x1 = 6.3, y1 = 2.1, x2 = 27.9, y2 = 13.4, x3 = 24.2, y3 = 20.5;
  const double x4 = (x1 - x2) + x3, y4 = (y1 - y2) + y3;
  const auto drawn = [&](double dx, double dy) {
    canvas_clear();
    draw_image_quad(x1, y1, x2, y2, x3, y3, x4 + dx, y4 + dy, img, 1);
    return pixels_of(t, W, H);
  };
  const std::vector<uint32_t> exact = drawn(0, 0);
  EXPECT_NE(exact, std::vector<uint32_t>(W * H, BLACK));
  EXPECT_EQ(drawn(std::nextafter(x4, 1e9) - x4, 0), exact);
  EXPECT_EQ(drawn(0, std::nextafter(y4, -1e9) - y4), exact);
  EXPECT_EQ(drawn(1e-11, -1e-11), exact);
  EXPECT_NE(drawn(0.2, 0), exact);
}

TEST_F(CanvasDraw, PartOfAnImage) {
  const int32_t t = target(4, 2);
  const int32_t img = make_test_image(3, 2, 1, {RED, GREEN, BLUE, YELLOW, WHITE, RED});
  draw_image_part(1, 0, 1, 0, 2, 2, img, 1);
  EXPECT_EQ(pixel_at(t, 1, 0), GREEN);
  EXPECT_EQ(pixel_at(t, 2, 0), BLUE);
  EXPECT_EQ(pixel_at(t, 1, 1), WHITE);
  EXPECT_EQ(pixel_at(t, 2, 1), RED);
  EXPECT_EQ(pixel_at(t, 0, 0), BLACK);
  EXPECT_EQ(pixel_at(t, 3, 0), BLACK);
  // A part reaching past the image is cut to it, and a stretched part is not needed by the
  // game; a part left of the image keeps its placement.
  canvas_clear();
  draw_image_part(0, 0, -1, 0, 3, 1, img, 1);
  EXPECT_EQ(pixel_at(t, 0, 0), BLACK);
  EXPECT_EQ(pixel_at(t, 1, 0), RED);
  EXPECT_EQ(pixel_at(t, 2, 0), GREEN);
}

TEST_F(CanvasDraw, ShapesCoverTheDocumentedPixels) {
  struct ShapeCase {
    const char* name;
    void (*draw)();
    const char* mask;
  };
  const std::vector<ShapeCase> cases = {
      {"filled box", [] { draw_box(1, 1, 4, 3, 0xFFFFFF, 1); }, ".......\n.###...\n.###...\n.......\n.......\n"},
      {"outlined box", [] { draw_box(5, 4, 1, 0, 0xFFFFFF, 0); }, ".####..\n.#..#..\n.#..#..\n.####..\n.......\n"},
      {"horizontal line", [] { draw_line(1, 2, 5, 2, 0xFFFFFF, 1); }, ".......\n.......\n.####..\n.......\n.......\n"},
      {"vertical line, thickness 3", [] { draw_line(3, 0, 3, 4, 0xFFFFFF, 3); },
       "..###..\n..###..\n..###..\n..###..\n.......\n"},
      {"diagonal line", [] { draw_line(0, 0, 5, 5, 0xFFFFFF, 1); }, "#......\n.#.....\n..#....\n...#...\n....#..\n"},
      {"filled oval", [] { draw_oval(3, 2, 3, 2, 0xFFFFFF, 1, 1); }, "...#...\n.#####.\n#######\n.#####.\n...#...\n"},
      {"outlined oval", [] { draw_oval(3, 2, 3, 2, 0xFFFFFF, 0, 1); }, "...#...\n.##.##.\n#.....#\n.##.##.\n...#...\n"},
  };
  for (const ShapeCase& c : cases) {
    reset_canvas_for_test();
    const int32_t t = target(7, 5);
    c.draw();
    EXPECT_EQ(pixel_mask(t, WHITE, BLACK), c.mask) << c.name;
  }
}

TEST_F(CanvasDraw, ShapesObeyBlendAndBrightness) {
  const int32_t t = target(2, 1);
  canvas_set_brightness(128, 255, 255);
  canvas_set_blend(BLEND_ADD, 255);
  draw_box(0, 0, 1, 1, make_colour(200, 10, 0), 1);
  draw_box(0, 0, 1, 1, make_colour(200, 10, 0), 1);
  EXPECT_EQ(pixel_at(t, 0, 0), 0xFFC81400u);  // 2 × (100, 10, 0)
  EXPECT_EQ(pixel_at(t, 1, 0), BLACK);
}

TEST_F(CanvasDraw, OffScreenTargetThenBackBuffer) {
  const int32_t off = image_create(2, 2, 1);
  ASSERT_EQ(canvas_set_target(off), 1);
  draw_box(0, 0, 1, 2, 0x00FF00, 1);
  EXPECT_EQ(pixel_at(off, 0, 1), GREEN);
  EXPECT_EQ(pixel_at(off, 1, 1), 0u);  // still transparent
  canvas_set_target(IMAGE_BACK_BUFFER);
  draw_image(10, 20, off, 1);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 10, 21), GREEN);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 11, 21), BLACK);
  // Releasing the current target sends draws back to the back buffer.
  canvas_set_target(off);
  image_release(off);
  EXPECT_EQ(canvas_target_surface().pixels, canvas_back_buffer());
}

TEST_F(CanvasDraw, DrawingStateRestsAndReportsIt) {
  EXPECT_EQ(canvas_at_rest(), 1);
  using Change = void (*)();
  const std::vector<Change> changes = {
      [] { canvas_set_blend(BLEND_ADD, 255); },      [] { canvas_set_blend(BLEND_NONE, 128); },
      [] { canvas_set_brightness(255, 254, 255); }, [] { canvas_set_filter(FILTER_BILINEAR); },
      [] { canvas_set_clip(0, 0, 640, 479); },       [] { canvas_set_target(IMAGE_INVALID); },
  };
  for (Change change : changes) {
    change();
    EXPECT_EQ(canvas_at_rest(), 0);
    canvas_rest();
    EXPECT_EQ(canvas_at_rest(), 1);
  }
}

TEST_F(CanvasDraw, InvalidAndStaleHandlesDrawNothing) {
  const int32_t t = target(4, 4);
  const int32_t first = make_filled_image(4, 4, 1, WHITE);
  image_release(first);
  const int32_t second = make_filled_image(4, 4, 1, RED);
  EXPECT_NE(first, second);  // the slot was reused under a new handle
  image_release(first);      // stale: must not release the new image
  image_release(first);
  image_release(IMAGE_INVALID);
  image_release(123456);
  ASSERT_NE(image_slot(second), nullptr);
  for (int32_t bad : {first, IMAGE_INVALID, -7, 5000, 999999}) {
    draw_image(0, 0, bad, 1);
    draw_image_stretched(0, 0, 4, 4, bad, 1);
    draw_image_rotated(2, 2, 1, 1, bad, 1, 0);
    draw_image_quad(0, 0, 4, 0, 4, 4, 0, 4, bad, 1);
    draw_image_part(0, 0, 0, 0, 2, 2, bad, 1);
  }
  EXPECT_EQ(pixel_mask(t, BLACK, 0), "####\n####\n####\n####\n");
  // An invalid target: draws go nowhere, and the back buffer is untouched.
  EXPECT_EQ(canvas_set_target(first), -1);
  draw_image(0, 0, second, 1);
  draw_box(0, 0, 640, 480, 0xFFFFFF, 1);
  EXPECT_EQ(canvas_clear(), -1);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 0, 0), BLACK);
  EXPECT_EQ(pixel_mask(t, BLACK, 0), "####\n####\n####\n####\n");
  // Degenerate geometry draws nothing and does not crash.
  canvas_set_target(t);
  draw_image_stretched(1, 1, 1, 3, second, 1);
  draw_image_rotated(2, 2, 0.0, 0, second, 1, 0);
  draw_image_quad(0, 0, 0, 0, 0, 0, 0, 0, second, 1);
  draw_image_f(NAN, 0, second, 1);
  draw_oval(2, 2, -1, 3, 0xFFFFFF, 1, 1);
  draw_line(1, 1, 1, 1, 0xFFFFFF, 4);
  EXPECT_EQ(pixel_mask(t, BLACK, 0), "####\n####\n####\n####\n");
  EXPECT_EQ(image_create(0, 5, 1), IMAGE_INVALID);
  EXPECT_EQ(image_create(5, IMAGE_MAX_SIDE + 1, 1), IMAGE_INVALID);
}

TEST_F(CanvasDraw, ExtremeCoordinatesFinishAndDrawWhatIsVisible) {
  const int32_t t = target(4, 3);
  const int32_t red = make_filled_image(2, 2, 1, RED);
  struct ExtremeCase {
    const char* name;
    void (*draw)(int32_t image);
    const char* mask;  // '#' white, '.' black
  };
  const std::vector<ExtremeCase> cases = {
      {"box over everything", [](int32_t) { draw_box(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0xFFFFFF, 1); },
       "####\n####\n####\n"},
      {"outlined box far outside", [](int32_t) { draw_box(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0xFFFFFF, 0); },
       "....\n....\n....\n"},
      {"line across the whole range", [](int32_t) { draw_line(INT32_MIN, 1, INT32_MAX, 1, 0xFFFFFF, 1); },
       "....\n####\n....\n"},
      {"thickest line", [](int32_t) { draw_line(0, 0, 3, 0, 0xFFFFFF, INT32_MAX); }, "###.\n###.\n###.\n"},
      {"largest oval", [](int32_t) { draw_oval(2, 1, INT32_MAX, INT32_MAX, 0xFFFFFF, 1, 1); }, "####\n####\n####\n"},
      {"oval ring far away", [](int32_t) { draw_oval(INT32_MAX, INT32_MAX, 5, 5, 0xFFFFFF, 0, INT32_MAX); },
       "....\n....\n....\n"},
      {"shrunk to nothing", [](int32_t img) { draw_image_rotated(2, 2, 1e-12, 0.3, img, 1, 0); }, "....\n....\n....\n"},
      {"turned by no number", [](int32_t img) { draw_image_rotated(2, 2, 1.0, NAN, img, 1, 0); }, "....\n....\n....\n"},
      {"part from the far left", [](int32_t img) { draw_image_part(0, 0, INT32_MIN, 0, INT32_MAX, 2, img, 1); },
       "....\n....\n....\n"},
      {"part wider than any image", [](int32_t img) { draw_image_part(INT32_MAX, 0, 0, 0, INT32_MAX, 2, img, 1); },
       "....\n....\n....\n"},
  };
  for (const ExtremeCase& c : cases) {
    canvas_clear();
    c.draw(red);
    EXPECT_EQ(pixel_mask(t, WHITE, BLACK), c.mask) << c.name;
  }
}

}  // namespace
