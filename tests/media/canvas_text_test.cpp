// Text: letters stay inside the measured box, the fallback face, plain against edged letters,
// widths of half- and full-width characters, formatted strings, and CP932 conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/canvas.h"
#include "media/cp932.h"
#include "media/draw_shapes.h"
#include "media/fonts.h"
#include "media/images.h"
#include "support/canvas_helpers.h"

namespace {

// Opaque black, which these tests take as the value of a cleared back buffer.
constexpr uint32_t BLACK = 0xFF000000;

// Every font made through font() is recorded and released in TearDown, which runs even after an
// ASSERT ends a test early.
class CanvasText : public ::testing::Test {
 protected:
  void SetUp() override { reset_canvas_for_test(); }
  void TearDown() override {
    for (int32_t f : fonts) font_release(f);
    reset_canvas_for_test();
  }
  // Takes kind before thickness, unlike font_create, and defaults the thickness to 9.
  int32_t font(const char* face, int32_t size, int32_t kind, int32_t thickness = 9) {
    const int32_t f = font_create(face, size, thickness, kind);
    fonts.push_back(f);
    return f;
  }
  std::vector<int32_t> fonts;
};

struct Ink {
  // The box starts inverted, so the first inked pixel sets all four edges. With no ink, count
  // stays 0 and x1 stays below x0.
  int32_t count = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

// Where the back buffer differs from the background colour.
Ink ink_on_back_buffer(uint32_t background) {
  Ink ink;
  for (int32_t y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int32_t x = 0; x < SCREEN_WIDTH; ++x) {
      // Any exact difference counts as ink, faint smoothing included.
      if (pixel_at(IMAGE_BACK_BUFFER, x, y) == background) continue;
      ++ink.count;
      ink.x0 = std::min(ink.x0, x);
      ink.y0 = std::min(ink.y0, y);
      ink.x1 = std::max(ink.x1, x);
      ink.y1 = std::max(ink.y1, y);
    }
  }
  return ink;
}

TEST_F(CanvasText, LettersStayInsideTheMeasuredBox) {
  const std::vector<const char*> texts = {"画面を撮影しました", "2015年7月15日発兌", " 59.9 FPS",
                                          "ﾃﾄﾘﾐﾉ/分", "ＲＥＮ　Ｔスピン"};
  // Two kinds, two sizes and five texts make twenty draws, each on a cleared screen at (50, 60).
  for (int32_t kind : {FONT_PLAIN, FONT_EDGED}) {
    for (int32_t size : {12, 18}) {
      const int32_t f = font("ＭＳ ゴシック", size, kind);
      ASSERT_NE(f, FONT_INVALID);
      for (const char* text : texts) {
        canvas_clear();
        draw_string(50, 60, text, make_colour(255, 255, 255), f);
        const Ink ink = ink_on_back_buffer(BLACK);
        const int32_t w = string_width(text, f), h = font_line_height(f);
        SCOPED_TRACE(std::string(text) + " size " + std::to_string(size) + " kind " + std::to_string(kind));
        EXPECT_GT(ink.count, 10);
        // Ink must lie within [50, 50 + w) across and [60, 60 + h) down. Below, the rightmost ink
        // must also come within size pixels of the right end: for size 12 and width 100, past x =
        // 138.
        EXPECT_GE(ink.x0, 50);
        EXPECT_GE(ink.y0, 60);
        EXPECT_LT(ink.x1, 50 + w);
        EXPECT_LT(ink.y1, 60 + h);
        // The box is not far too big either: the last letter reaches near its right end.
        EXPECT_GT(ink.x1, 50 + w - size);
      }
    }
  }
}

TEST_F(CanvasText, MissingFacesFallBackAndStillRender) {
  // The empty name, the unknown one and the first name must all report the fallback face.
  for (const char* face : {"ＭＳ ゴシック", "No Such Face Anywhere", ""}) {
    const int32_t f = font(face, 12, FONT_EDGED);
    ASSERT_NE(f, FONT_INVALID) << face;
    EXPECT_STREQ(font_family(f), FONT_FALLBACK_FACE) << face;
    canvas_clear();
    draw_string(488, 11, "画面を撮影しました", make_colour(255, 255, 255), f);
    EXPECT_GT(ink_on_back_buffer(BLACK).count, 50) << face;
  }
}

TEST_F(CanvasText, PlainLettersAreSolidAndEdgedOnesAreSmoothedWithABlackRim) {
  const uint32_t grey = 0xFF808080;
  struct KindCase {
    int32_t kind;
    bool expect_black, expect_between;
  };
  for (const KindCase& c : {KindCase{FONT_PLAIN, false, false}, KindCase{FONT_EDGED, true, true}}) {
    const int32_t f = font("IPAGothic", 18, c.kind);
    // The full-screen box wipes the previous case's drawing. The plain case's expectation of no
    // in-between pixels needs it to read back as exactly 0xFF808080.
    draw_box(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0x808080, 1);
    draw_string(10, 10, "影SAMPLE", make_colour(255, 255, 255), f);
    bool black = false, between = false;
    int32_t white = 0;
    for (int32_t y = 0; y < 40; ++y) {
      for (int32_t x = 0; x < 200; ++x) {
        const uint32_t p = pixel_at(IMAGE_BACK_BUFFER, x, y);
        black |= p == BLACK;
        white += p == 0xFFFFFFFF;
        // Any pixel that is not black, grey or white is a smoothed one.
        between |= p != BLACK && p != grey && p != 0xFFFFFFFF;
      }
    }
    EXPECT_GT(white, 30) << c.kind;
    EXPECT_EQ(black, c.expect_black) << c.kind;
    EXPECT_EQ(between, c.expect_between) << c.kind;
  }
}

TEST_F(CanvasText, WidthsOfHalfAndFullWidthCharacters) {
  for (int32_t kind : {FONT_PLAIN, FONT_EDGED}) {
    const int32_t f = font("IPAGothic", 12, kind, 0);
    // The edged kind adds 2 to a string's width once, not per letter, so subtracting it once still
    // makes AAAA four times A.
    const int32_t edge = kind == FONT_EDGED ? 2 : 0;
    const int32_t a = string_width("A", f) - edge;
    EXPECT_GT(a, 3);
    EXPECT_EQ(string_width("AAAA", f) - edge, 4 * a);
    EXPECT_EQ(string_width("ｶ", f) - edge, a);        // half-width katakana
    EXPECT_EQ(string_width("画", f) - edge, 2 * a);    // full-width
    EXPECT_EQ(string_width("Ｇ", f) - edge, 2 * a);    // full-width Latin
    // The empty string measures 0 even when edged, with no rim added.
    EXPECT_EQ(string_width("", f), 0);
    EXPECT_EQ(string_width("A\xFF" "A", f), string_width("AA", f));  // invalid byte skipped
  }
}

TEST_F(CanvasText, FormattedStringsDrawLikeTheirText) {
  const int32_t f = font("IPAGothic", 12, FONT_EDGED);
  // Nothing is cleared first; SetUp's reset gives both draws the same empty screen. With %4.1f,
  // 59.94 prints as 59.9, exactly four characters, so no padding appears.
  draw_string_f(10, 453, make_colour(255, 255, 0), f, "%4.1f FPS", 59.94);
  std::vector<uint32_t> formatted(canvas_back_buffer(), canvas_back_buffer() + SCREEN_WIDTH * SCREEN_HEIGHT);
  canvas_clear();
  draw_string(10, 453, "59.9 FPS", make_colour(255, 255, 0), f);
  std::vector<uint32_t> plain(canvas_back_buffer(), canvas_back_buffer() + SCREEN_WIDTH * SCREEN_HEIGHT);
  // Compares the whole screen, not just ink counts.
  EXPECT_TRUE(formatted == plain);
  EXPECT_GT(ink_on_back_buffer(BLACK).count, 20);
}

TEST_F(CanvasText, InvalidFontsDrawNothing) {
  const int32_t f = font("IPAGothic", 12, FONT_PLAIN);
  // Releasing twice, and releasing FONT_INVALID, must do no harm. TearDown also releases f once
  // more, since font() recorded it.
  font_release(f);
  font_release(f);
  font_release(FONT_INVALID);
  // f is now stale and 77 and -5 were never made; none of them may draw or measure.
  for (int32_t bad : {f, FONT_INVALID, 77, -5}) {
    draw_string(0, 0, "ABC", make_colour(255, 255, 255), bad);
    draw_string_f(0, 0, make_colour(255, 255, 255), bad, "%d", 5);
    EXPECT_EQ(string_width("ABC", bad), 0);
    EXPECT_EQ(font_line_height(bad), 0);
  }
  draw_string(0, 0, nullptr, make_colour(255, 255, 255), font("IPAGothic", 12, FONT_PLAIN));
  // Nothing cleared the screen during the test, so zero ink means every draw above, the null text
  // included, left it untouched.
  EXPECT_EQ(ink_on_back_buffer(BLACK).count, 0);
}

TEST(Cp932, ConvertsGameTextToUtf8) {
  struct Case {
    const char* name;
    std::string in;
    int32_t out_size;
    std::string expected;
  };
  // In the cut case, a five-byte buffer holds four bytes of text and the zero. The second
  // three-byte character does not fit, so conversion stops after the first whole one.
  const std::vector<Case> cases = {
      {"ascii", "READY... GO", 64, "READY... GO"},
      {"kanji and kana", "\x89\xe6\x96\xca\x82\xf0\x8e\x42\x89\x65\x82\xb5\x82\xdc\x82\xb5\x82\xbd", 64,
       "画面を撮影しました"},
      {"half-width katakana", "\xb6\xc0", 64, "ｶﾀ"},
      {"code page 932 extensions", "\x87\x40\x81\x60", 64, "①～"},
      {"undefined byte", "A\xa0" "B", 64, "A?B"},
      {"lead byte at the end", "AB\x81", 64, "AB?"},
      {"cut at a whole character", "\x89\xe6\x96\xca", 5, "画"},
      {"room for the zero only", "AB", 1, ""},
      {"empty", "", 8, ""},
  };
  for (const Case& c : cases) {
    // Filled with 'x' so that a missing terminator would show in the comparison.
    std::vector<char> out(static_cast<size_t>(c.out_size), 'x');
    const int32_t n = cp932_to_utf8(c.in.c_str(), out.data(), c.out_size);
    EXPECT_EQ(std::string(out.data()), c.expected) << c.name;
    // The return counts the bytes written before the terminating zero.
    EXPECT_EQ(n, static_cast<int32_t>(c.expected.size())) << c.name;
  }
  // A zero-size buffer, with no room even for the terminator, returns -1.
  char none[1];
  EXPECT_EQ(cp932_to_utf8("A", none, 0), -1);
}

}  // namespace
