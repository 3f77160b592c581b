// The backdrop composite: the same pixels as the straightforward four-pass blend of the black
// and white planes through the effect's mask, in every combination of tints, fades, hidden
// planes, views and the ANIMATION setting; the fades' bookkeeping; the pools standing still
// while ANIMATION is off; no images made per frame.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/app_state.h"
#include "assets/assets.h"
#include "course/course_data.h"
#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/draw_shapes.h"
#include "media/images.h"
#include "media/random.h"
#include "menu/menu_state.h"
#include "play/play_state.h"
#include "render/ambient/ambient.h"
#include "render/backdrop.h"
#include "render/compose_frame.h"
#include "save/save_mask.h"
#include "save/system_save.h"
#include "render/screen_stage.h"
#include "support/canvas_helpers.h"
#include "support/golden.h"

namespace {

// An opaque screen-sized image of smooth colour bands with a little noise, different per seed.
int32_t make_plane(uint32_t seed, int32_t width = SCREEN_WIDTH, int32_t height = SCREEN_HEIGHT) {
  const int32_t handle = image_create(width, height, 0);
  if (handle == IMAGE_INVALID) return handle;
  uint32_t* pixels = image_surface(handle).pixels;
  uint32_t state = seed * 2654435761U + 1;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      state = state * 1664525U + 1013904223U;
      const uint32_t r = (x * (seed + 1) + (state >> 28)) & 255, g = (y * 3 + seed * 40 + (state >> 27)) & 255;
      const uint32_t b = ((x + y) / 2 + seed * 90) & 255;
      pixels[y * width + x] = 0xFF000000U | r << 16 | g << 8 | b;
    }
  }
  return handle;
}

// Soft white shapes on black, like the mask sets: rings of rising brightness.
int32_t make_mask_image(int32_t width, int32_t height) {
  const int32_t handle = image_create(width, height, 0);
  canvas_set_target(handle);
  canvas_set_blend(BLEND_ADD, 40);
  const int32_t r = (width < height ? width : height) / 2 - 1;
  for (int32_t k = r; k > 0; k -= 3) draw_oval(width / 2, height / 2, k * width / (2 * r + 2), k, 0xFFFFFF, 1, 1);
  canvas_rest();
  return handle;
}

struct Case {
  const char* what;
  int32_t scene_code;
  int32_t black_bright[3], white_bright[3], mask_bright[3];
  int32_t black_fade, white_fade;
  int32_t hide_black, hide_white, hide_effect;
  int32_t animation, background_view;
  int32_t preview_level, preview_mask;
  int32_t frames_before;  // frames of the effect painted before the compared one
  int32_t white_kind;     // 0 a screen-sized image, 1 none, 2 a smaller image
  int32_t black_kind;     // as white_kind; 3 a screen-sized image with an alpha channel
};

// The black plane of a case: the kinds of white_kind, or a half-transparent picture whose
// alpha byte must not reach the screen.
int32_t make_black_plane(int32_t kind) {
  if (kind == 1) return IMAGE_INVALID;
  if (kind == 2) return make_plane(1, 600, 400);
  const int32_t handle = make_plane(1);
  if (kind == 3) {
    const int32_t with_alpha = image_create(SCREEN_WIDTH, SCREEN_HEIGHT, 1);
    const uint32_t* from = image_slot(handle)->pixels;
    uint32_t* to = image_surface(with_alpha).pixels;
    for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
      const uint32_t p = from[i];
      // Premultiplied at alpha 128.
      to[i] = 0x80000000U | ((p >> 17) & 0x7F) << 16 | ((p >> 9) & 0x7F) << 8 | ((p >> 1) & 0x7F);
    }
    image_release(handle);
    return with_alpha;
  }
  return handle;
}

// Leftovers of an earlier frame: what a frame that skips the clear must paint over.
void scribble_on_screen() {
  uint32_t* p = canvas_back_buffer();
  for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) p[i] = 0xFF000000U | (static_cast<uint32_t>(i) * 2654435761U >> 8);
}

