// Canvas speed: the heaviest per-frame drawing pattern of the game as one frame, and its parts
// on their own, reported as milliseconds per frame (printed, never asserted).
#include <benchmark/benchmark.h>

#include <cmath>

#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/draw_shapes.h"
#include "media/fonts.h"
#include "media/images.h"

namespace {

// Image handles for one benchmark run, filled by make_assets and freed together by release_assets.
struct BenchAssets {
  int32_t cells[16];
  int32_t sprite;
  int32_t spokes[3];
  int32_t mask;
  int32_t font;
};

// Assets like the game's: 16 x 16 block cells, a 64 x 64 soft sprite with alpha and the small
// edged font.
BenchAssets make_assets() {
  // Zero-initialized, so a field that is never filled still holds 0 rather than garbage.
  BenchAssets a = {};
  for (int32_t i = 0; i < 16; ++i) {
    a.cells[i] = image_create(16, 16, 1);
    canvas_set_target(a.cells[i]);
    // Each cell gets its own fill colour, e.g. i = 3 gives (120, 170, 96) and i = 15 gives (40,
    // 50, 240), with a white outline box inside it.
    draw_box(1, 1, 15, 15, make_colour(40 * (i % 7), 200 - 10 * i, 60 + 12 * i), 1);
    draw_box(3, 3, 12, 12, make_colour(255, 255, 255), 0);
  }
  a.sprite = image_create(64, 64, 1);
  canvas_set_target(a.sprite);
  canvas_set_blend(BLEND_ADD, 48);
  for (int32_t r = 31; r > 0; r -= 3) draw_oval(32, 32, r, r, make_colour(255, 240, 200), 1, 1);
  canvas_rest();
  // Spokes like the title's wheels: soft lenses on black, opaque, of three lengths.
  const int32_t spoke_size[3][2] = {{88, 93}, {78, 152}, {44, 432}};
  // Each spoke is an opaque image built from ovals drawn with additive blending.
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t w = spoke_size[i][0], h = spoke_size[i][1];
    a.spokes[i] = image_create(w, h, 0);
    canvas_set_target(a.spokes[i]);
    canvas_set_blend(BLEND_ADD, 20);
    // The radius starts at a third of the width and steps down by 2, and the vertical radius is
    // scaled by h / w. For the 44 x 432 spoke, the first oval is 14 by 137.
    for (int32_t r = w / 3; r > 0; r -= 2) draw_oval(w / 2, h / 2, r, r * h / w, make_colour(255, 255, 255), 1, 1);
    canvas_rest();
  }
  // Blank full-screen target that spokes_part clears and redraws on every call.
  a.mask = image_create(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  a.font = font_create("ＭＳ ゴシック", 12, 9, FONT_EDGED);
  return a;
}

void release_assets(const BenchAssets& a) {
  for (int32_t c : a.cells) image_release(c);
  image_release(a.sprite);
  for (int32_t s : a.spokes) image_release(s);
  image_release(a.mask);
  font_release(a.font);
}

// Allocates and releases its own two full-screen images on each call, so the measured time
// includes their creation.
void backdrop_part(const BenchAssets& a) {
  const int32_t mask = image_create(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  const int32_t plane = image_create(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  canvas_set_target(plane);
  canvas_set_blend(BLEND_INVERT, 255);
  draw_image(0, 0, mask, 0);
  canvas_set_target(IMAGE_BACK_BUFFER);
  canvas_set_blend(BLEND_MULTIPLY, 255);
  draw_image(0, 0, plane, 0);
  canvas_set_target(plane);
  draw_image(0, 0, mask, 0);
  canvas_set_target(IMAGE_BACK_BUFFER);
  canvas_set_blend(BLEND_ADD, 255);
  draw_image(0, 0, plane, 0);
  canvas_rest();
  image_release(mask);
  // The assets are unused; the parameter exists only to fit run_part's signature.
  image_release(plane);
  (void)a;
}

void cells_part(const BenchAssets& a) {
  canvas_set_filter(FILTER_BILINEAR);
  for (int32_t i = 0; i < 200; ++i) {
    // Lays out a 10-wide grid of 24-pixel steps from x 200 and y 16. For example, i = 9 sits at
    // (416, 16) and i = 10 sits at (200, 40).
    const int32_t x = 240 + (i % 10) * 24 - 40, y = 16 + (i / 10) * 24;
    draw_image_stretched(x, y, x + 24, y + 24, a.cells[i % 16], 1);
  }
  canvas_rest();
}

void sprites_part(const BenchAssets& a) {
  canvas_set_filter(FILTER_BILINEAR);
  canvas_set_blend(BLEND_ADD, 255);
  for (int32_t i = 0; i < 100; ++i) {
    // The multipliers 61 and 37, taken modulo 600 and 440, scatter the sprites. For example, i = 1
    // lands at (93, 61).
    const double x = 32 + (i * 61) % 600, y = 24 + (i * 37) % 440;
    draw_image_rotated(x, y, 0.5 + 0.005 * i, i * 0.37, a.sprite, 1, 0);
  }
  canvas_rest();
}

// Three wheels of 5, 9 and 16 spokes turned about one hub and added into an opaque mask.
void spokes_part(const BenchAssets& a) {
  const int32_t copies[3] = {5, 9, 16};
  canvas_set_target(a.mask);
  canvas_clear();
  canvas_set_filter(FILTER_BILINEAR);
  canvas_set_blend(BLEND_ADD, 255);
  for (int32_t k = 0; k < 3; ++k) {
    const ImageSlot* spoke = image_slot(a.spokes[k]);
    for (int32_t i = 0; i < copies[k]; ++i) {
      // Each spoke turns about its bottom-centre, placed at (120, 400). Its copies are spaced a
      // full turn (about 2π) divided by their count apart, and each wheel is offset by 0.3 × k.
      draw_image_rotated_pivot(120, 400, spoke->width / 2.0, spoke->height, 1.0, 6.2832 * i / copies[k] + 0.3 * k,
                               a.spokes[k], 0, 0);
    }
  }
  canvas_rest();
}

void text_part(const BenchAssets& a) {
  for (int32_t i = 0; i < 30; ++i) {
    if (i % 2) {
      // Odd rows draw formatted numbers in the columns 420, 480 and 540, while even rows draw the
      // fixed text at x 10. Rows are 12 pixels apart from y 100.
      draw_string_f(420 + (i % 3) * 60, 100 + 12 * i, make_colour(255, 255, 255), a.font, "%6d", i * 1234);
    } else {
      draw_string(10, 100 + 12 * i, "テトリミノ ライン", make_colour(255, 255, 0), a.font);
    }
  }
}

// The combined frame clears first and then draws four parts in order; spokes_part is timed only on
// its own.
void frame(const BenchAssets& a) {
  canvas_clear();
  backdrop_part(a);
  cells_part(a);
  sprites_part(a);
  text_part(a);
}

// Builds the assets once per benchmark and makes one untimed call first. ClobberMemory keeps each
// timed call's drawing from being optimized away.
template <void (*Part)(const BenchAssets&)>
void run_part(benchmark::State& state) {
  const BenchAssets assets = make_assets();
  Part(assets);  // warm caches (glyphs, spare buffers)
  for (auto _ : state) {
    Part(assets);
    benchmark::ClobberMemory();
  }
  release_assets(assets);
}

BENCHMARK(run_part<frame>)->Name("canvas_frame_pattern")->Unit(benchmark::kMillisecond);
BENCHMARK(run_part<backdrop_part>)->Name("part_backdrop_2_images_4_full_screen_draws")->Unit(benchmark::kMillisecond);
BENCHMARK(run_part<cells_part>)->Name("part_200_stretched_cells")->Unit(benchmark::kMillisecond);
BENCHMARK(run_part<sprites_part>)->Name("part_100_rotated_sprites")->Unit(benchmark::kMillisecond);
BENCHMARK(run_part<spokes_part>)->Name("part_30_turned_spokes_added")->Unit(benchmark::kMillisecond);
BENCHMARK(run_part<text_part>)->Name("part_30_strings")->Unit(benchmark::kMillisecond);

}  // namespace
