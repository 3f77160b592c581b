// The asset catalogue: every image handle the drawing reads, the fonts, the text colours,
// the three background planes with their numbers, counts and fades. One record, one owner.
#pragma once

#include <cstdint>  // int32_t, uint32_t

// Cell counts of the divided images.
constexpr int32_t BLOCK_CELLS = 16;          // 8 colours of blocks, then 8 of ghost blocks
constexpr int32_t SELECT_CELLS = 8;          // menu plates, game-over and clear plates
constexpr int32_t EXPLODE_CELLS = 80;        // 8 colours × 10 frames of explosion
constexpr int32_t SHUTTER_CELLS = 3;
constexpr int32_t WORD_CELLS = 9;            // clear words
constexpr int32_t POINT_COLOR_CELLS = 3;
constexpr int32_t POINT_MASK_CELLS = 22;
constexpr int32_t LDTARE_COLOR_CELLS = 3;
constexpr int32_t LDTARE_MASK_CELLS = 20;
constexpr int32_t FLIPFLOP_CELLS = 4;
constexpr int32_t LIFT_CELLS = 2;
constexpr int32_t CASCADE_COLOR_CELLS = 2;
constexpr int32_t RULED_LINE_IMAGES = 3;
constexpr int32_t EFFECT_RING_IMAGES = 2;
constexpr int32_t MASK_SET_IMAGES = 5;       // images of one mask set, main_00..04 or NN_00..04

// Plane numbers before anything is loaded (all three planes, the mask set too: a level whose
// mask number is 0 must still load set 0 the first time).
constexpr int32_t BACK_NUMBER_NONE = -100;
constexpr int32_t BACK_FADE_FRAMES = 80;     // cross-fade length when a plane's image changes
constexpr int32_t BACK_FADE_IDLE = -1;       // no cross-fade running

struct AssetCatalogue {
  // Single images, loaded at start-up.
  int32_t img_field_curtain;
  int32_t img_next_curtain;
  int32_t img_frame;
  int32_t img_spchange;
  int32_t img_vpress;
  int32_t img_hpress;
  int32_t img_effect;
  int32_t img_textcolor;
  int32_t img_cascade_arrow;
  int32_t img_ruled_line[RULED_LINE_IMAGES];
  int32_t img_cascade_mask;
  int32_t img_cascade_block;
  int32_t img_levelup_block;
  int32_t img_effect_ring[EFFECT_RING_IMAGES];

  // Divided images, one handle per cell.
  int32_t img_block[BLOCK_CELLS];
  int32_t img_select[SELECT_CELLS];
  int32_t img_explode[EXPLODE_CELLS];
  int32_t img_shutter[SHUTTER_CELLS];
  int32_t img_word[WORD_CELLS];
  int32_t img_point_color[POINT_COLOR_CELLS];
  int32_t img_point_mask[POINT_MASK_CELLS];
  int32_t img_ldtare_color[LDTARE_COLOR_CELLS];
  int32_t img_ldtare_mask[LDTARE_MASK_CELLS];
  int32_t img_flipflop[FLIPFLOP_CELLS];
  int32_t img_lift[LIFT_CELLS];
  int32_t img_cascade_color[CASCADE_COLOR_CELLS];

  // Fonts (face "ＭＳ ゴシック", thickness 9).
  int32_t font_small;         // 12, edged
  int32_t font_small_plain;   // 12, plain
  int32_t font_large;         // 18, edged
  int32_t font_medium_plain;  // 15, plain
  int32_t font_large_plain;   // 18, plain
  int32_t font_medium;        // 14, edged

  // Text colours (the kit's colour values).
  uint32_t colour_white;
  uint32_t colour_red;
  uint32_t colour_yellow;
  uint32_t colour_violet;

  // Background planes: the black and white planes keep the image shown now and the one it
  // fades from; the mask keeps the five images of its current set.
  int32_t back_black_current, back_black_previous, back_black_number;
  int32_t back_white_current, back_white_previous, back_white_number;
  int32_t back_mask[MASK_SET_IMAGES];
  int32_t back_mask_number;
  int32_t black_back_count, white_back_count, mask_count;  // from dat/img/back/info.txt
  int32_t back_black_fade, back_white_fade;                // frames of cross-fade left, or idle
  int32_t preview_mask;  // ambient effect of the previewed level's mask set, -1 for none
};
extern AssetCatalogue assets;

// Sets every handle invalid, the plane numbers to "nothing loaded" and the counts to 1.
// Releases nothing: used at start and by tests that start from a clean catalogue.
void reset_asset_catalogue();
// Releases every image and font the catalogue holds, then empties it as above: a game that
// starts again in the same process loads afresh without leaking the earlier game's slots.
void release_asset_catalogue();
