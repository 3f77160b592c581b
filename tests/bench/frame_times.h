// Frame-by-frame timing shared by the drawing benchmarks: each frame is timed on its own, so
// a shared machine's preemptions land in the worst frame rather than in the median.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "media/canvas.h"
#include "render/compose_frame.h"  // frame_covers_screen

// Clears the canvas as the main loop does (unless the frame's backdrop covers every pixel),
// draws one frame and returns how long that took, in milliseconds.
template <typename Frame>
double timed_frame(Frame frame) {
  const auto t0 = std::chrono::steady_clock::now();
  if (!frame_covers_screen()) canvas_clear();
  frame();
  const auto t1 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(canvas_back_buffer()[0]);
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// Reports the median, 99th percentile and worst of the frame times as the benchmark's counters.
inline void report_frame_times(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
  state.counters["p99_ms"] = ms.empty() ? 0.0 : ms[ms.size() * 99 / 100];
  state.counters["worst_ms"] = ms.empty() ? 0.0 : ms.back();
}
