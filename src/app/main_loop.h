// The main loop: one pass per frame (events, input, the global pause and screenshot
// actions, the scene dispatch, drawing, sound, present, capture, pacing).
#pragma once

#include <cstdint>  // int32_t

// Runs one frame. Returns 1 to go on, 0 when the loop ends: the window was closed, clearing
// the back buffer failed, or the scene became 999 (that frame is neither drawn nor presented).
// With draw false the frame runs its game side and sound but leaves the back buffer as it
// was (long simulated runs draw only now and then).
int32_t run_frame(bool draw = true);
// The game's side of a frame, without drawing: polls the devices into hold counts, handles
// the screenshot's first half and the pause action, and runs the scene's handler. Returns
// whether the screenshot action was pressed (the capture is taken after presenting).
bool run_frame_logic();
