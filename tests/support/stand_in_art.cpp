// Stand-in art: flat images of telling colours in every catalogue handle the screens draw.
#include "support/stand_in_art.h"

#include "assets/assets.h"
#include "media/canvas.h"
#include "media/fonts.h"
#include "support/canvas_helpers.h"

namespace {

template <int32_t N>
void fill_cells(int32_t (&handles)[N], char family, int32_t width, int32_t height) {
  for (int32_t i = 0; i < N; ++i) handles[i] = make_filled_image(width, height, 1, stand_in_colour(family, i));
}

}  // namespace

uint32_t stand_in_colour(char family, int32_t cell) {
  // A colour per family and cell: the family in the red byte, the cell in green, a fixed blue.
  return 0xFF000000u | (static_cast<uint32_t>(family) & 0xFFu) << 16 | (static_cast<uint32_t>(cell * 3 + 10) & 0xFFu) << 8 |
         0x40u;
}

void install_stand_in_art() {
  // The fonts are made once per run and kept (font slots are few); fonts another test's
  // start-up left in the catalogue are released first.
  static int32_t fonts[6] = {FONT_INVALID, FONT_INVALID, FONT_INVALID, FONT_INVALID, FONT_INVALID, FONT_INVALID};
  const struct {
    int32_t size, kind;
  } specs[6] = {{12, FONT_EDGED}, {12, FONT_PLAIN}, {18, FONT_EDGED}, {15, FONT_PLAIN}, {18, FONT_PLAIN}, {14, FONT_EDGED}};
  for (int32_t* left : {&assets.font_small, &assets.font_small_plain, &assets.font_large, &assets.font_medium_plain,
                        &assets.font_large_plain, &assets.font_medium}) {
    bool ours = false;
    for (int32_t font : fonts) ours = ours || font == *left;
    if (!ours) font_release(*left);
  }
  for (int32_t i = 0; i < 6; ++i) {
    if (font_line_height(fonts[i]) <= 0) fonts[i] = font_create("ＭＳ ゴシック", specs[i].size, 9, specs[i].kind);
  }
  reset_asset_catalogue();
  AssetCatalogue& a = assets;
  a.font_small = fonts[0];
  a.font_small_plain = fonts[1];
  a.font_large = fonts[2];
  a.font_medium_plain = fonts[3];
  a.font_large_plain = fonts[4];
  a.font_medium = fonts[5];
  fill_cells(a.img_block, 'b', 16, 16);
  fill_cells(a.img_word, 'w', 135, 18);
  fill_cells(a.img_explode, 'x', 48, 48);
  fill_cells(a.img_select, 's', 160, 32);
  fill_cells(a.img_shutter, 'h', 96, 64);
  fill_cells(a.img_lift, 'l', 160, 16);
  fill_cells(a.img_point_color, 'p', 6, 320);
  fill_cells(a.img_ldtare_color, 'd', 176, 6);
  a.img_cascade_block = make_filled_image(16, 16, 1, stand_in_colour('c', 0));
  a.img_levelup_block = make_filled_image(16, 16, 1, stand_in_colour('c', 1));
  a.img_cascade_arrow = make_filled_image(16, 16, 1, stand_in_colour('a', 0));
  a.colour_white = make_colour(255, 255, 255);
  a.colour_red = make_colour(255, 0, 0);
  a.colour_yellow = make_colour(255, 255, 0);
  a.colour_violet = make_colour(224, 0, 224);
}
