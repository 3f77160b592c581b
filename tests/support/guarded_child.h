// Runs part of a test in a child process whose CPU time and waiting are capped, so that code
// stuck in a loop or waiting for input fails the test instead of hanging the whole run.
#pragma once

#include <functional>

// Runs body in a forked child and returns its result (0..99), or 100 + the signal that ended
// it (SIGXCPU past cpu_seconds of CPU time, SIGALRM past wall_seconds).
int run_guarded(const std::function<int()>& body, int cpu_seconds = 20, int wall_seconds = 60);
