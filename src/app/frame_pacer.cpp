// The frame pacer over the kit's millisecond clock: 60 slots per period at i * 1000 / 60 ms
// from the period's start, and the mean frame duration of each completed period.
#include "app/frame_pacer.h"

#include "app/app_state.h"
#include "media/clock.h"

void pace_frame() {
  FramePacer& p = app_state.pacer;
  const bool first_call = p.fps_last_frame_ms == 0;
  int32_t wait = 0;
  if (p.fps_frame_index != 0) {
    wait = p.fps_period_start_ms + p.fps_schedule_ms[p.fps_frame_index] - clock_ms();
  } else if (!first_call) {
    // Closes the previous period exactly one second after it began.
    wait = p.fps_period_start_ms + 1000 - clock_ms();
  } else {
    for (int32_t i = 0; i < FPS_PERIOD_FRAMES; ++i) p.fps_schedule_ms[i] = i * 1000 / FPS_PERIOD_FRAMES;
  }
  if (wait > 0) clock_sleep_ms(wait);

  const int32_t now = clock_ms();
  if (p.fps_frame_index == 0) p.fps_period_start_ms = now;
  if (!first_call) p.fps_frame_ms[p.fps_frame_index] = now - p.fps_last_frame_ms;
  p.fps_last_frame_ms = now;
  if (p.fps_frame_index == FPS_PERIOD_FRAMES - 1) {
    double sum = 0.0;
    for (int32_t i = 0; i < FPS_PERIOD_FRAMES; ++i) sum += p.fps_frame_ms[i];
    p.fps_average_frame_ms = sum / FPS_PERIOD_FRAMES;
  }
  p.fps_frame_index = (p.fps_frame_index + 1) % FPS_PERIOD_FRAMES;
}

void reset_frame_pacer() { app_state.pacer = {}; }
