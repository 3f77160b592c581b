// Running one course headless: started the way the start-level screen starts it (parse,
// record, the course start with a seeded generator, the countdown), then frame by frame
// through the countdown, play and the pause menu without drawing.
#pragma once

#include <cstdint>

// Parses the course and starts it at `level` (clamped to the course's levels) with the
// generator seeded by `seed`. Returns 0, or -1 when the course file cannot be read.
int32_t start_course_run(const char* course_path, int32_t level, uint32_t seed);

// One frame of the game as the main loop runs it, without drawing: the devices' current state
// becomes hold counts, the pause action works, the scene runs, the frame's sound requests are
// played, and the virtual clock moves on one frame.
void course_run_frame();

// True once the game waits on its result screen (game over or clear).
bool course_run_finished();
// "gameover", "clear" or "running".
const char* course_run_result();
