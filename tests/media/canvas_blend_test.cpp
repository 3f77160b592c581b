// Blend modes, brightness and parameter: one exact case per mode on single pixels and short
// rows, on targets with and without an alpha channel; expected values worked out by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/images.h"
#include "support/canvas_helpers.h"

namespace {

struct BlendCase {
  const char* name;
  int32_t mode, param;
  int32_t r, g, b;          // brightness
  int32_t target_alpha;     // the target image has an alpha channel
  uint32_t dst, src;        // stored (premultiplied) pixels
  int32_t transparent;
  uint32_t expected;
};

// Destination used by most cases: R 128, G 64, B 192.
constexpr uint32_t D = 0xFF8040C0;

const std::vector<BlendCase> CASES = {
    // none: opaque replaces; transparent skips; half alpha blends; opaque draw ignores alpha.
    {"none opaque", 0, 255, 255, 255, 255, 0, D, 0xFF102030, 1, 0xFF102030},
    {"none transparent pixel skipped", 0, 255, 255, 255, 255, 0, D, 0x00000000, 1, D},
    {"none half alpha", 0, 255, 255, 255, 255, 0, D, 0x80400080, 1, 0xFF8020E0},
    {"none drawn opaque", 0, 255, 255, 255, 255, 0, D, 0x80400080, 0, 0xFF400080},
    {"none ignores its parameter", 0, 0, 255, 255, 255, 0, D, 0xFF102030, 1, 0xFF102030},
    // alpha: a = p/255 × A.
    {"alpha 128", 1, 128, 255, 255, 255, 0, D, 0xFFFFFFFF, 1, 0xFFC0A0E0},
    {"alpha 0 draws nothing", 1, 0, 255, 255, 255, 0, D, 0xFFFFFFFF, 1, D},
    // add: saturating, scaled by p.
    {"add 255 saturates", 2, 255, 255, 255, 255, 0, D, 0xFF901050, 1, 0xFFFF50FF},
    {"add 128", 2, 128, 255, 255, 255, 0, D, 0xFF404040, 1, 0xFFA060E0},
    // subtract: saturating at 0.
    {"subtract 255", 3, 255, 255, 255, 255, 0, D, 0xFF901050, 1, 0xFF003070},
    // multiply: D·S, parameter ignored; transparent parts leave D.
    {"multiply", 4, 77, 255, 255, 255, 0, D, 0xFF80FF00, 1, 0xFF404000},
    {"multiply half alpha", 4, 255, 255, 255, 255, 0, D, 0x80008000, 1, 0xFF404060},
    // screen.
    {"screen", 5, 255, 255, 255, 255, 0, D, 0xFFFF0040, 1, 0xFFFF40D0},
    // invert: the inverted source replaces D, or blends by p.
    {"invert 255", 10, 255, 255, 255, 255, 0, D, 0xFF102030, 1, 0xFFEFDFCF},
    {"invert 128", 10, 128, 255, 255, 255, 0, D, 0xFFFFFFFF, 1, 0xFF402060},
    // multiply-alpha: D·((1 − a) + S·a).
    {"multiply-alpha 128", 11, 128, 255, 255, 255, 0, D, 0xFFFF0000, 1, 0xFF802060},
    {"multiply-alpha 0", 11, 0, 255, 255, 255, 0, D, 0xFF000000, 1, D},
    // unknown numbers draw as alpha.
    {"unknown 99 is alpha", 99, 128, 255, 255, 255, 0, D, 0xFFFFFFFF, 1, 0xFFC0A0E0},
    {"unknown -3 is alpha", -3, 128, 255, 255, 255, 0, D, 0xFFFFFFFF, 1, 0xFFC0A0E0},
    // brightness multiplies the source colours, combined with the parameter.
    {"brightness with none", 0, 255, 128, 255, 0, 0, D, 0xFFFFFFFF, 1, 0xFF80FF00},
    {"brightness with alpha", 1, 128, 128, 255, 0, 0, 0xFF000000, 0xFFFFFFFF, 1, 0xFF408000},
    {"brightness clamps", 0, 255, 300, -5, 255, 0, D, 0xFFFFFFFF, 1, 0xFFFF00FF},
    // targets with an alpha channel.
    {"none onto transparent", 0, 255, 255, 255, 255, 1, 0x00000000, 0x80400080, 1, 0x80400080},
    {"add onto alpha", 2, 255, 255, 255, 255, 1, 0x40202020, 0x80400080, 1, 0xC06020A0},
    {"multiply keeps alpha", 4, 255, 255, 255, 255, 1, 0x80404040, 0xFF808080, 1, 0x80202020},
    {"subtract keeps alpha", 3, 255, 255, 255, 255, 1, 0x80404040, 0xFF101010, 1, 0x80303030},
};

TEST(CanvasBlend, EveryModeByItsFormula) {
  // One pixel, and a row of seven: the arithmetic takes four pixels at a time and the
  // remaining three apart, and every pixel must come out the same.
  for (const int32_t width : {1, 7}) {
    for (const BlendCase& c : CASES) {
      reset_canvas_for_test();
      const int32_t target = make_filled_image(width, 1, c.target_alpha, c.dst);
      const int32_t source = make_filled_image(width, 1, 1, c.src);
      ASSERT_EQ(canvas_set_target(target), 1);
      canvas_set_blend(c.mode, c.param);
      canvas_set_brightness(c.r, c.g, c.b);
      char got[16], want[16];
      std::snprintf(want, sizeof want, "%08X", c.expected);
      const auto expect_row = [&](const char* how) {
        for (int32_t x = 0; x < width; ++x) {
          std::snprintf(got, sizeof got, "%08X", pixel_at(target, x, 0));
          EXPECT_STREQ(got, want) << c.name << how << " at " << x << " of " << width;
        }
      };
      draw_image(0, 0, source, c.transparent);
      expect_row("");
      // An opaque source pixel gives the same from an image without an alpha channel, and
      // from an image with one drawn opaque.
      if (c.src >> 24 == 0xFF) {
        const int32_t solid = make_filled_image(width, 1, 0, c.src);
        for (int32_t transparent : {0, 1}) {
          for (int32_t x = 0; x < width; ++x) image_surface(target).pixels[x] = c.dst;
          draw_image(0, 0, transparent ? solid : source, transparent);
          expect_row(transparent ? " (no alpha channel)" : " (drawn opaque)");
        }
      }
    }
  }
  reset_canvas_for_test();
}

// The same formulas hold on the resampling path (a stretched draw of a uniform image).
TEST(CanvasBlend, ResampledDrawsUseTheSameArithmetic) {
  for (const BlendCase& c : CASES) {
    if (c.src >> 24 != 0xFF) continue;  // edge fading does not apply to opaque uniform images
    reset_canvas_for_test();
    const int32_t target = make_filled_image(4, 4, c.target_alpha, c.dst);
    const int32_t source = make_filled_image(2, 2, 1, c.src);
    canvas_set_target(target);
    canvas_set_blend(c.mode, c.param);
    canvas_set_brightness(c.r, c.g, c.b);
    canvas_set_filter(FILTER_BILINEAR);
    draw_image_stretched(0, 0, 4, 4, source, c.transparent);
    EXPECT_EQ(pixel_at(target, 3, 2), c.expected) << c.name;
  }
  reset_canvas_for_test();
}

}  // namespace
