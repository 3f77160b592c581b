// The frame pacer: holds the loop to 60 frames a second by anchoring every frame of a
// one-second period to the period's start, and measures the average frame time.
#pragma once

// Waits for this frame's slot and records its duration (the fields live in app_state.pacer).
// Never skips frames: a slow frame makes the later frames of the same period wait less, and
// lateness is never carried into the next period.
void pace_frame();
// Forgets every timing, as before the first frame.
void reset_frame_pacer();
