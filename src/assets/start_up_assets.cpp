// Start-up assets: the single and divided images of dat/img, the fonts and the colours, each
// table in the order the files are loaded.
#include "assets/start_up_assets.h"

#include <initializer_list>  // the fonts released before they are made again

#include "assets/assets.h"
#include "media/canvas.h"  // make_colour
#include "media/fonts.h"
#include "media/images.h"

namespace {

// Pairs a pointer to one catalogue handle with its file, so load_images can write the loaded
// handle straight into the global assets record through the table.
struct SingleImage {
  int32_t* handle;
  const char* path;
};

// The handle pointers are addresses inside the global assets record, fixed at start, so the table
// stays valid across reloads. The rows run in the order the files are loaded.
const SingleImage SINGLE_IMAGES[] = {
    {&assets.img_field_curtain, "dat/img/fieldcurtain.png"},
    {&assets.img_next_curtain, "dat/img/nextcurtain.png"},
    {&assets.img_frame, "dat/img/frame.png"},
    {&assets.img_spchange, "dat/img/spchange.png"},
    {&assets.img_vpress, "dat/img/vpress.png"},
    {&assets.img_hpress, "dat/img/hpress.png"},
    {&assets.img_effect, "dat/img/effect.png"},
    {&assets.img_textcolor, "dat/img/textcolor.png"},
    {&assets.img_cascade_arrow, "dat/img/cascade_arrow.png"},
    {&assets.img_ruled_line[0], "dat/img/ruled_line_00.png"},
    {&assets.img_ruled_line[1], "dat/img/ruled_line_01.png"},
    {&assets.img_ruled_line[2], "dat/img/ruled_line_02.png"},
    {&assets.img_cascade_mask, "dat/img/cascade_mask.png"},
    {&assets.img_cascade_block, "dat/img/cascade_block.png"},
    {&assets.img_levelup_block, "dat/img/levelup_block.png"},
    {&assets.img_effect_ring[0], "dat/img/effect_ring_0.png"},
    {&assets.img_effect_ring[1], "dat/img/effect_ring_1.png"},
};

// A divided image: its file and how it is cut.
struct DividedImage {
  // Points at the first of count consecutive handles in the catalogue, one per cell; across and
  // down give the grid and cell_width and cell_height the size of one cell in pixels.
  int32_t* handles;
  const char* path;
  int32_t count, across, down, cell_width, cell_height;
};

// In each row across × down equals count; for example the explosion sheet is 8 across and 10 down,
// 80 cells of 48 × 48, so the file is 384 × 480 pixels.
const DividedImage DIVIDED_IMAGES[] = {
    {assets.img_block, "dat/img/block.png", BLOCK_CELLS, 8, 2, 16, 16},
    {assets.img_select, "dat/img/select.png", SELECT_CELLS, 1, 8, 160, 32},
    {assets.img_explode, "dat/img/explode.png", EXPLODE_CELLS, 8, 10, 48, 48},
    {assets.img_shutter, "dat/img/shutter.png", SHUTTER_CELLS, 3, 1, 96, 64},
    {assets.img_word, "dat/img/word.png", WORD_CELLS, 1, 9, 135, 18},
    {assets.img_point_color, "dat/img/point_color.png", POINT_COLOR_CELLS, 3, 1, 6, 320},
    {assets.img_point_mask, "dat/img/point_mask.png", POINT_MASK_CELLS, 22, 1, 6, 320},
    {assets.img_ldtare_color, "dat/img/ldtare_color.png", LDTARE_COLOR_CELLS, 1, 3, 176, 6},
    {assets.img_ldtare_mask, "dat/img/ldtare_mask.png", LDTARE_MASK_CELLS, 1, 20, 176, 6},
    {assets.img_flipflop, "dat/img/flipflop.png", FLIPFLOP_CELLS, 4, 1, 40, 320},
    {assets.img_lift, "dat/img/lift.png", LIFT_CELLS, 1, 2, 160, 16},
    {assets.img_cascade_color, "dat/img/cascade_color.png", CASCADE_COLOR_CELLS, 1, 2, 176, 38},
};

// The face every start-up font asks for.
constexpr const char* FONT_FACE = "ＭＳ ゴシック";
// Passed unchanged to every font_create below, whatever the size.
constexpr int32_t FONT_THICKNESS = 9;

}  // namespace

// On the first start-up the handles still hold IMAGE_INVALID from the empty catalogue, so the
// releases below are handed that value before anything is loaded.
void load_images() {
  // A second start-up in one process (the tests make many) loads afresh instead of leaking.
  for (const SingleImage& single : SINGLE_IMAGES) {
    image_release(*single.handle);
    *single.handle = image_load(single.path);
  }
  for (const DividedImage& d : DIVIDED_IMAGES) {
    // Every cell of the earlier load is released before image_load_cells writes new handles over
    // the same slots.
    for (int32_t i = 0; i < d.count; ++i) image_release(d.handles[i]);
    // Fills d.count handles starting at d.handles, cutting the grid row by row as the table
    // describes.
    image_load_cells(d.path, d.count, d.across, d.down, d.cell_width, d.cell_height, d.handles);
  }
}

// The loop takes copies of the six handle values, which is enough for font_release; the fields
// themselves are overwritten just after.
void create_fonts() {
  for (int32_t font : {assets.font_small, assets.font_small_plain, assets.font_large, assets.font_medium_plain,
                       assets.font_large_plain, assets.font_medium}) {
    font_release(font);
  }
  // Sizes 12, 12, 18, 15, 18 and 14; EDGED or PLAIN matches the field name, with no suffix meaning
  // edged.
  assets.font_small = font_create(FONT_FACE, 12, FONT_THICKNESS, FONT_EDGED);
  assets.font_small_plain = font_create(FONT_FACE, 12, FONT_THICKNESS, FONT_PLAIN);
  assets.font_large = font_create(FONT_FACE, 18, FONT_THICKNESS, FONT_EDGED);
  assets.font_medium_plain = font_create(FONT_FACE, 15, FONT_THICKNESS, FONT_PLAIN);
  assets.font_large_plain = font_create(FONT_FACE, 18, FONT_THICKNESS, FONT_PLAIN);
  assets.font_medium = font_create(FONT_FACE, 14, FONT_THICKNESS, FONT_EDGED);
}

// Converts each red, green and blue triple into the kit's colour value once, so drawing code reads
// the stored value instead of building it each frame.
void create_colours() {
  assets.colour_white = make_colour(255, 255, 255);
  assets.colour_red = make_colour(255, 0, 0);
  assets.colour_yellow = make_colour(255, 255, 0);
  assets.colour_violet = make_colour(224, 0, 224);
}
