// The fields of the state summary, in a fixed order. Each module's figures are added here
// as the module comes to exist.
#include "state_summary.h"

#include "app/app_state.h"

void add_state_summary(JsonLine* j, int32_t frames) {
  json_int(j, "frame", frames);
  json_int(j, "scene_code", app_state.scene_code);
  json_int(j, "pause_state", app_state.pause_state);
  json_int(j, "countdown_frames", app_state.countdown_frames);
  json_double(j, "fps_average_frame_ms", app_state.pacer.fps_average_frame_ms);
}
