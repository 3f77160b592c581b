// Backdrop speed: the whole composite (black plane, effect mask, white plane through it) with
// each ambient effect, and the title menu screen: the median, 99th percentile and worst frame
// in milliseconds (printed, never asserted). The art comes from the built game folder; a missing picture gets a stand-in of
// the same kind (soft white shapes on black for the masks, gradients for the planes).
#include <benchmark/benchmark.h>

#include <unistd.h>  // chdir

#include <cstdio>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "assets/assets.h"
#include "assets/backgrounds.h"
#include "assets/start_up_assets.h"
#include "bench/frame_times.h"
#include "media/canvas.h"
#include "media/draw_shapes.h"
#include "media/images.h"
#include "media/random.h"
#include "menu/menu_state.h"
#include "render/ambient/ambient.h"
#include "render/backdrop.h"
#include "render/compose_frame.h"
#include "render/render_state.h"
#include "save/save_mask.h"
#include "save/system_save.h"

namespace {

int32_t load_or(const std::string& relative, int32_t (*stand_in)()) {
  const int32_t handle = image_load((std::string(KELVANE_GAME_DIR) + "/" + relative).c_str());
  return handle != IMAGE_INVALID ? handle : stand_in();
}

int32_t stand_in_plane() {
  const int32_t handle = image_create(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  uint32_t* pixels = image_surface(handle).pixels;
  for (int32_t y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int32_t x = 0; x < SCREEN_WIDTH; ++x) {
      pixels[y * SCREEN_WIDTH + x] = 0xFF000000U | (x * 255 / 640) << 16 | (y * 255 / 480) << 8 | 96;
    }
  }
  return handle;
}

int32_t stand_in_mask() {
  const int32_t handle = image_create(160, 200, 0);
  canvas_set_target(handle);
  canvas_set_blend(BLEND_ADD, 24);
  for (int32_t r = 78; r > 0; r -= 4) draw_oval(80, 100, r, r * 5 / 4, 0xFFFFFF, 1, 1);
  canvas_rest();
  return handle;
}

// The planes and the mask set of effect e (-1 the title's own), as the game would hold them.
void load_backdrop_art(int32_t e) {
  reset_asset_catalogue();
  assets.back_black_current = load_or("dat/img/back/black/main.png", stand_in_plane);
  assets.back_white_current = load_or("dat/img/back/white/main.png", stand_in_plane);
  for (int32_t i = 0; i < MASK_SET_IMAGES; ++i) {
    char path[64];
    if (e < 0) {
      std::snprintf(path, sizeof path, "dat/img/back/mask/main_%02d.png", i);
    } else {
      std::snprintf(path, sizeof path, "dat/img/back/mask/%02d_%02d.png", e, i);
    }
    assets.back_mask[i] = load_or(path, stand_in_mask);
  }
  assets.preview_mask = e;
  menu_state.preview_level = e < 0 ? -1 : 0;
}

// Times the frames one by one.
template <typename Frame>
void time_frames(benchmark::State& state, Frame frame) {
  std::vector<double> ms;
  ms.reserve(1 << 16);
  for (auto _ : state) ms.push_back(timed_frame(frame));
  report_frame_times(state, ms);
}

void backdrop_with_effect(benchmark::State& state) {
  const int32_t e = static_cast<int32_t>(state.range(0));
  make_save_mask();
  set_setting_value(SETTING_ANIMATION, 1);
  app_state.scene_code = 10;
  random_seed(1);
  init_ambient_effects();
  load_backdrop_art(e);
  // Let the growing effects fill up before timing them.
  for (int32_t i = 0; i < 900; ++i) draw_backdrop(0, 0, 0);
  time_frames(state, [] { draw_backdrop(0, 0, 0); });
}

// The title menu as the game shows it: the backdrop with the title's wheels, curtains, the
// seven plates and items, the record summary, the frame, the overlay and the cursor glow.
void title_menu(benchmark::State& state) {
  if (chdir(KELVANE_GAME_DIR) != 0) {
    state.SkipWithError("no game folder");
    return;
  }
  make_save_mask();
  set_setting_value(SETTING_ANIMATION, 1);
  reset_asset_catalogue();
  load_back_info();
  load_images();
  create_fonts();
  create_colours();
  menu_state.preview_level = -1;
  select_backgrounds(1);
  random_seed(1);
  init_ambient_effects();
  reset_render_state();
  app_state.scene_code = 10;
  for (int32_t i = 0; i < 120; ++i) compose_frame();
  time_frames(state, [] { compose_frame(); });
}

BENCHMARK(title_menu)->Name("title_menu")->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(backdrop_with_effect)->Name("backdrop_with_effect")->DenseRange(-1, 8)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
