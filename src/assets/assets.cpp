// The catalogue record and its empty state. Loading the images, fonts, colours and planes
// into it is the asset loaders' job.
#include "assets/assets.h"

#include <initializer_list>  // the lists of single handles below

#include "media/fonts.h"   // FONT_INVALID
#include "media/images.h"  // IMAGE_INVALID

namespace {
template <int32_t N>
void invalidate(int32_t (&handles)[N]) {
  for (int32_t& handle : handles) handle = IMAGE_INVALID;
}

AssetCatalogue empty_catalogue() {
  AssetCatalogue a{};
  for (int32_t* single : {&a.img_field_curtain, &a.img_next_curtain, &a.img_frame,
                          &a.img_spchange, &a.img_vpress, &a.img_hpress, &a.img_effect,
                          &a.img_textcolor, &a.img_cascade_arrow, &a.img_cascade_mask,
                          &a.img_cascade_block, &a.img_levelup_block, &a.back_black_current,
                          &a.back_black_previous, &a.back_white_current,
                          &a.back_white_previous}) {
    *single = IMAGE_INVALID;
  }
  invalidate(a.img_ruled_line);
  invalidate(a.img_effect_ring);
  invalidate(a.img_block);
  invalidate(a.img_select);
  invalidate(a.img_explode);
  invalidate(a.img_shutter);
  invalidate(a.img_word);
  invalidate(a.img_point_color);
  invalidate(a.img_point_mask);
  invalidate(a.img_ldtare_color);
  invalidate(a.img_ldtare_mask);
  invalidate(a.img_flipflop);
  invalidate(a.img_lift);
  invalidate(a.img_cascade_color);
  invalidate(a.back_mask);
  for (int32_t* font : {&a.font_small, &a.font_small_plain, &a.font_large,
                        &a.font_medium_plain, &a.font_large_plain, &a.font_medium}) {
    *font = FONT_INVALID;
  }
  a.back_black_number = BACK_NUMBER_NONE;
  a.back_white_number = BACK_NUMBER_NONE;
  a.back_mask_number = BACK_NUMBER_NONE;
  a.black_back_count = 1;
  a.white_back_count = 1;
  a.mask_count = 1;
  a.back_black_fade = BACK_FADE_IDLE;
  a.back_white_fade = BACK_FADE_IDLE;
  a.preview_mask = -1;
  return a;
}

}  // namespace

// Empty from the start, so nothing drawn before the loaders run names a real image.
AssetCatalogue assets = empty_catalogue();

void reset_asset_catalogue() { assets = empty_catalogue(); }