class Backdrop : public ::testing::Test {
 protected:
  void SetUp() override {
    make_save_mask();
    saved_animation_ = setting_value(SETTING_ANIMATION);
    saved_scene_ = app_state.scene_code;
    saved_view_ = app_state.background_view;
    saved_preview_ = menu_state.preview_level;
    reset_canvas_for_test();
    reset_asset_catalogue();
    random_seed(4242);
    init_ambient_effects();
    play_state.level = 0;
  }
  void TearDown() override {
    set_setting_value(SETTING_ANIMATION, saved_animation_);
    app_state.scene_code = saved_scene_;
    app_state.background_view = saved_view_;
    menu_state.preview_level = saved_preview_;
    reset_canvas_for_test();
    reset_asset_catalogue();
  }

  // Everything the backdrop reads, made afresh so that two runs start equal.
  static void set_up_case(const Case& c, const AmbientRecord& pools) {
    reset_canvas_for_test();
    reset_asset_catalogue();
    assets.back_black_current = make_black_plane(c.black_kind);
    assets.back_black_previous = make_plane(2);
    assets.back_white_current = c.white_kind == 0 ? make_plane(3) : (c.white_kind == 2 ? make_plane(3, 320, 200) : IMAGE_INVALID);
    assets.back_white_previous = make_plane(4);
    assets.back_black_fade = c.black_fade;
    assets.back_white_fade = c.white_fade;
    const int32_t sizes[MASK_SET_IMAGES][2] = {{140, 140}, {90, 170}, {60, 300}, {160, 150}, {30, 30}};
    for (int32_t i = 0; i < MASK_SET_IMAGES; ++i) assets.back_mask[i] = make_mask_image(sizes[i][0], sizes[i][1]);
    assets.preview_mask = c.preview_mask;
    menu_state.preview_level = c.preview_level;
    app_state.scene_code = c.scene_code;
    app_state.background_view = c.background_view;
    set_setting_value(SETTING_ANIMATION, c.animation);
    LevelBlock& block = course.level_blocks[0];
    std::memcpy(block.black_back_bright, c.black_bright, sizeof c.black_bright);
    std::memcpy(block.white_back_bright, c.white_bright, sizeof c.white_bright);
    std::memcpy(block.mask_back_bright, c.mask_bright, sizeof c.mask_bright);
    ambient = pools;
    random_seed(77);
    canvas_clear();
  }

  int32_t saved_animation_ = 1, saved_scene_ = 0, saved_view_ = 0, saved_preview_ = -1;
};

