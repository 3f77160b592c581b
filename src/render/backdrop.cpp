// The backdrop composite: the ambient effect painted into a kept mask image, and the black
// and white planes blended through it in one pass over the screen (the same pixels as
// drawing the black plane, inverting the mask, multiplying the black plane by the inverse,
// multiplying the white plane by the mask and adding the two). A plainly shown black plane
// is read straight from its image in that pass rather than drawn on screen first.
#include "render/backdrop.h"

#if defined(__SSE2__)
#include <emmintrin.h>  // the blend through the mask, four pixels at a time
#endif

#include "app/app_state.h"          // scene code, background view
#include "assets/assets.h"          // planes, their fades, the previewed mask set
#include "course/course_data.h"     // the level's plane brightness
#include "media/canvas.h"           // drawing state, targets
#include "media/draw_images.h"      // draw_image
#include "media/images.h"           // kept images, their pixels
#include "menu/menu_state.h"        // preview_level
#include "play/play_state.h"        // the current level block
#include "render/ambient/ambient.h" // the effect that paints the mask
#include "save/system_save.h"       // the ANIMATION setting

BackdropRecord backdrop = {IMAGE_INVALID, IMAGE_INVALID, 1};

namespace {

constexpr int32_t SCREEN_PIXELS = SCREEN_WIDTH * SCREEN_HEIGHT;
constexpr uint32_t OPAQUE_BLACK = 0xFF000000U;

// x / 255 rounded to nearest, halves up, for x <= 255 × 255 (the canvas's rounding).
inline uint32_t div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// A plane's brightness: the level's own on the countdown and play screens, white elsewhere.
struct Tint {
  int32_t r, g, b;
  bool white() const { return r >= 255 && g >= 255 && b >= 255; }
};
Tint plane_tint(const int32_t (&level_bright)[3]) {
  const int32_t scene = app_state.scene_code / 100;
  if (scene != 1 && scene != 2) return {255, 255, 255};
  return {level_bright[0], level_bright[1], level_bright[2]};
}

// A screen-sized opaque image kept from frame to frame, made again if it was released.
int32_t kept_image(int32_t& handle) {
  int32_t w = 0, h = 0;
  if (image_size(handle, &w, &h) < 0 || w != SCREEN_WIDTH || h != SCREEN_HEIGHT) {
    image_release(handle);
    handle = image_create(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  }
  return handle;
}

// A plane's cross-fade: the old image fades out over the new one. When the fade has run
// out the old image is released.
void draw_fading_plane(int32_t& previous, int32_t current, int32_t& fade, int32_t hidden) {
  if (fade == 0) {
    if (previous != current) image_release(previous);
    previous = IMAGE_INVALID;
    fade = -1;
  } else if (fade > 0 && previous != current) {
    canvas_set_blend(BLEND_ALPHA, fade * 255 / BACK_FADE_FRAMES);
    if (!hidden) draw_image(0, 0, previous, 0);
    canvas_set_blend(BLEND_NONE, 255);
  }
}

// The pixels of an image that exactly covers the screen, for reading, or null.
const uint32_t* screen_sized_pixels(int32_t handle) {
  const ImageSlot* s = image_slot(handle);
  return s && s->width == SCREEN_WIDTH && s->height == SCREEN_HEIGHT ? s->pixels : nullptr;
}

// True while draws on the back buffer reach every pixel: nothing is clipped away.
bool drawing_reaches_whole_screen() {
  const DrawState& s = CANVAS.state;
  return s.target == IMAGE_BACK_BUFFER && s.clip_x1 <= 0 && s.clip_y1 <= 0 && s.clip_x2 >= SCREEN_WIDTH &&
         s.clip_y2 >= SCREEN_HEIGHT;
}

// A plane's old image still shows over the new one.
bool plane_fading(int32_t previous, int32_t current, int32_t fade) {
  return fade > 0 && previous != current && image_slot(previous) != nullptr;
}

// Where the blend takes the black plane from.
enum class BlackSource : int32_t {
  NONE,    // hidden or missing: black
  IMAGE,   // shown plainly: read straight from its image, never drawn on its own
  SCREEN,  // tinted, fading or not screen-sized: drawn on screen first and blended there
};

// What one backdrop draw does, worked out before anything is drawn.
struct BackdropPlan {
  bool mask;         // the ambient effect paints the kept mask image
  bool mask_alone;   // the mask itself is the picture
  BlackSource black;
  bool covers;       // every pixel of the screen is written
};

// A plane image drawn opaque at (0, 0) covers the screen when it is at least as large.
bool covers_screen(int32_t handle) {
  int32_t w = 0, h = 0;
  return image_size(handle, &w, &h) >= 0 && w >= SCREEN_WIDTH && h >= SCREEN_HEIGHT;
}

// The white plane as the blend needs it: the image itself while it shows plainly, else the
// kept white image holding its tinted, cross-fading picture. Null while it shows nothing
// (hidden or missing): a plane that is not there counts as black.
const uint32_t* white_plane_pixels(int32_t hide_white) {
  int32_t& previous = assets.back_white_previous;
  int32_t& fade = assets.back_white_fade;
  const int32_t current = assets.back_white_current;
  if (hide_white) {
    draw_fading_plane(previous, current, fade, 1);
    return nullptr;
  }
  const Tint tint = plane_tint(current_level_block().white_back_bright);
  const bool fading = plane_fading(previous, current, fade);
  const uint32_t* plain = screen_sized_pixels(current);
  const bool missing = image_slot(current) == nullptr;
  if (!fading && (missing || (plain != nullptr && tint.white()))) {
    draw_fading_plane(previous, current, fade, 1);  // only settles a finished fade
    return plain;
  }
  const int32_t white = kept_image(backdrop.white_image);
  if (canvas_set_target(white) < 0) return nullptr;
  canvas_clear();
  canvas_set_brightness(tint.r, tint.g, tint.b);
  draw_image(0, 0, current, 0);
  draw_fading_plane(previous, current, fade, 0);
  canvas_set_brightness(255, 255, 255);
  canvas_set_target(IMAGE_BACK_BUFFER);
  return screen_sized_pixels(white);
}

// The kept mask image, made again if it was released; a new image is black already.
bool keep_mask_image() {
  int32_t mask = backdrop.mask_image;
  if (kept_image(mask) != backdrop.mask_image) backdrop.mask_black = 1;
  backdrop.mask_image = mask;
  return mask != IMAGE_INVALID;
}

// Paints the ambient effect into the kept mask image and returns its pixels. The blend
// leaves the mask black again as it reads it, so a frame clears it only when that did not
// happen.
uint32_t* paint_mask(int32_t hide_effect) {
  canvas_set_target(backdrop.mask_image);
  if (!backdrop.mask_black) canvas_clear();
  backdrop.mask_black = 0;
  if (!hide_effect) {
    const Tint tint = plane_tint(current_level_block().mask_back_bright);
    canvas_set_blend(BLEND_ADD, 255);
    canvas_set_brightness(tint.r, tint.g, tint.b);
    paint_ambient_effect(menu_state.preview_level < 0 ? AMBIENT_DEFAULT_EFFECT : assets.preview_mask);
    advance_ambient_frame();
    canvas_set_brightness(255, 255, 255);
    canvas_set_blend(BLEND_NONE, 255);
  }
  canvas_set_target(IMAGE_BACK_BUFFER);
  return image_surface(backdrop.mask_image).pixels;
}

BackdropPlan plan_backdrop(int32_t hide_black, int32_t hide_white) {
  BackdropPlan plan = {false, false, BlackSource::SCREEN, false};
  const int32_t black = assets.back_black_current;
  const bool whole = drawing_reaches_whole_screen();
  plan.mask = setting_value(SETTING_ANIMATION) != 0 && keep_mask_image();
  plan.mask_alone = plan.mask && (app_state.background_view >= 2 || (hide_black && hide_white));
  if (!plan.mask || plan.mask_alone) {
    plan.covers = whole && (plan.mask_alone || (!hide_black && covers_screen(black)));
    return plan;
  }
  const bool fading = plane_fading(assets.back_black_previous, black, assets.back_black_fade);
  if (hide_black || (image_slot(black) == nullptr && !fading)) {
    plan.black = BlackSource::NONE;
  } else if (!fading && whole && plane_tint(current_level_block().black_back_bright).white() &&
             screen_sized_pixels(black) != nullptr) {
    plan.black = BlackSource::IMAGE;
  }
  plan.covers = plan.black != BlackSource::SCREEN || (whole && covers_screen(black));
  return plan;
}

}  // namespace

void blend_planes_through_mask(uint32_t* screen, const uint32_t* black, const uint32_t* white, uint32_t* mask) {
  const bool in_place = black == screen;
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i half = _mm_set1_epi16(128);
  const __m128i times_257 = _mm_set1_epi16(257);
  const __m128i alpha = _mm_set1_epi32(static_cast<int32_t>(OPAQUE_BLACK));
  // [x / 255] on eight 16-bit lanes: with y = x + 128 (below 2^16), (y + (y >> 8)) >> 8 equals
  // the high half of y × 257.
  const auto div255_lanes = [&](__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, half), times_257); };
  const auto load = [](const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  const auto store = [](uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); };
  const auto black_pixels = [&](int32_t at) { return black ? _mm_or_si128(load(black + at), alpha) : alpha; };
  const auto is_black = [&](__m128i m) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(m, alpha), alpha)) == 0xFFFF;
  };
  // The four pixels from at. Where the mask is black the blend gives the black plane itself
  // ([k · 255 / 255] = k), so no pixel needs telling apart.
  const auto blend4 = [&](int32_t at) {
    const __m128i m = load(mask + at);
    const __m128i k = black ? load(black + at) : zero;
    const __m128i w = white ? load(white + at) : zero;
    __m128i halves[2];
    for (int32_t h = 0; h < 2; ++h) {
      const __m128i ml = h == 0 ? _mm_unpacklo_epi8(m, zero) : _mm_unpackhi_epi8(m, zero);
      const __m128i kl = h == 0 ? _mm_unpacklo_epi8(k, zero) : _mm_unpackhi_epi8(k, zero);
      const __m128i wl = h == 0 ? _mm_unpacklo_epi8(w, zero) : _mm_unpackhi_epi8(w, zero);
      const __m128i dark = div255_lanes(_mm_mullo_epi16(kl, _mm_sub_epi16(full, ml)));
      const __m128i light = div255_lanes(_mm_mullo_epi16(wl, ml));
      halves[h] = _mm_add_epi16(dark, light);
    }
    store(screen + at, _mm_or_si128(_mm_packus_epi16(halves[0], halves[1]), alpha));
    store(mask + at, alpha);
  };
  // Most of the mask is black: sixteen pixels (a cache line) are looked at together first.
  for (; i + 16 <= SCREEN_PIXELS; i += 16) {
    const __m128i any = _mm_or_si128(_mm_or_si128(load(mask + i), load(mask + i + 4)),
                                     _mm_or_si128(load(mask + i + 8), load(mask + i + 12)));
    if (is_black(any)) {
      if (!in_place) {
        for (int32_t j = 0; j < 16; j += 4) store(screen + i + j, black_pixels(i + j));
      }
      continue;
    }
    for (int32_t j = 0; j < 16; j += 4) blend4(i + j);
  }
