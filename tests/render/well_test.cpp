// The well's layout rules: where a cell lands when the well is pressed, turned over or
// shaken; the surface line, hidden columns, clones, ghosts above the well, special blocks
// and lift rows; the block colours under the BLOCK setting and the colour overrides.
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "media/draw_images.h"
#include "media/draw_shapes.h"
#include "render/well.h"
#include "render_fixture.h"

namespace {

struct RectCase {
  const char* name;
  int32_t press_v, press_h, reverse, quake_x, quake_y;
  int32_t row, column, size;
  CellRect want;
};

const RectCase RECT_CASES[] = {
    {"top left", 0, 0, 0, 0, 0, 31, 10, 1, {240, 96, 256, 112}},
    {"bottom right", 0, 0, 0, 0, 0, 50, 19, 1, {384, 400, 400, 416}},
    {"pressed down: first row", 1, 0, 0, 0, 0, 31, 10, 1, {240, 176, 256, 184}},
    {"pressed down: last row", 1, 0, 0, 0, 0, 50, 10, 1, {240, 328, 256, 336}},
    {"pressed down: hidden row above truncates toward zero", 1, 0, 0, 0, 0, 30, 10, 1, {240, 168, 256, 176}},
    {"pressed sideways: first column", 0, 1, 0, 0, 0, 31, 10, 1, {280, 96, 288, 112}},
    {"pressed sideways: last column", 0, 1, 0, 0, 0, 31, 19, 1, {352, 96, 360, 112}},
    {"pressed both ways", 1, 1, 0, 0, 0, 50, 19, 1, {352, 328, 360, 336}},
    {"upside down: bottom row at the top", 0, 0, 1, 0, 0, 50, 10, 1, {240, 96, 256, 112}},
    {"upside down: top row at the bottom", 0, 0, 1, 0, 0, 31, 10, 1, {240, 400, 256, 416}},
    {"upside down and pressed", 1, 0, 1, 0, 0, 50, 10, 1, {240, 176, 256, 184}},
    {"shaken", 0, 0, 0, 3, -2, 31, 10, 1, {243, 94, 259, 110}},
    {"big cell", 0, 0, 0, 0, 0, 31, 10, 2, {240, 96, 272, 128}},
    {"big cell upside down", 0, 0, 1, 0, 0, 49, 10, 2, {240, 96, 272, 128}},
};

class WellTest : public RenderTest {
 protected:
  // A block of the t colour (code 1) at a grid cell.
  static void put(int32_t row, int32_t column, int32_t code = 1) { play_state.field_cells[row][column] = code; }
};

TEST_F(WellTest, CellRectangleUnderPressReverseAndQuake) {
  for (const RectCase& c : RECT_CASES) {
    SCOPED_TRACE(c.name);
    level().press[0] = c.press_v;
    level().press[1] = c.press_h;
    level().reverse[1] = c.reverse;
    play_state.quake_x = c.quake_x;
    play_state.quake_y = c.quake_y;
    turn_on(GIMMICK_PRESS);
    turn_on(GIMMICK_REVERSE);
    const CellRect r = well_cell_rect(c.row, c.column, c.size);
    EXPECT_EQ(r.x1, c.want.x1);
    EXPECT_EQ(r.y1, c.want.y1);
    EXPECT_EQ(r.x2, c.want.x2);
    EXPECT_EQ(r.y2, c.want.y2);
  }
}

TEST_F(WellTest, ViewFlagsNeedTheGimmickInForce) {
  level().press[0] = 1;
  level().reverse[1] = 1;
  level().monochrome[6] = 1;
  level().clone[0] = 2;
  compute_view_flags();
  EXPECT_EQ(render.view.press_vertical, 0);
  EXPECT_EQ(render.view.reverse_view[1], 0);
  EXPECT_EQ(render.view.monochrome_view[6], 0);
  EXPECT_EQ(render.view.clone_extent[0], 0);
  EXPECT_EQ(render.view.cell_scale, 1);
  for (int32_t k : {GIMMICK_PRESS, GIMMICK_REVERSE, GIMMICK_MONOCHROME, GIMMICK_CLONE, GIMMICK_BIG}) turn_on(k);
  EXPECT_EQ(render.view.press_vertical, 1);
  EXPECT_EQ(render.view.reverse_view[1], 1);
  EXPECT_EQ(render.view.monochrome_view[6], 1);
  EXPECT_EQ(render.view.clone_extent[0], 2);
  EXPECT_EQ(render.view.cell_scale, 2);
}

TEST_F(WellTest, SurfaceLineFollowsTheWellUpsideDown) {
  level().surface_color[0] = 255;
  level().surface_color[2] = 255;
  for (int32_t& t : level().surface_thickness) t = 1;
  const uint32_t magenta = 0xFFFF00FFu;
  put(50, 10);  // a block in the bottom row, first column
  compute_view_flags();
  draw_surface_line();
  // Upright: along the bottom edge of the empty cell above it, and up the side of its right
  // neighbour.
  EXPECT_EQ(count_colour(magenta, 240, 399, 256, 400), 16);
  EXPECT_EQ(count_colour(magenta, 256, 400, 257, 416), 16);
  EXPECT_EQ(count_colour(magenta, 0, 0, 640, 480), 32);

  canvas_clear();
  level().reverse[1] = 1;
  turn_on(GIMMICK_REVERSE);
  draw_surface_line();
  // Turned over, the block is at the top and the line runs just under it.
  EXPECT_EQ(count_colour(magenta, 240, 112, 256, 113), 16);
  EXPECT_EQ(count_colour(magenta, 256, 96, 257, 112), 16);
  EXPECT_EQ(count_colour(magenta, 0, 0, 640, 480), 32);
}

TEST_F(WellTest, SurfaceLineIgnoresHiddenBlocksTheRowAboveAndWalls) {
  level().surface_color[1] = 255;
  for (int32_t& t : level().surface_thickness) t = 1;
  put(30, 12);  // above the well
  put(45, 14);
  play_state.cell_hidden[45 - VISIBLE_TOP][14 - PLAY_LEFT] = 1;
  compute_view_flags();
  draw_surface_line();
  EXPECT_EQ(count_colour(0xFF00FF00u, 0, 0, 640, 480), 0);
}

TEST_F(WellTest, HiddenColumnsShowNoBlocksOrLinesButThePieceStillShows) {
  level().alternate_hide[0] = 1;
  level().alternate_hide[1] = 3;
  level().surface_color[1] = 255;
  for (int32_t& t : level().surface_thickness) t = 1;
  for (int32_t column = 10; column <= 14; ++column) put(50, column);
  turn_on(GIMMICK_ALTERNATEHIDE);
  ASSERT_EQ(render.view.hidden_columns_left, 3);
  draw_field_blocks();
  draw_surface_line();
  const uint32_t block = stand_in_colour('b', 0);
  EXPECT_EQ(count_colour(block, 240, 400, 288, 416), 0);       // columns 10..12
  EXPECT_EQ(count_colour(block, 288, 400, 320, 416), 32 * 16);  // columns 13 and 14
  EXPECT_EQ(count_colour(0xFF00FF00u, 240, 96, 288, 416), 0);
  EXPECT_GT(count_colour(0xFF00FF00u, 288, 96, 400, 416), 0);

  place_piece(TYPE_T, 0, 10, 31);  // its lower row covers columns 10..12 of row 32
  draw_active_piece();
  EXPECT_EQ(at(241, 113), block);
}

TEST_F(WellTest, CloneTransparency) {
  struct Case {
    int32_t value, even, odd;
  };
  for (const Case& c : {Case{100, 255, 100}, Case{300, 255, 255}, Case{0, 255, 0}, Case{-100, 155, 0},
                        Case{-300, 0, 0}}) {
    level().clone[4] = c.value;
    const CloneAlpha a = clone_alpha();
    EXPECT_EQ(a.even, c.even) << c.value;
    EXPECT_EQ(a.odd, c.odd) << c.value;
  }
}

TEST_F(WellTest, ClonesAreDrawnAtTheirAlphaOnEvenFramesOnly) {
  level().clone[0] = 1;  // one copy to the left
  level().clone[4] = -100;
  turn_on(GIMMICK_CLONE);
  place_piece(TYPE_O, 0, 14, 40);  // the o fills box columns 1..2 of rows 0..1
  const uint32_t block = stand_in_colour('b', 6);
  // The expected copy colour: the block drawn at alpha 155 over the black well.
  canvas_set_blend(BLEND_ALPHA, 155);
  draw_image(0, 0, assets.img_block[6], 1);
  canvas_set_blend(BLEND_NONE, 255);
  const uint32_t faded = at(0, 0);
  canvas_clear();

  play_state.t_time = 1;
  draw_active_piece();
  EXPECT_EQ(at(240 + 5 * 16, 96 + 9 * 16), block);  // the piece itself, column 15
  EXPECT_EQ(at(240 + 4 * 16, 96 + 9 * 16), 0xFF000000u);  // the copy's column 14, odd frame
  canvas_clear();
  play_state.t_time = 2;
  draw_active_piece();
  EXPECT_EQ(at(240 + 5 * 16, 96 + 9 * 16), block);
  EXPECT_EQ(at(240 + 4 * 16, 96 + 9 * 16), faded);
  EXPECT_TRUE(canvas_at_rest());
}

TEST_F(WellTest, HugeCloneCountsDrawQuicklyAndFillTheWell) {
  for (int32_t k = 0; k < 4; ++k) level().clone[k] = 2000000000;
  level().clone[4] = 255;
  turn_on(GIMMICK_CLONE);
  place_piece(TYPE_O, 0, 14, 40);
  draw_active_piece();
  EXPECT_EQ(count_colour(stand_in_colour('b', 6), 240, 96, 400, 416), 160 * 320);
}

TEST_F(WellTest, NothingAboveTheTopVisibleRowIsDrawnEvenWhenPressed) {
  level().press[0] = 1;
  turn_on(GIMMICK_PRESS);
  place_piece(TYPE_T, 0, 10, 30);  // box row 0 in hidden row 30, row 1 in row 31
  draw_active_piece();
  draw_ghost(0);
  // Row 30 would land at y 168..176 in the pressed well; row 31 is at 176..184.
  EXPECT_EQ(count_colour(0xFF000000u, 240, 168, 400, 176), 160 * 8);
  EXPECT_EQ(at(242, 178), stand_in_colour('b', 8));  // the ghost drawn over the piece
}

TEST_F(WellTest, GhostUsesGhostCellsDRowsBelowUnderItsBrightness) {
  place_piece(TYPE_I, 0, 10, 31);  // the i lies in box row 1: grid row 32
  compute_view_flags();
  draw_ghost(5);
  EXPECT_EQ(at(241, 96 + 6 * 16 + 1), stand_in_colour('b', 8 + 5));
  EXPECT_EQ(at(241, 96 + 1 * 16 + 1), 0xFF000000u);
  EXPECT_TRUE(canvas_at_rest());
}

TEST_F(WellTest, SpecialBlocksShowTheirOverlayEvenWhenTheirColourIsHidden) {
  level().hide_field[0] = 1;  // hides colour 0, the colour of cascade block 9
  put(50, 10, 9);
  put(50, 11, 17);
  compute_view_flags();
  draw_field_blocks();
  EXPECT_EQ(at(241, 401), stand_in_colour('c', 0));
  EXPECT_EQ(at(257, 401), stand_in_colour('c', 1));
  EXPECT_EQ(render.field_ring_frames, 1);
  draw_field_blocks();
  EXPECT_EQ(render.field_ring_frames, 2);
  put(50, 10, 0);
  put(50, 11, 1);
  draw_field_blocks();
  EXPECT_EQ(render.field_ring_frames, 0);
}

TEST_F(WellTest, LiftRowsSpanTheWholeRowTurnedOverWithTheWell) {
  for (int32_t column = PLAY_LEFT; column <= PLAY_RIGHT; ++column) put(50, column, WALL);
  compute_view_flags();
  draw_field_blocks();
  EXPECT_EQ(count_colour(stand_in_colour('l', 0), 240, 400, 400, 416), 160 * 16);
  canvas_clear();
  level().reverse[1] = 1;
  turn_on(GIMMICK_REVERSE);
  draw_field_blocks();
  EXPECT_EQ(count_colour(stand_in_colour('l', 1), 240, 96, 400, 112), 160 * 16);
}

TEST_F(WellTest, BlockColoursUnderTheBlockSettingAndOverrides) {
  EXPECT_EQ(block_cell(0), 0);
  EXPECT_EQ(block_cell(5), 5);
  set_setting_value(SETTING_BLOCK_STYLE, 1);
  const int32_t world[8] = {4, 1, 2, 5, 3, 0, 6, 7};
  for (int32_t c = 0; c < 8; ++c) EXPECT_EQ(block_cell(c), world[c]) << c;

  for (int32_t k = 0; k < RANDOM_COLOUR_ENTRIES; ++k) play_state.random_colour_map[k] = k + 1;
  level().random_color[0] = 1;
  level().random_color[6] = 1;
  level().monochrome[1] = 1;
  level().monochrome[0] = 1;  // monochrome wins over random colour
  turn_on(GIMMICK_RANDOMCOLOR);
  turn_on(GIMMICK_MONOCHROME);
  EXPECT_EQ(slot_colour(SLOT_ACTIVE, 3), 7);
  EXPECT_EQ(slot_colour(SLOT_HOLD, 3), 7);
  EXPECT_EQ(slot_colour(SLOT_NEXT_1, 3), 3);
  EXPECT_EQ(slot_colour(SLOT_FIELD, 3), (3 + 7) % 8);  // the field shifts by entry 6
  level().monochrome[0] = 0;
  compute_view_flags();
  EXPECT_EQ(slot_colour(SLOT_ACTIVE, 3), 1);  // the piece takes entry 0
}

TEST_F(WellTest, CurtainsDarkenByTheDarknessSetting) {
  assets.img_field_curtain = make_filled_image(160, 320, 0, 0xFF000000u);
  canvas_set_blend(BLEND_NONE, 255);
  draw_box(240, 96, 400, 416, make_colour(200, 200, 200), 1);
  set_setting_value(SETTING_DARKNESS, 50);
  draw_curtains();
  const uint32_t half = at(300, 200);
  EXPECT_LT(half & 0xFF, 120u);
  EXPECT_GT(half & 0xFF, 80u);
  EXPECT_TRUE(canvas_at_rest());
}

TEST_F(WellTest, DarknessBeyondItsRangeDarkensAsTheNearerEnd) {
  // A system save may hold any value; these darken as 0 and 100 do.
  assets.img_field_curtain = make_filled_image(160, 320, 0, 0xFF000000u);
  const struct {
    int32_t darkness;
    uint32_t blue;
  } cases[] = {{-5, 200}, {INT32_MIN, 200}, {0, 200}, {100, 0}, {101, 0}, {637534348, 0}, {INT32_MAX, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.darkness);
    canvas_set_blend(BLEND_NONE, 255);
    draw_box(240, 96, 400, 416, make_colour(200, 200, 200), 1);
    set_setting_value(SETTING_DARKNESS, c.darkness);
    draw_curtains();
    EXPECT_EQ(at(300, 200) & 0xFF, c.blue);
  }
}

}  // namespace
