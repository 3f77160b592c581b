// Turned draws that leave out the blank parts of an image and add straight onto the target:
// every pixel must equal the plain sample laid on by the blend formula, wherever the blank
// parts lie, however the image is turned and wherever the screen border cuts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/images.h"
#include "media/turned_images.h"
#include "support/canvas_fixture.h"
#include "support/canvas_helpers.h"

namespace {

constexpr int32_t SIDE = 64;  // the targets are SIDE x SIDE

uint32_t div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Source images: soft shapes on black, with blank borders, blank rows and holes, in the
// ways the game's glows and spokes are made; grey lenses like the backdrop's masks, one of
// them with a single coloured pixel.
enum Shape { LENS, FRAMED, HOLES, NO_BLANK, ONE_LIT_PIXEL, GREY_LENS, GREY_BUT_ONE };

int32_t make_shape(Shape shape, int32_t w, int32_t h) {
  const int32_t img = image_create(w, h, 0);
  uint32_t* pixels = image_surface(img).pixels;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
      const uint32_t level = static_cast<uint32_t>(40 + (x * 7 + y * 13) % 216);
      bool lit = false;
      switch (shape) {
        case LENS: lit = dx * dx * 9 + dy * dy < 0.24; break;
        case FRAMED: lit = x >= 3 && x < w - 5 && y >= 2 && y < h - 4; break;
        case HOLES: lit = y % 5 != 2 && (x + y) % 4 != 0 && x > 1; break;
        case NO_BLANK: lit = true; break;
        case ONE_LIT_PIXEL: lit = x == w / 3 && y == h / 2; break;
        case GREY_LENS:
        case GREY_BUT_ONE: lit = dx * dx * 9 + dy * dy < 0.24; break;
      }
      const bool grey = shape == GREY_LENS || (shape == GREY_BUT_ONE && !(x == w / 2 && y == h / 3));
      const uint32_t colour = grey ? level * 0x010101u : (level << 16 | (255 - level) << 8 | level / 2);
      pixels[y * w + x] = 0xFF000000u | (lit ? colour : 0u);
    }
  }
  return img;
}

// A target of the size SIDE with a pattern of colours in it; with an alpha channel, of
// coverages too (premultiplied, so no colour byte exceeds the alpha).
int32_t make_patterned_target(int32_t with_alpha) {
  const int32_t t = image_create(SIDE, SIDE, with_alpha);
  uint32_t* pixels = image_surface(t).pixels;
  for (int32_t i = 0; i < SIDE * SIDE; ++i) {
    const uint32_t a = with_alpha ? static_cast<uint32_t>(i * 29 % 256) : 255u;
    const uint32_t r = static_cast<uint32_t>(i * 37 % 256), g = static_cast<uint32_t>(i * 101 % 256),
                   b = static_cast<uint32_t>(i * 53 % 256);
    pixels[i] = a << 24 | r * a / 255 << 16 | g * a / 255 << 8 | b * a / 255;
  }
  return t;
}

struct TurnedCase {
  const char* name;
  Shape shape;
  int32_t w, h;
  double x, y, scale, angle;
  int32_t filter;
};

// Turns at and near right angles, tiny and large scales, and placements cut by every border.
const TurnedCase TURNED[] = {
    {"lens at a fractional angle", LENS, 22, 60, 30, 34, 1.0, 0.37, FILTER_BILINEAR},
    {"lens nearly upright", LENS, 22, 60, 31.5, 30.25, 1.0, 1e-7, FILTER_BILINEAR},
    {"lens a quarter turn", LENS, 22, 60, 32, 32, 1.0, M_PI / 2, FILTER_BILINEAR},
    {"lens enlarged past the left border", LENS, 22, 60, 4, 30, 1.7, 2.2, FILTER_BILINEAR},
    {"lens shrunk", LENS, 22, 60, 20, 20, 0.3, -0.8, FILTER_BILINEAR},
    {"lens nearest", LENS, 22, 60, 30, 34, 1.3, 0.91, FILTER_NEAREST},
    {"framed cut by the top and right", FRAMED, 40, 30, 60, 2, 1.1, 0.6, FILTER_BILINEAR},
    {"framed cut by the bottom", FRAMED, 40, 30, 30, 62, 0.9, -2.5, FILTER_BILINEAR},
    {"framed nearest at a shallow angle", FRAMED, 40, 30, 33, 31, 1.0, 0.05, FILTER_NEAREST},
    {"holes and blank rows", HOLES, 30, 30, 32, 32, 1.4, 3.9, FILTER_BILINEAR},
    {"holes nearest", HOLES, 30, 30, 32, 32, 1.4, 3.9, FILTER_NEAREST},
    {"nothing blank", NO_BLANK, 17, 9, 32, 32, 2.5, 5.1, FILTER_BILINEAR},
    {"a single lit pixel", ONE_LIT_PIXEL, 25, 19, 32, 32, 1.9, 0.7, FILTER_BILINEAR},
    {"a single lit pixel nearest", ONE_LIT_PIXEL, 25, 19, 32, 32, 1.9, 0.7, FILTER_NEAREST},
    {"grey lens at a fractional angle", GREY_LENS, 22, 60, 30, 34, 1.0, 0.37, FILTER_BILINEAR},
    {"grey lens a half turn", GREY_LENS, 22, 60, 32.5, 31.5, 1.0, M_PI, FILTER_BILINEAR},
    {"grey lens three quarters turned past the bottom", GREY_LENS, 22, 60, 40, 58, 1.2, 3 * M_PI / 2, FILTER_BILINEAR},
    {"grey lens enlarged past the left and top", GREY_LENS, 22, 60, 3, 6, 1.6, 0.9, FILTER_BILINEAR},
    {"grey lens but one coloured pixel", GREY_BUT_ONE, 22, 60, 30, 34, 1.0, 0.37, FILTER_BILINEAR},
};

