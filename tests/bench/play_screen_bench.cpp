// Play screen speed: whole frames composed with the real artwork, a mid-game well and the
// DETAIL board, from a plain level to the heaviest look of the shipped courses (CHAOS ROAD's
// night and maelstrom levels together: blackout, clones, confetti, quake, false colours,
// shutters, explosions, the drop effect), printed as median and worst frame in milliseconds.
#include <benchmark/benchmark.h>
#include <unistd.h>  // chdir

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/startup.h"
#include "assets/assets.h"
#include "bench/frame_times.h"
#include "course/course_data.h"
#include "media/canvas.h"
#include "menu/course_start.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "render/backdrop.h"
#include "render/compose_frame.h"
#include "render/effects.h"
#include "render/image_parts.h"
#include "render/panel.h"
#include "render/render_state.h"
#include "render/well.h"
#include "save/save_mask.h"
#include "save/system_save.h"

namespace {

namespace fs = std::filesystem;

// A game folder of the bench's own: the built game's data linked in, its own dat/save.
void enter_game_folder() {
  static bool entered = false;
  if (entered) return;
  entered = true;
  const fs::path game = KELVANE_GAME_DIR;
  const fs::path folder = fs::temp_directory_path() / ("kelvane-bench-" + std::to_string(getpid()));
  fs::create_directories(folder / "dat" / "save");
  for (const fs::directory_entry& entry : fs::directory_iterator(game / "dat")) {
    if (entry.path().filename() != "save") fs::create_directory_symlink(entry.path(), folder / "dat" / entry.path().filename());
  }
  fs::create_directory_symlink(game / "crs", folder / "crs");
  if (chdir(folder.c_str()) != 0 || game_start_up() < 0) std::abort();
  std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("kelvane-bench-" + std::to_string(getpid()))); });
}

// CHAOS ROAD at level 29 (night), with the gimmicks of level 30 (maelstrom) on top.
void start_chaos_night() {
  select_course("dat/archive/chaos.kvcs");
  play_state.level = 28;
  begin_course(5);
  LevelBlock& night = course.level_blocks[28];
  const LevelBlock& maelstrom = course.level_blocks[29];
  std::copy(std::begin(maelstrom.quake), std::end(maelstrom.quake), night.quake);
  std::copy(std::begin(maelstrom.random_color), std::end(maelstrom.random_color), night.random_color);
  std::copy(std::begin(maelstrom.shutter), std::end(maelstrom.shutter), night.shutter);
  std::copy(std::begin(maelstrom.snow), std::end(maelstrom.snow), night.snow);
  for (int32_t k : {GIMMICK_BLACKOUT, GIMMICK_CLONE, GIMMICK_MONOCHROME, GIMMICK_QUAKE, GIMMICK_RANDOMCOLOR,
                    GIMMICK_SHUTTER, GIMMICK_SNOW, GIMMICK_DROPEFFECT}) {
    play_state.gimmick_active[k] = 1;
  }
}

void start_plain() {
  select_course("crs/marathon.kvcs");
  play_state.level = 0;
  begin_course(5);
}

// Half a game in: stack, piece, hold, counters, two rows bursting, a pop-up on its way.
void mid_game() {
  PlayState& p = play_state;
  const char* rows[8] = {"....7.....", "...77.....", "3..7..1...", "33.2.11...",
                         "632228166.", "6654461665", "4458888.55", "4488888.55"};
  for (int32_t r = 0; r < 8; ++r) {
    for (int32_t c = 0; c < PLAY_COLS; ++c) {
      p.field_cells[VISIBLE_TOP + 12 + r][PLAY_LEFT + c] = rows[r][c] == '.' ? 0 : rows[r][c] - '0';
    }
  }
  p.piece_type = TYPE_T;
  p.piece_rotation = 2;
  p.piece_x = 14;
  p.piece_y = 38;
  p.hold_piece = TYPE_I;
  p.score = p.score_display = 123456;
  p.t_time = 7321;
  p.t_tetrimino = 57;
  p.t_line = 23;
  p.lock_timer = 18;
  p.quake_x = 2;
  p.quake_y = -1;
  app_state.scene_code = SCENE_ACTIVE_PIECE;
}

