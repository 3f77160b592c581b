// The main loop: one pass per frame (events, input, the global pause and screenshot
// actions, the scene dispatch, drawing, sound, present, capture, pacing).
#pragma once

#include <cstdint>  // int32_t

// Runs one frame. Returns 1 to go on, 0 when the loop ends: the window was closed, clearing
// the back buffer failed, or the scene became 999 (that frame is neither drawn nor presented).
int32_t run_frame();
// Runs the scene handler for the current scene code (step 6 of a frame).
void dispatch_scene();
