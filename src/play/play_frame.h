// The play frame: one frame of the play state machine (scene codes 200..299, not paused).
#pragma once

// Handler of scene codes 2xx while not paused.
void play_frame();
