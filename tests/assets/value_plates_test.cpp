// The value plates against the rows they are laid over: wherever a screen puts a value plate
// (the configuration rows at their value widths, the course list, the career screen, the key
// screen, the start-level and grade screens), its arrows stay off the row's letters and
// nothing of the plate shows outside the menu frame.
#include <gtest/gtest.h>

#include <algorithm>  // count
#include <cstdint>
#include <string>

#include "media/canvas.h"
#include "media/fonts.h"
#include "media/png.h"
#include "support/canvas_helpers.h"

namespace {

constexpr int32_t CELL_W = 160, CELL_H = 32;
constexpr int32_t VALUE_CELLS[] = {2, 3, 4, 5};  // fixed, at the top, at the bottom, both ways
constexpr int32_t ARROW_CELLS[] = {3, 4, 5};     // those with a lit arrow
// The rows of a plate where a row's letters are written (the text sits 9 pixels below the
// plate's top, one small-font line high).
constexpr int32_t TEXT_TOP = 9, TEXT_BOTTOM = 23;
// The menu frame's window: the column of plates the frame leaves open.
constexpr int32_t WINDOW_LEFT = 240, WINDOW_RIGHT = 400;

struct Picture {
  PngPicture png{};
  explicit Picture(const std::string& path) { ok = png_decode_file(path.c_str(), 4096, &png) == 1; }
  ~Picture() { png_release(&png); }
  uint8_t alpha(int32_t x, int32_t y) const { return png.rgba[(y * png.width + x) * 4 + 3]; }
  bool ok = false;
};

// A text written on the row, by its left edge on the screen.
struct RowText {
  int32_t x;
  const char* text;
};

struct PlateUse {
  const char* where;
  int32_t plate_x;
  bool framed;
  RowText texts[2];
};

// The widest text each row carries where the plate lies.
const PlateUse USES[] = {
    {"BGM VOL", 258 - 9 * 3, true, {{256, "BGM VOL"}, {356, "100"}}},
    {"SE VOL", 258 - 9 * 3, true, {{256, "SE VOL"}, {356, "100"}}},
    {"VOICE VOL", 258 - 9 * 3, true, {{256, "VOICE VOL"}, {356, "100"}}},
    {"WINDOW", 258 - 9 * 5, true, {{256, "WINDOW"}, {383 - 9 * 5, "FLEX1"}}},
    {"BLOCK", 258 - 9 * 7, true, {{256, "BLOCK"}, {383 - 9 * 7, "CLASSIC"}}},
    {"SE SET", 258 - 9 * 1, true, {{256, "SE SET"}, {356, "  1"}}},
    {"DARKNESS", 258 - 9 * 3, true, {{256, "DARKNESS"}, {356, "100"}}},
    {"ANIMATION", 258 - 9 * 3, true, {{256, "ANIMATION"}, {383 - 9 * 3, "OFF"}}},
    {"CASCADE", 258 - 9 * 3, true, {{256, "CASCADE"}, {383 - 9 * 3, "OFF"}}},
    {"BOARD", 258 - 9 * 6, true, {{256, "BOARD"}, {383 - 9 * 6, "DETAIL"}}},
    {"SHOW ADD PT", 258 - 9 * 1, true, {{256, "SHOW ADD PT"}, {383 - 9 * 1, "M"}}},
    {"RULED LINE", 258 - 9 * 1, true, {{256, "RULED LINE"}, {383 - 9 * 1, "C"}}},
    {"GHOST", 258 - 9 * 4, true, {{256, "GHOST"}, {383 - 9 * 4, "BOTH"}}},
    {"KEY CONFIG", 258 - 9 * 3, true, {{256, "KEY CONFIG"}, {383 - 9 * 3, "PAD"}}},
    {"course list, a 14-letter title", 258, true, {{256, "NIGHT CROSSING"}, {0, ""}}},
    {"career", 258, true, {{256, "OTHER COURSE"}, {0, ""}}},
    {"start level, a 12-letter title", 240, true, {{256, "NIGHT RUNNER"}, {356, " 42"}}},
    {"start level, SPEED ROAD", 240, true, {{256, "SPEED ROAD"}, {356, " 42"}}},
    {"grade", 234, true, {{256, "GRADE TEST"}, {358, "二級"}}},
    {"key screen, left column", 112, false, {{130, "NUMPADEQUALS"}, {0, ""}}},
    {"key screen, right column", 432, false, {{450, "WEBFAVORITES"}, {0, ""}}},
};

class ValuePlates : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_canvas_for_test();
    font = font_create("ＭＳ ゴシック", 12, 9, FONT_EDGED);
    ASSERT_NE(font, FONT_INVALID);
    ASSERT_TRUE(select.ok && frame.ok);
    ASSERT_EQ(select.png.width, CELL_W);
    ASSERT_EQ(select.png.height, CELL_H * 8);
  }
  void TearDown() override { font_release(font); }

  // The screen columns where a text written at its x leaves a mark (letters and outline).
  void mark_letters(const RowText& t, bool* marked) const {
    canvas_clear();
    draw_string(t.x, 0, t.text, make_colour(255, 255, 255), font);
    const uint32_t* p = canvas_back_buffer();
    for (int32_t y = 0; y < font_line_height(font); ++y) {
      for (int32_t x = 0; x < SCREEN_WIDTH; ++x) marked[x] = marked[x] || p[y * SCREEN_WIDTH + x] != p[0];
    }
  }

  int32_t font = FONT_INVALID;
  Picture select{std::string(KELVANE_GAME_DIR) + "/dat/img/select.png"};
  Picture frame{std::string(KELVANE_GAME_DIR) + "/dat/img/frame.png"};
};