// Bursting rows renewed before each frame, so every frame draws explosions.
void renew_explosions() {
  for (int32_t r = 18; r < 20; ++r) {
    for (int32_t c = 0; c < PLAY_COLS; ++c) play_state.explosion_cells[r][c] = {5 + c % 5, (r + c) % 8};
  }
}

constexpr int32_t WARM_UP_FRAMES = 1800;
constexpr int32_t TIMED_FRAMES = 1800;

// Times frames one by one and reports the median and the worst in milliseconds.
void time_frames(benchmark::State& state) {
  set_setting_value(SETTING_BOARD, 2);
  std::vector<double> ms;
  ms.reserve(1 << 16);
  // Half a minute of play first: the drop effect's pool fills, the glyph cache warms and the
  // backdrop's ambient effect grows to its full size (the first seconds cost far less).
  for (int32_t warm = 0; warm < WARM_UP_FRAMES; ++warm) {
    renew_explosions();
    canvas_clear();
    compose_frame();
  }
  for (auto _ : state) {
    renew_explosions();
    ms.push_back(timed_frame(compose_frame));
  }
  report_frame_times(state, ms);
  int32_t particles = 0;
  for (const DropParticle& d : render.drops) particles += d.active;
  state.counters["drops"] = particles;
}

void BM_PlayScreenPlain(benchmark::State& state) {
  enter_game_folder();
  start_plain();
  mid_game();
  time_frames(state);
}

void BM_PlayScreenChaosShippedDrops(benchmark::State& state) {
  enter_game_folder();
  start_chaos_night();
  mid_game();
  time_frames(state);
}

// The same with the drop effect's pool full: a hundred turning sprites every frame.
void BM_PlayScreenChaosFullDrops(benchmark::State& state) {
  enter_game_folder();
  start_chaos_night();
  LevelBlock& night = course.level_blocks[28];
  night.drop_effect[0] = -1;
  night.drop_effect[1] = 20000;
  mid_game();
  time_frames(state);
}

// Where a heavy frame's time goes: its largest parts on their own, in microseconds.
template <typename Part>
void BM_HeavyFramePart(benchmark::State& state, Part part) {
  enter_game_folder();
  start_chaos_night();
  mid_game();
  set_setting_value(SETTING_BOARD, 2);
  for (auto _ : state) part();
}

BENCHMARK(BM_PlayScreenPlain)->Unit(benchmark::kMillisecond)->Iterations(TIMED_FRAMES);
BENCHMARK(BM_PlayScreenChaosShippedDrops)->Unit(benchmark::kMillisecond)->Iterations(TIMED_FRAMES);
BENCHMARK(BM_PlayScreenChaosFullDrops)->Unit(benchmark::kMillisecond)->Iterations(TIMED_FRAMES);
BENCHMARK_CAPTURE(BM_HeavyFramePart, clear, [] { canvas_clear(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeavyFramePart, backdrop, [] { draw_backdrop(0, 0, 0); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeavyFramePart, frame_image, [] { draw_image_by_parts(0, 0, assets.img_frame); })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeavyFramePart, curtains, [] { draw_curtains(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeavyFramePart, detail_panel, [] {
  draw_panel_texts();
  draw_gauges_and_score();
  draw_gain_readout();
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeavyFramePart, well_blocks, [] {
  draw_field_blocks();
  draw_active_piece();
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeavyFramePart, blackout, [] { draw_blackout(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeavyFramePart, explosions, [] {
  renew_explosions();
  draw_explosions();
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeavyFramePart, drop_effect, [] { draw_drop_effect(); })->Unit(benchmark::kMicrosecond);

}  // namespace
