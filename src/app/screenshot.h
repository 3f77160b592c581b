// Screenshots: the presented frame saved as a BMP in "ss" beside the program, named after
// the local date and time with a number 1..99 for several captures within one second.
#pragma once

#include <cstdint>  // int32_t

#include "media/clock.h"

constexpr const char* SCREENSHOT_FOLDER = "ss";
constexpr int32_t SCREENSHOT_MAX_NUMBER = 99;
constexpr int32_t SCREENSHOT_PATH_BYTES = 64;

// Writes the path for a capture at time `at` into out: the first of numbers 1..98 not taken
// yet, else 99 (replaced if it exists).
void screenshot_path(const LocalDateTime& at, char* out, int32_t out_bytes);
// Creates "ss" if needed and saves the back buffer there. Failures are not reported.
void capture_screenshot();
