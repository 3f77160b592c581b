// The asset catalogue: every start-up image loads through it at the size and cell layout the
// drawing expects, missing files leave invalid handles that draw nothing, and the fonts and
// colours are made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_folder.h"
#include "assets/assets.h"
#include "assets/start_up_assets.h"
#include "media/draw_images.h"
#include "media/fonts.h"
#include "media/images.h"
#include "support/canvas_helpers.h"

namespace {

namespace fs = std::filesystem;

// A game folder holding a copy of the images the build generated.
struct GeneratedImages {
  GameFolder game;
  GeneratedImages() {
    fs::copy(std::string(KELVANE_GAME_DIR) + "/dat/img", "dat/img", fs::copy_options::recursive);
    reset_asset_catalogue();
  }
};

int32_t width_of(int32_t image) {
  int32_t w = 0, h = 0;
  image_size(image, &w, &h);
  return w;
}
int32_t height_of(int32_t image) {
  int32_t w = 0, h = 0;
  image_size(image, &w, &h);
  return h;
}

TEST(AssetCatalogue, EveryDividedImageHasItsCellLayout) {
  GeneratedImages images;
  load_images();
  // File, cells across x down, cell size: the layouts the drawing code is written against.
  struct Layout {
    const char* path;
    int32_t across, down, width, height;
    const int32_t* handles;
    int32_t count;
  };
  const Layout layouts[] = {
      {"dat/img/block.png", 8, 2, 16, 16, assets.img_block, 16},
      {"dat/img/select.png", 1, 8, 160, 32, assets.img_select, 8},
      {"dat/img/explode.png", 8, 10, 48, 48, assets.img_explode, 80},
      {"dat/img/shutter.png", 3, 1, 96, 64, assets.img_shutter, 3},
      {"dat/img/word.png", 1, 9, 135, 18, assets.img_word, 9},
      {"dat/img/point_color.png", 3, 1, 6, 320, assets.img_point_color, 3},
      {"dat/img/point_mask.png", 22, 1, 6, 320, assets.img_point_mask, 22},
      {"dat/img/ldtare_color.png", 1, 3, 176, 6, assets.img_ldtare_color, 3},
      {"dat/img/ldtare_mask.png", 1, 20, 176, 6, assets.img_ldtare_mask, 20},
      {"dat/img/flipflop.png", 4, 1, 40, 320, assets.img_flipflop, 4},
      {"dat/img/lift.png", 1, 2, 160, 16, assets.img_lift, 2},
      {"dat/img/cascade_color.png", 1, 2, 176, 38, assets.img_cascade_color, 2},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.path);
    const int32_t whole = image_load(l.path);
    EXPECT_EQ(width_of(whole), l.across * l.width);
    EXPECT_EQ(height_of(whole), l.down * l.height);
    image_release(whole);
    for (int32_t i = 0; i < l.count; ++i) {
      ASSERT_NE(l.handles[i], IMAGE_INVALID) << "cell " << i;
      EXPECT_EQ(width_of(l.handles[i]), l.width);
      EXPECT_EQ(height_of(l.handles[i]), l.height);
    }
  }
}

TEST(AssetCatalogue, EverySingleImageLoadsAndTheFixedSizesHold) {
  GeneratedImages images;
  load_images();
  for (int32_t handle : {assets.img_field_curtain, assets.img_next_curtain, assets.img_frame, assets.img_spchange,
                         assets.img_vpress, assets.img_hpress, assets.img_effect, assets.img_textcolor,
                         assets.img_cascade_arrow, assets.img_ruled_line[0], assets.img_ruled_line[1],
                         assets.img_ruled_line[2], assets.img_cascade_mask, assets.img_cascade_block,
                         assets.img_levelup_block, assets.img_effect_ring[0], assets.img_effect_ring[1]}) {
    EXPECT_NE(handle, IMAGE_INVALID);
  }
  // The frame covers the screen; the curtain and the ruled lines cover the well; the press
  // plates cover the bands the press leaves empty; the title card texture is one card.
  struct Size {
    int32_t handle, width, height;
  };
  const Size sizes[] = {{assets.img_frame, 640, 480},        {assets.img_field_curtain, 160, 320},
                        {assets.img_ruled_line[0], 160, 320}, {assets.img_ruled_line[1], 160, 320},
                        {assets.img_ruled_line[2], 160, 320}, {assets.img_vpress, 160, 80},
                        {assets.img_hpress, 40, 320},         {assets.img_textcolor, 160, 32}};
  for (const Size& s : sizes) {
    EXPECT_EQ(width_of(s.handle), s.width);
    EXPECT_EQ(height_of(s.handle), s.height);
  }
}