// The composite as four plain passes through two fresh off-screen images. One step differs
// from a literal reading: the white plane's image is cleared before the white plane is drawn
// into it, so a hidden or missing white plane counts as black instead of leaving the inverted
// mask there.
void four_pass_backdrop(int32_t hide_black, int32_t hide_white, int32_t hide_effect) {
  const bool tinted = app_state.scene_code / 100 == 1 || app_state.scene_code / 100 == 2;
  const LevelBlock& block = course.level_blocks[0];
  const auto tint = [&](const int32_t (&b)[3]) {
    if (tinted) {
      canvas_set_brightness(b[0], b[1], b[2]);
    } else {
      canvas_set_brightness(255, 255, 255);
    }
  };
  const auto cross_fade = [](int32_t& previous, int32_t current, int32_t& fade, int32_t hidden) {
    if (fade == 0) {
      if (previous != current) image_release(previous);
      fade = -1;
    } else if (fade > 0 && previous != current) {
      canvas_set_blend(BLEND_ALPHA, fade * 255 / 80);
      if (!hidden) draw_image(0, 0, previous, 0);
      canvas_set_blend(BLEND_NONE, 255);
    }
  };
  canvas_set_blend(BLEND_NONE, 255);
  tint(block.black_back_bright);
  if (!hide_black) draw_image(0, 0, assets.back_black_current, 0);
  cross_fade(assets.back_black_previous, assets.back_black_current, assets.back_black_fade, hide_black);
  canvas_set_brightness(255, 255, 255);
  if (setting_value(SETTING_ANIMATION) != 0) {
    const int32_t a = image_create(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    const int32_t b = image_create(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    canvas_set_target(a);
    canvas_set_blend(BLEND_ADD, 255);
    if (!hide_effect) {
      tint(block.mask_back_bright);
      paint_ambient_effect(menu_state.preview_level < 0 ? -1 : assets.preview_mask);
      advance_ambient_frame();
      canvas_set_brightness(255, 255, 255);
    }
    if (app_state.background_view >= 2 || (hide_black && hide_white)) {
      canvas_set_target(IMAGE_BACK_BUFFER);
      canvas_set_blend(BLEND_NONE, 255);
      draw_image(0, 0, a, 0);
    } else {
      canvas_set_target(b);
      canvas_set_blend(BLEND_INVERT, 255);
      draw_image(0, 0, a, 0);
      canvas_set_target(IMAGE_BACK_BUFFER);
      canvas_set_blend(BLEND_MULTIPLY, 255);
      draw_image(0, 0, b, 0);
      canvas_set_target(b);
      canvas_set_blend(BLEND_NONE, 255);
      canvas_clear();
      tint(block.white_back_bright);
      if (!hide_white) draw_image(0, 0, assets.back_white_current, 0);
      cross_fade(assets.back_white_previous, assets.back_white_current, assets.back_white_fade, hide_white);
      canvas_set_brightness(255, 255, 255);
      canvas_set_blend(BLEND_MULTIPLY, 255);
      draw_image(0, 0, a, 0);
      canvas_set_target(IMAGE_BACK_BUFFER);
      canvas_set_blend(BLEND_ADD, 255);
      draw_image(0, 0, b, 0);
    }
    canvas_set_blend(BLEND_NONE, 255);
    image_release(a);
    image_release(b);
  }
  if (assets.back_black_fade > 0) assets.back_black_fade -= 1;
  if (assets.back_white_fade > 0) assets.back_white_fade -= 1;
}

std::vector<uint32_t> screen_pixels() {
  const uint32_t* p = canvas_back_buffer();
  return std::vector<uint32_t>(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
}

TEST_F(Backdrop, GivesTheSamePixelsAsTheFourPassBlend) {
  const int32_t W[3] = {255, 255, 255};
  const Case cases[] = {
      {"title wheels", 10, {}, {}, {}, -1, -1, 0, 0, 0, 1, 0, -1, 0, 40, 0, 0},
      {"play, all planes tinted, drops", 200, {200, 180, 255}, {255, 128, 64}, {90, 255, 200}, -1, -1, 0, 0, 0, 1, 0, 3, 2, 5, 0, 0},
      {"tints are ignored off the play screens", 300, {10, 10, 10}, {10, 10, 10}, {10, 10, 10}, -1, -1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0},
      {"both planes mid cross-fade", 200, {220, 220, 220}, {255, 255, 255}, {255, 255, 255}, 40, 41, 0, 0, 0, 1, 0, 0, 3, 30, 0, 0},
      {"black fading, plain white", 100, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, 79, -1, 0, 0, 0, 1, 0, 0, 5, 2, 0, 0},
      {"white plane hidden", 200, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, -1, 20, 0, 1, 0, 1, 0, 0, 1, 10, 0, 0},
      {"black plane hidden", 200, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, 30, -1, 1, 0, 0, 1, 0, 0, 4, 10, 0, 0},
      {"effect hidden", 200, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, -1, -1, 0, 0, 1, 1, 0, 0, 4, 10, 0, 0},
      {"both planes hidden: the raw mask", 200, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, {120, 255, 40}, -1, -1, 1, 1, 0, 1, 0, 0, 7, 0, 0, 0},
      {"background view 2: the raw mask", 20, {}, {}, {}, -1, -1, 0, 0, 0, 1, 2, 4, 6, 50, 0, 0},
      {"background view 1: the blend", 20, {}, {}, {}, -1, -1, 0, 0, 0, 1, 1, 4, 8, 90, 0, 0},
      {"ANIMATION off", 200, {100, 200, 255}, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, 12, 12, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0},
      {"ANIMATION off, black hidden: black screen", 200, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, -1, -1, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0},
      {"white plane missing", 10, {}, {}, {}, -1, 60, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0},
      {"white plane smaller than the screen", 200, {W[0], W[1], W[2]}, {200, 200, 255}, {W[0], W[1], W[2]}, -1, -1, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0},
      {"fades ending this frame", 200, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0},
      {"mask number without an effect", 200, {}, {}, {}, -1, -1, 0, 0, 0, 1, 0, 0, 9, 0, 0, 0},

      {"black plane with an alpha channel", 10, {}, {}, {}, -1, -1, 0, 0, 0, 1, 0, -1, 0, 20, 0, 3},
      {"black plane smaller than the screen", 200, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, -1, -1, 0, 0, 0, 1, 0, 0, 3, 20, 0, 2},
      {"black plane missing", 200, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, -1, -1, 0, 0, 0, 1, 0, 0, 5, 20, 0, 1},
      {"black plane missing while the old one fades", 200, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, 50, -1, 0, 0, 0, 1, 0, 0, 5, 20, 0, 1},
      {"ANIMATION off, black plane smaller", 200, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, {W[0], W[1], W[2]}, -1, -1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The pools as start-up left them, moved on by a few frames of the case's effect.
    random_seed(4242);
    init_ambient_effects();
    menu_state.preview_level = c.preview_level;
    for (int32_t i = 0; i < c.frames_before; ++i) {
      paint_ambient_effect(c.preview_level < 0 ? -1 : c.preview_mask);
      advance_ambient_frame();
    }
    const AmbientRecord pools = ambient;

    set_up_case(c, pools);
    four_pass_backdrop(c.hide_black, c.hide_white, c.hide_effect);
    const std::vector<uint32_t> want = screen_pixels();
    const int32_t want_frame = ambient.ambient_frame;
    const int32_t want_fades[2] = {assets.back_black_fade, assets.back_white_fade};

    // A backdrop that claims to cover the screen is drawn over leftovers instead of black.
    set_up_case(c, pools);
    const bool covers = backdrop_covers_screen(c.hide_black, c.hide_white);
    if (covers) scribble_on_screen();
    draw_backdrop(c.hide_black, c.hide_white, c.hide_effect);
    const std::vector<uint32_t> got = screen_pixels();
    EXPECT_TRUE(canvas_at_rest());
    EXPECT_EQ(ambient.ambient_frame, want_frame);
    EXPECT_EQ(assets.back_black_fade, want_fades[0]);
    EXPECT_EQ(assets.back_white_fade, want_fades[1]);
    int32_t differing = 0, first = -1;
    for (size_t i = 0; i < got.size(); ++i) {
      if (got[i] != want[i]) {
        differing += 1;
        if (first < 0) first = static_cast<int32_t>(i);
      }
    }
    EXPECT_EQ(differing, 0) << "first at (" << first % SCREEN_WIDTH << ", " << first / SCREEN_WIDTH << "): "
                            << std::hex << got[first < 0 ? 0 : first] << " instead of " << want[first < 0 ? 0 : first];
    // The effect did change the picture (a check on the check).
    if (c.animation && !c.hide_effect && c.preview_mask < 9) {
      set_up_case(c, pools);
      draw_backdrop(c.hide_black, c.hide_white, 1);
      const std::vector<uint32_t> without_effect = screen_pixels();
      int32_t changed = 0;
      for (size_t i = 0; i < got.size(); ++i) changed += got[i] != without_effect[i];
      EXPECT_GT(changed, 1000);
    }
  }
}

// The frames that may skip the clear: those where the backdrop writes every pixel.
TEST_F(Backdrop, CoversTheScreenOnlyWhereEveryPixelIsWritten) {
  struct Claim {
    const char* what;
    int32_t animation, hide_black, hide_white, black_kind, background_view;
    bool clipped, covers;
  };
  const Claim claims[] = {
      {"the blend", 1, 0, 0, 0, 0, false, true},
      {"the blend, black plane hidden", 1, 1, 0, 0, 0, false, true},
      {"the blend, black plane missing", 1, 0, 0, 1, 0, false, true},
      {"the blend, black plane smaller", 1, 0, 0, 2, 0, false, false},
      {"the blend, smaller black plane hidden", 1, 1, 0, 2, 0, false, true},
      {"the blend under a clip", 1, 0, 0, 0, 0, true, false},
      {"the raw mask, both planes hidden", 1, 1, 1, 2, 0, false, true},
      {"the raw mask, background view 2", 1, 0, 0, 1, 2, false, true},
      {"ANIMATION off", 0, 0, 0, 0, 0, false, true},
      {"ANIMATION off, black plane hidden", 0, 1, 0, 0, 0, false, false},
      {"ANIMATION off, black plane missing", 0, 0, 0, 1, 0, false, false},
      {"ANIMATION off, black plane smaller", 0, 0, 0, 2, 0, false, false},
  };
  for (const Claim& c : claims) {
    SCOPED_TRACE(c.what);
    reset_asset_catalogue();
    assets.back_black_current = make_black_plane(c.black_kind);
    assets.back_white_current = make_plane(3);
    set_setting_value(SETTING_ANIMATION, c.animation);
    app_state.background_view = c.background_view;
    if (c.clipped) canvas_set_clip(0, 0, SCREEN_WIDTH, 300);
    EXPECT_EQ(backdrop_covers_screen(c.hide_black, c.hide_white), c.covers);
    canvas_rest();
  }
}

TEST_F(Backdrop, AHiddenWhitePlaneLeavesOnlyTheDarkenedBlackPlane) {
  uint32_t screen[SCREEN_WIDTH * SCREEN_HEIGHT], mask[SCREEN_WIDTH * SCREEN_HEIGHT], white[SCREEN_WIDTH * SCREEN_HEIGHT];
  for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    screen[i] = 0xFFC86432;  // (200, 100, 50)
    mask[i] = 0xFF000000U | static_cast<uint32_t>(i % 256) * 0x010101U;
    white[i] = 0xFF3C78F0;   // (60, 120, 240)
  }
  uint32_t hidden[SCREEN_WIDTH * SCREEN_HEIGHT], mask_again[SCREEN_WIDTH * SCREEN_HEIGHT];
  std::memcpy(hidden, screen, sizeof screen);
  std::memcpy(mask_again, mask, sizeof mask);
  blend_planes_through_mask(screen, screen, white, mask);
  blend_planes_through_mask(hidden, hidden, nullptr, mask_again);
  // The blend leaves the mask black, ready for the next frame's painting.
  for (int32_t i : {0, 77, 640 * 480 - 1}) EXPECT_EQ(mask[i], 0xFF000000U);
  // Worked out by hand: x / 255 rounded, halves up.
  const auto d = [](uint32_t x) { return (x * 2 + 255) / 510; };
  for (int32_t i : {0, 1, 77, 128, 255, 640 * 100 + 3, 640 * 480 - 1}) {
    const uint32_t a = static_cast<uint32_t>(i % 256);
    SCOPED_TRACE(a);
    const uint32_t want = 0xFF000000U | (d(200 * (255 - a)) + d(60 * a)) << 16 | (d(100 * (255 - a)) + d(120 * a)) << 8 |
                          (d(50 * (255 - a)) + d(240 * a));
    EXPECT_EQ(screen[i], want);
    EXPECT_EQ(hidden[i], 0xFF000000U | d(200 * (255 - a)) << 16 | d(100 * (255 - a)) << 8 | d(50 * (255 - a)));
  }
  EXPECT_EQ(hidden[640 * 480 - 1], 0xFF000000U);  // under a full mask: black, not a glow
}

TEST_F(Backdrop, FadesCountDownAndReleaseTheOldImageAtTheEnd) {
  assets.back_black_current = make_plane(1);
  assets.back_black_previous = make_plane(2);
  assets.back_black_fade = 2;
  const int32_t old = assets.back_black_previous;
  set_setting_value(SETTING_ANIMATION, 0);
  draw_backdrop(0, 0, 0);
  EXPECT_EQ(assets.back_black_fade, 1);
  draw_backdrop(0, 0, 0);
  EXPECT_EQ(assets.back_black_fade, 0);
  EXPECT_NE(image_slot(old), nullptr);
  draw_backdrop(0, 0, 0);
  EXPECT_EQ(image_slot(old), nullptr);
  EXPECT_EQ(assets.back_black_fade, -1);
  EXPECT_EQ(pixel_at(IMAGE_BACK_BUFFER, 5, 5), pixel_at(assets.back_black_current, 5, 5));
  // The same handle as old and new (a plane loaded twice) is never released.
  assets.back_black_previous = assets.back_black_current;
  assets.back_black_fade = 0;
  draw_backdrop(0, 0, 0);
  EXPECT_NE(image_slot(assets.back_black_current), nullptr);
}

TEST_F(Backdrop, PoolsStandStillWhileAnimationIsOffAndResumeAfter) {
  for (int32_t i = 0; i < MASK_SET_IMAGES; ++i) assets.back_mask[i] = make_mask_image(60, 60);
  menu_state.preview_level = 0;
  assets.preview_mask = 0;
  app_state.scene_code = 200;
  set_setting_value(SETTING_ANIMATION, 1);
  draw_backdrop(0, 0, 0);
  const AmbientRecord before = ambient;
  set_setting_value(SETTING_ANIMATION, 0);
  for (int32_t i = 0; i < 30; ++i) draw_backdrop(0, 0, 0);
  EXPECT_EQ(std::memcmp(&before, &ambient, sizeof ambient), 0);
  set_setting_value(SETTING_ANIMATION, 1);
  draw_backdrop(0, 0, 0);
  EXPECT_EQ(ambient.ambient_frame, before.ambient_frame + 1);
  EXPECT_DOUBLE_EQ(ambient.rosettes[0].y, before.rosettes[0].y + before.rosettes[0].vy);
}

TEST_F(Backdrop, KeepsItsImagesFromFrameToFrame) {
  assets.back_black_current = make_plane(1);
  assets.back_white_current = make_plane(3);
  app_state.scene_code = 200;
  set_setting_value(SETTING_ANIMATION, 1);
  LevelBlock& block = course.level_blocks[0];
  for (int32_t k = 0; k < 3; ++k) block.white_back_bright[k] = 128;  // needs the white image too
  draw_backdrop(0, 0, 0);
  const int32_t live = image_live_count();
  const BackdropRecord kept = backdrop;
  for (int32_t i = 0; i < 10; ++i) draw_backdrop(0, 0, 0);
  EXPECT_EQ(image_live_count(), live);
  EXPECT_EQ(backdrop.mask_image, kept.mask_image);
  EXPECT_EQ(backdrop.white_image, kept.white_image);
}

}  // namespace

// The backdrop alone on the real art, as the background view shows it.
namespace {

TEST(BackdropGolden, AnimationOnAndOffAndTheRawMask) {
  ScreenStage stage;
  ASSERT_EQ(stage.start_fresh(), 1);
  stage.play("10 hold", 40);
  ASSERT_EQ(app_state.background_view, 1);
  EXPECT_TRUE(matches_golden("backdrop_title_animation_on"));
  stage.play("0 hold", 10);
  ASSERT_EQ(app_state.background_view, 2);
  EXPECT_TRUE(matches_golden("backdrop_title_view_2"));
  stage.play("0 hold", 10);
  set_setting_value(SETTING_ANIMATION, 0);
  stage.play("", 1);
  EXPECT_TRUE(matches_golden("backdrop_title_animation_off"));
}

TEST(BackdropGolden, MidCrossFade) {
  ScreenStage stage;
  ASSERT_EQ(stage.start_fresh(), 1);
  // SPEED ROAD's start-level screen: after 30 resting frames its first level's planes come
  // in and fade over the title's for 80 frames; 40 of them have gone.
  stage.play("0 decide\n34 hold", 72);
  ASSERT_EQ(app_state.background_view, 1);
  ASSERT_GT(assets.back_black_fade, 30);
  ASSERT_LT(assets.back_black_fade, 50);
  ASSERT_EQ(assets.back_white_fade, assets.back_black_fade);
  EXPECT_TRUE(matches_golden("backdrop_cross_fade"));
}

}  // namespace

// The main loop leaves the screen as it is when the frame starts with a backdrop that covers
// it: the real game, driven through the title, its background views, the start-level screen,
// the countdown, play with ANIMATION on and off, and the pause menu, gives the same frames
// whether the screen held black or leftovers of another picture before each frame.
namespace {

struct StepInput {
  int32_t frame;
  const char* action;
};

// Runs the inputs frame by frame and returns a hash of every frame; with `scribble` each frame
// starts over leftovers. `covered` counts the frames that skipped the clear.
std::vector<uint64_t> frames_of_a_visit(bool scribble, int32_t* covered) {
  const StepInput inputs[] = {{20, "hold"}, {40, "hold"}, {50, "hold"}, {60, "decide"}, {64, "decide"},
                              {300, "hard"}, {310, "hard"}, {320, "hard"}, {360, "pause"}, {372, "down"}};
  constexpr int32_t FRAMES = 390;
  constexpr int32_t ANIMATION_OFF_FROM = 330, ANIMATION_OFF_TO = 350;
  ScreenStage stage;
  std::vector<uint64_t> hashes;
  if (stage.start_fresh() != 1) return hashes;
  *covered = 0;
  for (int32_t f = 0; f < FRAMES; ++f) {
    if (f == ANIMATION_OFF_FROM) set_setting_value(SETTING_ANIMATION, 0);
    if (f == ANIMATION_OFF_TO) set_setting_value(SETTING_ANIMATION, 1);
    std::string script;
    for (const StepInput& in : inputs) {
      if (in.frame == f) script = std::string("0 ") + in.action;
    }
    if (scribble) {
      uint32_t* p = canvas_back_buffer();
      for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) p[i] = 0xFF000000U | (static_cast<uint32_t>(i + f) * 2654435761U >> 8);
    }
    *covered += frame_covers_screen() ? 1 : 0;
    if (stage.play(script, 1) != 1) break;
    uint64_t h = 1469598103934665603ULL;
    const uint32_t* p = canvas_back_buffer();
    for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    hashes.push_back(h);
  }
  set_setting_value(SETTING_ANIMATION, 1);
  return hashes;
}

TEST(BackdropCover, FramesOverLeftoversMatchFramesOverABlackScreen) {
  int32_t covered_plain = 0, covered = 0;
  const std::vector<uint64_t> plain = frames_of_a_visit(false, &covered_plain);
  const std::vector<uint64_t> over_leftovers = frames_of_a_visit(true, &covered);
  ASSERT_EQ(plain.size(), 390U);
  ASSERT_EQ(over_leftovers.size(), plain.size());
  for (size_t f = 0; f < plain.size(); ++f) EXPECT_EQ(over_leftovers[f], plain[f]) << "frame " << f;
  // Nearly every frame of the visit skips the clear (the test would prove nothing otherwise).
  EXPECT_GT(covered, 300);
  EXPECT_EQ(covered, covered_plain);
}

}  // namespace