TEST_F(ValuePlates, ArrowsStayOffTheRowsLetters) {
  for (const PlateUse& use : USES) {
    bool letters[SCREEN_WIDTH] = {};
    for (const RowText& t : use.texts) mark_letters(t, letters);
    ASSERT_TRUE(std::count(letters, letters + SCREEN_WIDTH, true) > 0) << use.where;
    for (int32_t cell : ARROW_CELLS) {
      int32_t arrow_columns = 0;
      for (int32_t x = 0; x < CELL_W; ++x) {
        bool ink = false;
        for (int32_t y = TEXT_TOP; y < TEXT_BOTTOM; ++y) ink = ink || select.alpha(x, cell * CELL_H + y) >= 128;
        if (!ink) continue;
        ++arrow_columns;
        const int32_t screen_x = use.plate_x + x;
        EXPECT_FALSE(letters[screen_x]) << use.where << ": cell " << cell << " covers letters at x " << screen_x;
        if (use.framed) {
          EXPECT_TRUE(screen_x >= WINDOW_LEFT && screen_x < WINDOW_RIGHT)
              << use.where << ": cell " << cell << " has an arrow outside the menu at x " << screen_x;
        }
      }
      EXPECT_GT(arrow_columns, 3) << "cell " << cell << " shows no arrow";
    }
  }
}

// What the frame does not cover stays inside the menu's column of plates: a plate that
// shows beside the frame or through its gaps reads as a fault.
TEST_F(ValuePlates, NothingShowsOutsideTheMenuFrame) {
  for (const PlateUse& use : USES) {
    if (!use.framed) continue;
    for (int32_t cell : VALUE_CELLS) {
      int32_t outside = 0;
      for (int32_t y = 0; y < CELL_H; ++y) {
        for (int32_t x = 0; x < CELL_W; ++x) {
          // The frame's sides run down the whole menu alike: the first row stands for all.
          const int32_t screen_x = use.plate_x + x, screen_y = 112 + y;
          if (select.alpha(x, cell * CELL_H + y) < 8) continue;
          if (screen_x >= WINDOW_LEFT && screen_x < WINDOW_RIGHT) continue;
          outside += frame.alpha(screen_x, screen_y) < 230;
        }
      }
      EXPECT_EQ(outside, 0) << use.where << ": cell " << cell;
    }
  }
}

}  // namespace
