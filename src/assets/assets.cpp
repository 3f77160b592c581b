// The catalogue record and its empty state. Loading the images, fonts, colours and planes
// into it is the asset loaders' job.
#include "assets/assets.h"

#include <initializer_list>  // the lists of single handles below

#include "media/fonts.h"   // FONT_INVALID, font_release
#include "media/images.h"  // IMAGE_INVALID, image_release

namespace {

// Calls image(handle) for every image handle of the catalogue and font(handle) for every font.
template <typename ImageFn, typename FontFn>
void for_each_handle(AssetCatalogue& a, ImageFn image, FontFn font) {
  for (int32_t* single : {&a.img_field_curtain, &a.img_next_curtain, &a.img_frame,
                          &a.img_spchange, &a.img_vpress, &a.img_hpress, &a.img_effect,
                          &a.img_textcolor, &a.img_cascade_arrow, &a.img_cascade_mask,
                          &a.img_cascade_block, &a.img_levelup_block, &a.back_black_current,
                          &a.back_black_previous, &a.back_white_current,
                          &a.back_white_previous}) {
    image(*single);
  }
  const auto each = [&](auto& handles) {
    for (int32_t& handle : handles) image(handle);
  };
  each(a.img_ruled_line);
  each(a.img_effect_ring);
  each(a.img_block);
  each(a.img_select);
  each(a.img_explode);
  each(a.img_shutter);
  each(a.img_word);
  each(a.img_point_color);
  each(a.img_point_mask);
  each(a.img_ldtare_color);
  each(a.img_ldtare_mask);
  each(a.img_flipflop);
  each(a.img_lift);
  each(a.img_cascade_color);
  each(a.back_mask);
  for (int32_t* handle : {&a.font_small, &a.font_small_plain, &a.font_large,
                          &a.font_medium_plain, &a.font_large_plain, &a.font_medium}) {
    font(*handle);
  }
}

AssetCatalogue empty_catalogue() {
  AssetCatalogue a{};
  for_each_handle(a, [](int32_t& image) { image = IMAGE_INVALID; }, [](int32_t& font) { font = FONT_INVALID; });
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

void release_asset_catalogue() {
  for_each_handle(assets, [](int32_t& image) { image_release(image); }, [](int32_t& font) { font_release(font); });
  reset_asset_catalogue();
}