struct BlendUse {
  const char* name;
  int32_t mode, param, r, g, b;
};

const BlendUse BLENDS[] = {
    {"add", BLEND_ADD, 255, 255, 255, 255},
    {"add tinted and faded", BLEND_ADD, 180, 200, 90, 255},
    {"subtract", BLEND_SUBTRACT, 255, 255, 255, 255},
    {"subtract tinted", BLEND_SUBTRACT, 140, 255, 30, 120},
    {"screen", BLEND_SCREEN, 255, 255, 255, 255},
};

// One byte of the target after the blend, from the plain sample s and the target d (the
// alpha byte takes the parameter alone; subtract leaves it).
uint32_t expected_byte(const BlendUse& b, uint32_t d, uint32_t s, int32_t bright, bool alpha) {
  if (alpha && b.mode == BLEND_SUBTRACT) return d;
  const uint32_t f = div255(static_cast<uint32_t>(bright * b.param));
  const uint32_t scaled = div255(s * f);
  switch (b.mode) {
    case BLEND_ADD: return d + scaled > 255 ? 255 : d + scaled;
    case BLEND_SUBTRACT: return d > scaled ? d - scaled : 0;
    default: return d + scaled - div255(d * scaled);
  }
}

class CanvasTurned : public CanvasAtRest {};

// The plain samples come from the image laid opaque onto a clear target, where nothing is
// left out; the same draw under add, subtract and screen must then give the formula on every
// pixel, on targets with and without an alpha channel (one partly covered).
TEST_F(CanvasTurned, LeavingOutBlankPartsChangesNoPixel) {
  for (const TurnedCase& c : TURNED) {
    for (const BlendUse& b : BLENDS) {
      for (int32_t with_alpha = 0; with_alpha < 2; ++with_alpha) {
        reset_canvas_for_test();
        const int32_t img = make_shape(c.shape, c.w, c.h);
        const int32_t plain = image_create(SIDE, SIDE, 1);
        canvas_set_target(plain);
        canvas_set_filter(c.filter);
        draw_image_rotated(c.x, c.y, c.scale, c.angle, img, 0, 0);

        const int32_t target = make_patterned_target(with_alpha);
        const int32_t before = make_patterned_target(with_alpha);
        canvas_set_target(target);
        canvas_set_blend(b.mode, b.param);
        canvas_set_brightness(b.r, b.g, b.b);
        draw_image_rotated(c.x, c.y, c.scale, c.angle, img, 0, 0);
        canvas_rest();

        int32_t lit = 0, wrong = 0;
        std::string first_wrong;
        for (int32_t y = 0; y < SIDE; ++y) {
          for (int32_t x = 0; x < SIDE; ++x) {
            const uint32_t s = pixel_at(plain, x, y), d = pixel_at(before, x, y);
            const int32_t bright[4] = {b.b, b.g, b.r, 255};
            uint32_t want = 0;
            for (int32_t k = 0; k < 4; ++k) {
              const int32_t shift = 8 * k;
              want |= expected_byte(b, (d >> shift) & 255u, (s >> shift) & 255u, bright[k], k == 3) << shift;
            }
            if (!with_alpha) want |= 0xFF000000u;  // a target without alpha stays opaque
            lit += (s & 0xFFFFFFu) != 0;
            if (pixel_at(target, x, y) != want && wrong++ == 0) {
              char where[96];
              std::snprintf(where, sizeof where, "(%d, %d): %08X, want %08X", x, y, pixel_at(target, x, y), want);
              first_wrong = where;
            }
          }
        }
        EXPECT_GT(lit, 0) << c.name;  // the case draws something
        EXPECT_EQ(wrong, 0) << c.name << ", " << b.name << (with_alpha ? ", alpha target" : "") << ": first at "
                            << first_wrong;
      }
    }
  }
}

