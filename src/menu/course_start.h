// Starting a course: everything it needs before the countdown (backgrounds, gimmicks in
// force from the first frame, texts, shape and rotation sets, layer images, volumes, the
// starting rank) and the start itself, shared by the start-level screen, the pause menu's
// restart and the simulator.
#pragma once

#include <cstdint>  // int32_t, int64_t

// Sets up the parsed course at play_state.level for its countdown. The play state must have
// been reset for this game already.
void prepare_course_start();

// Starts a game of the parsed course at play_state.level: resets the play state, notes the
// level as the chosen start level, prepares the start, deals the first pieces and sets the
// countdown scene. `seed` < 0 seeds the generator from the clock (as the game does); 0 and
// above give a repeatable deal.
void begin_course(int64_t seed);

// Makes `path` the selected course: parses it whole into the course store, notes its last
// level (-1 when the file cannot be read, after the parser's message box) and loads its
// record from the record path the parse set.
void select_course(const char* path);
// Parses the selected course whole again and notes its last level (the record in memory
// stays as it is).
void parse_selected_course();