TEST(AssetCatalogue, MissingOrMisshapenFilesLeaveInvalidHandlesThatDrawNothing) {
  GameFolder game;
  reset_asset_catalogue();
  // A block sheet of the wrong size cannot be cut into its 16 cells.
  const int32_t wrong = image_create(100, 100, 1);
  fs::create_directories("dat/img");
  ASSERT_EQ(image_save_png(wrong, "dat/img/block.png"), 1);
  image_release(wrong);
  load_images();
  EXPECT_EQ(assets.img_frame, IMAGE_INVALID);
  EXPECT_EQ(assets.img_explode[79], IMAGE_INVALID);
  for (int32_t cell : assets.img_block) EXPECT_EQ(cell, IMAGE_INVALID);
  canvas_back_buffer()[0] = 0xFF123456;
  draw_image(0, 0, assets.img_frame, 1);
  draw_image(0, 0, assets.img_block[0], 1);
  EXPECT_EQ(canvas_back_buffer()[0], 0xFF123456U);
}

TEST(AssetCatalogue, LoadingTwiceReplacesInsteadOfLeaking) {
  GeneratedImages images;
  load_images();
  create_fonts();
  const int32_t live = image_live_count();
  load_images();
  create_fonts();
  EXPECT_EQ(image_live_count(), live);
  EXPECT_NE(assets.font_medium, FONT_INVALID);
}

// A game started again in the same process empties the catalogue first: what the earlier
// game loaded is given back, so the font slots (32) never run out however often it starts.
TEST(AssetCatalogue, ReleasingGivesEveryImageAndFontBack) {
  GeneratedImages images;
  const int32_t before = image_live_count();
  for (int32_t start = 0; start < 8; ++start) {
    load_images();
    create_fonts();
    ASSERT_NE(assets.font_medium, FONT_INVALID) << "start " << start;
    EXPECT_GT(image_live_count(), before);
    const int32_t font = assets.font_small, frame = assets.img_frame;
    release_asset_catalogue();
    EXPECT_EQ(image_live_count(), before);
    EXPECT_EQ(font_line_height(font), 0);
    EXPECT_EQ(image_slot(frame), nullptr);
    EXPECT_EQ(assets.font_small, FONT_INVALID);
    EXPECT_EQ(assets.img_frame, IMAGE_INVALID);
  }
}

TEST(AssetCatalogue, FontsAndColours) {
  GameFolder game;
  create_fonts();
  create_colours();
  struct Font {
    int32_t font, size_at_least;
  };
  for (const Font& f : {Font{assets.font_small, 12}, Font{assets.font_small_plain, 12}, Font{assets.font_large, 18},
                        Font{assets.font_medium_plain, 15}, Font{assets.font_large_plain, 18},
                        Font{assets.font_medium, 14}}) {
    ASSERT_NE(f.font, FONT_INVALID);
    EXPECT_GE(font_line_height(f.font), f.size_at_least);
  }
  // Edged fonts carry an outline on both sides; plain ones do not.
  EXPECT_EQ(string_width("A", assets.font_small), string_width("A", assets.font_small_plain) + 2);
  EXPECT_EQ(assets.colour_white, make_colour(255, 255, 255));
  EXPECT_EQ(assets.colour_red, make_colour(255, 0, 0));
  EXPECT_EQ(assets.colour_yellow, make_colour(255, 255, 0));
  EXPECT_EQ(assets.colour_violet, make_colour(224, 0, 224));
}

}  // namespace