// The sampler on its own, the image a part of a larger picture whose neighbouring pixels are
// bright: with blank parts left out (and grey parts weighed one byte at a time) it must give
// exactly what the plain sampler gives on a lone copy of the part, so it never reads past the
// part, wherever the lit pixels touch its border, however it is turned and wherever the
// target rectangle cuts it.
TEST_F(CanvasTurned, LeftOutPartsMatchThePlainSamplerOnAPartOfALargerPicture) {
  constexpr int32_t W = 20, H = 36, BIG_W = 3 * W, BIG_H = 3 * H;
  struct Case {
    const char* name;
    bool grey;
    int32_t lit_edge;  // 0: none of the border lit, 1: left column, 2: right, 3: top row, 4: bottom
    double angle;
    int32_t left, top, x1, y1;  // the target rectangle drawn
  };
  const Case cases[] = {
      {"grey, lit bottom row, fractional angle", true, 4, 0.41, 0, 0, SIDE, SIDE},
      {"grey, lit top row, upright", true, 3, 0.0, 0, 0, SIDE, SIDE},
      {"grey, lit right column, quarter turn", true, 2, M_PI / 2, 0, 0, SIDE, SIDE},
      {"grey, lit left column, half turn", true, 1, M_PI, 0, 0, SIDE, SIDE},
      {"grey, blank border, three quarters, cut top and left", true, 0, 3 * M_PI / 2, 31, 29, SIDE, SIDE},
      {"grey, lit bottom row, cut right and bottom", true, 4, 2.2, 0, 0, 33, 36},
      {"colour, lit bottom row, fractional angle", false, 4, 5.3, 0, 0, SIDE, SIDE},
      {"colour, lit right column, cut top", false, 2, 0.8, 0, 30, SIDE, SIDE},
  };
  static uint32_t big[BIG_W * BIG_H], lone[W * H], fast[SIDE * SIDE], plain[SIDE * SIDE];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The part sits in the middle of the bright picture.
    std::fill(std::begin(big), std::end(big), 0xFFFFFFFFu);
    uint32_t* part = big + H * BIG_W + W;
    for (int32_t y = 0; y < H; ++y) {
      for (int32_t x = 0; x < W; ++x) {
        const double dx = (x + 0.5) / W - 0.5, dy = (y + 0.5) / H - 0.5;
        bool lit = dx * dx * 6 + dy * dy * 3 < 0.5;  // a soft lens well inside the border
        lit = lit || (c.lit_edge == 1 && x == 0 && y > 8) || (c.lit_edge == 2 && x == W - 1 && y < 20) ||
              (c.lit_edge == 3 && y == 0 && x > 3) || (c.lit_edge == 4 && y == H - 1 && x < 15);
        const uint32_t level = static_cast<uint32_t>(60 + (x * 11 + y * 7) % 190);
        const uint32_t colour = c.grey ? level * 0x010101u : (level << 16 | (250 - level) << 8 | level / 3);
        part[y * BIG_W + x] = 0xFF000000u | (lit ? colour : 0u);
        lone[y * W + x] = part[y * BIG_W + x];
      }
    }
    // Turned by the angle about the part's centre, which lands on the target's centre.
    const double cs = std::cos(c.angle), sn = std::sin(c.angle), cx = SIDE / 2.0 + 0.3, cy = SIDE / 2.0 - 0.2;
    const double inv[6] = {cs, sn, W / 2.0 - cs * cx - sn * cy, -sn, cs, H / 2.0 + sn * cx - cs * cy};
    canvas_set_blend(BLEND_ADD, 255);
    const BlendSetup setup = blend_setup_current();
    canvas_rest();
    const auto start = [](int32_t i) { return 0xFF000000u | static_cast<uint32_t>(i % 97) * 0x010203u; };
    for (int32_t i = 0; i < SIDE * SIDE; ++i) plain[i] = start(i);
    const Surface fast_target = {fast, SIDE, SIDE, SIDE, 0}, plain_target = {plain, SIDE, SIDE, SIDE, 0};
    draw_turned_mapping({lone, W, W, H, 0xFF000000u, true, false, 0}, inv, c.left, c.top, c.x1, c.y1, plain_target,
                        setup);
    // The part's stamp is one no image reaches, a new one for each case's pixels. The first
    // draw searches the part itself; the second reads what was kept of it (for grey parts,
    // the one-byte copy).
    const uint64_t stamp = UINT64_MAX - static_cast<uint64_t>(&c - cases);
    int32_t changed = 0, wrong = 0;
    for (const char* draw : {"first draw", "kept"}) {
      for (int32_t i = 0; i < SIDE * SIDE; ++i) fast[i] = start(i);
      draw_turned_mapping({part, BIG_W, W, H, 0xFF000000u, true, true, stamp}, inv, c.left, c.top, c.x1, c.y1,
                          fast_target, setup);
      for (int32_t i = 0; i < SIDE * SIDE; ++i) {
        changed += plain[i] != start(i);
        if (fast[i] != plain[i] && wrong++ == 0) {
          ADD_FAILURE() << draw << ", first at (" << i % SIDE << ", " << i / SIDE << "): " << std::hex << fast[i]
                        << ", want " << plain[i];
        }
      }
    }
    EXPECT_GT(changed, 100);  // the part shows
    EXPECT_EQ(wrong, 0);
  }
}

