// The hold and next previews: cell sizes by the rows a piece spans, nearest drawing at 16
// pixels and filtered drawing below, upside-down previews, shutters and hide switches.
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "media/images.h"
#include "render/previews.h"
#include "render_fixture.h"

namespace {

class PreviewTest : public RenderTest {
 protected:
  // Rotation 0 of a type as four rows of text ('#' a block, '2' the special cell).
  static void shape(int32_t type, std::initializer_list<const char*> rows) {
    int32_t r = 0;
    for (const char* row : rows) {
      for (int32_t c = 0; c < 4; ++c) {
        const char ch = row[c];
        course.course_header.shape_cells[0][type][0][r][c] = ch == '#' ? 1 : (ch == '2' ? 2 : 0);
      }
      ++r;
    }
  }
  // Block cell k as stripes: blue on even columns, red on odd ones, so that a filtered draw
  // at any other size shows mixed pixels.
  static void striped_block(int32_t k) {
    assets.img_block[k] = make_filled_image(16, 16, 1, 0xFF0000FFu);
    uint32_t* pixels = image_surface(assets.img_block[k]).pixels;
    for (int32_t y = 0; y < 16; ++y) {
      for (int32_t x = 1; x < 16; x += 2) pixels[y * 16 + x] = 0xFFFF0000u;
    }
  }
  static bool mixed(uint32_t p) { return p != 0xFF0000FFu && p != 0xFFFF0000u && p != 0xFF000000u; }
};

TEST_F(PreviewTest, CellSizeByRowsSpanned) {
  struct Case {
    std::initializer_list<const char*> rows;
    int32_t top, bottom, large, small;
  };
  const Case cases[] = {
      {{"....", "####", "....", "...."}, 1, 1, 16, 12},
      {{".#..", "###.", "....", "...."}, 0, 1, 16, 12},
      {{"#...", "#...", "##..", "...."}, 0, 2, 12, 12},
      {{"....", ".#..", ".#..", ".##."}, 1, 3, 12, 12},
      {{"#...", "#...", "#...", "#..."}, 0, 3, 9, 9},
  };
  for (const Case& c : cases) {
    shape(TYPE_L, c.rows);
    const PreviewLayout large = preview_layout(TYPE_L, true);
    const PreviewLayout small = preview_layout(TYPE_L, false);
    EXPECT_EQ(large.top, c.top);
    EXPECT_EQ(large.bottom, c.bottom);
    EXPECT_EQ(large.cell, c.large);
    EXPECT_EQ(small.cell, c.small);
  }
}

TEST_F(PreviewTest, SixteenPixelCellsAreDrawnUnfilteredSmallerOnesFiltered) {
  striped_block(TYPE_I);
  shape(TYPE_I, {"....", "####", "....", "...."});
  for (int32_t& n : play_state.next_queue) n = TYPE_I;
  draw_hold_and_next();
  // Next 1: four 16-pixel cells from (288, 48), an exact copy of the cell picture.
  for (int32_t j = 0; j < 4; ++j) {
    EXPECT_EQ(at(288 + 16 * j + 6, 55), 0xFF0000FFu);
    EXPECT_EQ(at(288 + 16 * j + 7, 55), 0xFFFF0000u);
  }
  EXPECT_EQ(at(288, 64), 0xFF000000u);  // one row only
  // Next 2 at x 362 and next 3 at x 420: 12-pixel cells, filtered, so the seam is mixed.
  for (const int32_t base : {362, 420}) {
    bool any_mixed = false;
    for (int32_t x = base; x < base + 12; ++x) any_mixed = any_mixed || mixed(at(x, 53));
    EXPECT_TRUE(any_mixed) << base;
    EXPECT_NE(at(base + 12 * 3 + 1, 53), 0xFF000000u);  // the fourth cell
    EXPECT_EQ(at(base + 12 * 4 + 1, 53), 0xFF000000u);
    EXPECT_EQ(at(base + 1, 48 + 12), 0xFF000000u);
  }
  EXPECT_TRUE(canvas_at_rest());
}

TEST_F(PreviewTest, FourRowPieceUsesNinePixelCellsAndTurnsOver) {
  striped_block(TYPE_L);
  shape(TYPE_L, {"#...", "#...", "#...", "##.."});
  play_state.hold_piece = TYPE_L;
  draw_hold_and_next();
  // Hold at x 202: four rows of 9 pixels; the foot of the l is in the last row.
  EXPECT_NE(at(202 + 9 + 4, 48 + 27 + 4), 0xFF000000u);
  EXPECT_EQ(at(202 + 9 + 4, 48 + 4), 0xFF000000u);
  EXPECT_EQ(at(202 + 4, 48 + 36 + 1), 0xFF000000u);

  canvas_clear();
  level().reverse[2] = 1;
  turn_on(GIMMICK_REVERSE);
  draw_hold_and_next();
  EXPECT_NE(at(202 + 9 + 4, 48 + 4), 0xFF000000u);  // the foot is now on top
  EXPECT_EQ(at(202 + 9 + 4, 48 + 27 + 4), 0xFF000000u);
}

TEST_F(PreviewTest, ShuttersAndHideSwitchesLeaveAPreviewOut) {
  const uint32_t o = stand_in_colour('b', 6);
  struct Case {
    const char* name;
    int32_t shutter, hide_hold, hide_next;  // shutter value index, or -1
    int32_t gone_x;                          // the preview that must be missing
  };
  const Case cases[] = {{"shutter on hold", 0, 0, -1, 202}, {"shutter on next 1", 1, 0, -1, 288},
                        {"shutter on next 3", 3, 0, -1, 420}, {"#HIDEHOLD", -1, 1, -1, 202},
                        {"#HIDENEXT on next 2", -1, 0, 1, 362}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // a fresh stage per case
    shape(TYPE_O, {".##.", ".##.", "....", "...."});
    for (int32_t& n : play_state.next_queue) n = TYPE_O;
    play_state.hold_piece = TYPE_O;
    if (c.shutter >= 0) {
      level().shutter[c.shutter] = 1;
      turn_on(GIMMICK_SHUTTER);
    }
    level().hide_hold = c.hide_hold;
    if (c.hide_next >= 0) level().hide_next[c.hide_next] = 1;
    draw_hold_and_next();
    for (const int32_t base : {202, 288, 362, 420}) {
      const int32_t z = (base == 202 || base == 288) ? 16 : 12;
      EXPECT_EQ(at(base + z + 2, 50) == o, base != c.gone_x) << base;
    }
  }
}

}  // namespace