#endif
  for (; i < SCREEN_PIXELS; ++i) {
    const uint32_t m = mask[i];
    const uint32_t k = black ? black[i] : 0U;
    if ((m & 0xFFFFFFU) == 0) {
      if (!in_place) screen[i] = k | OPAQUE_BLACK;
      continue;
    }
    const uint32_t w = white ? white[i] : 0U;
    uint32_t out = OPAQUE_BLACK;
    for (int32_t shift = 0; shift < 24; shift += 8) {
      const uint32_t a = (m >> shift) & 255U;
      const uint32_t v = div255(((k >> shift) & 255U) * (255U - a)) + div255(((w >> shift) & 255U) * a);
      out |= (v > 255U ? 255U : v) << shift;
    }
    screen[i] = out;
    mask[i] = OPAQUE_BLACK;
  }
}

bool backdrop_covers_screen(int32_t hide_black, int32_t hide_white) {
  return plan_backdrop(hide_black, hide_white).covers;
}

void draw_backdrop(int32_t hide_black, int32_t hide_white, int32_t hide_effect) {
  const BackdropPlan plan = plan_backdrop(hide_black, hide_white);
  // A black plane the blend reads from its image (or counts as black) is not drawn here; its
  // finished fade is still settled.
  const bool draw_black = plan.black == BlackSource::SCREEN && !hide_black;
  const Tint black_tint = plane_tint(current_level_block().black_back_bright);
  canvas_set_blend(BLEND_NONE, 255);
  canvas_set_brightness(black_tint.r, black_tint.g, black_tint.b);
  if (draw_black) draw_image(0, 0, assets.back_black_current, 0);
  draw_fading_plane(assets.back_black_previous, assets.back_black_current, assets.back_black_fade,
                    draw_black ? 0 : 1);
  canvas_set_brightness(255, 255, 255);

  if (plan.mask) {
    uint32_t* mask = paint_mask(hide_effect);
    if (plan.mask_alone) {
      draw_image(0, 0, backdrop.mask_image, 0);  // the mask itself is the picture
    } else {
      uint32_t* screen = canvas_back_buffer();
      const uint32_t* black = plan.black == BlackSource::IMAGE ? screen_sized_pixels(assets.back_black_current)
                              : plan.black == BlackSource::SCREEN ? screen : nullptr;
      const uint32_t* white = white_plane_pixels(hide_white);
      blend_planes_through_mask(screen, black, white, mask);
      backdrop.mask_black = 1;
    }
  }
  if (assets.back_black_fade > 0) assets.back_black_fade -= 1;
  if (assets.back_white_fade > 0) assets.back_white_fade -= 1;
}