// What was kept of an image's pixels between draws is never used once they are written
// again, through the image's surface or by drawing on it.
TEST_F(CanvasTurned, AnImageWrittenAgainIsLookedThroughAgain) {
  // A new black target with the image added onto it, turned.
  auto turned_onto_black = [](int32_t source) {
    const int32_t t = make_filled_image(SIDE, SIDE, 0, 0xFF000000u);
    canvas_set_target(t);
    canvas_set_blend(BLEND_ADD, 255);
    canvas_set_filter(FILTER_BILINEAR);
    draw_image_rotated(30, 34, 1.0, 0.37, source, 0, 0);
    canvas_rest();
    return t;
  };
  auto differing_pixels = [](int32_t a, int32_t b) {
    int32_t n = 0;
    for (int32_t y = 0; y < SIDE; ++y) {
      for (int32_t x = 0; x < SIDE; ++x) n += pixel_at(a, x, y) != pixel_at(b, x, y);
    }
    return n;
  };
  const int32_t img = make_shape(GREY_LENS, 22, 60);
  for (int32_t k = 0; k < 3; ++k) image_release(turned_onto_black(img));  // kept from the second draw on

  // Written through its surface: now a coloured picture with holes, drawn as a fresh image is.
  const int32_t fresh = make_shape(HOLES, 22, 60);
  std::copy_n(image_surface(fresh).pixels, 22 * 60, image_surface(img).pixels);
  const int32_t written = turned_onto_black(img), of_fresh = turned_onto_black(fresh);
  EXPECT_EQ(differing_pixels(written, of_fresh), 0);
  EXPECT_GT(differing_pixels(written, make_filled_image(SIDE, SIDE, 0, 0xFF000000u)), 100);

  // Drawn on: cleared to black, it adds nothing.
  for (int32_t k = 0; k < 2; ++k) image_release(turned_onto_black(img));
  canvas_set_target(img);
  canvas_clear();
  canvas_rest();
  EXPECT_EQ(differing_pixels(turned_onto_black(img), make_filled_image(SIDE, SIDE, 0, 0xFF000000u)), 0);
}

// Under the alpha blend only clear pixels are left out: a black but half-covering border
// still darkens what lies beneath it.
TEST_F(CanvasTurned, DarkTranslucentPixelsStillCover) {
  const int32_t target = make_filled_image(SIDE, SIDE, 0, 0xFFFFFFFFu);
  const int32_t img = image_create(20, 20, 1);
  uint32_t* pixels = image_surface(img).pixels;
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 20; ++x) {
      const bool core = x >= 6 && x < 14 && y >= 6 && y < 14;
      pixels[y * 20 + x] = core ? 0xFFFF0000u : 0x80000000u;  // red core in half-covering black
    }
  }
  canvas_set_target(target);
  canvas_set_blend(BLEND_ALPHA, 255);
  canvas_set_filter(FILTER_BILINEAR);
  draw_image_rotated(32, 32, 1.0, 0.3, img, 1, 0);
  canvas_rest();
  // White under half-covering black: [255 · 127 / 255] on every channel.
  EXPECT_EQ(pixel_at(target, 32 + 8, 32), 0xFF7F7F7Fu);
  EXPECT_EQ(pixel_at(target, 32, 32), 0xFFFF0000u);
  EXPECT_EQ(pixel_at(target, 2, 2), 0xFFFFFFFFu);
}

}  // namespace
