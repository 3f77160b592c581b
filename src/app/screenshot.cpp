// Choosing the screenshot's name and saving the back buffer under it.
#include "app/screenshot.h"

#include <cstdio>  // snprintf

#include "media/bmp.h"
#include "media/files.h"
#include "media/window.h"  // SCREEN_WIDTH, SCREEN_HEIGHT

void screenshot_path(const LocalDateTime& at, char* out, int32_t out_bytes) {
  for (int32_t n = 1; n <= SCREENSHOT_MAX_NUMBER; ++n) {
    std::snprintf(out, out_bytes, "%s/%04dy%02dm%02dd%02dh%02dm%02ds_%d.bmp", SCREENSHOT_FOLDER, at.year, at.month,
                  at.day, at.hour, at.minute, at.second, n);
    // Each number is tried from 1, stopping at the first free name; for example, with _1 and _2
    // taken the result is _3. Number 99 is returned without a check, so it replaces any existing
    // file.
    if (n == SCREENSHOT_MAX_NUMBER || !path_exists(out)) return;
  }
}

void capture_screenshot() {
  if (!path_is_folder(SCREENSHOT_FOLDER)) make_folder(SCREENSHOT_FOLDER);
  char path[SCREENSHOT_PATH_BYTES];
  // The time is read once, so every candidate name carries the same second.
  screenshot_path(clock_local_time(), path, SCREENSHOT_PATH_BYTES);
  save_screen_bmp(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, path);
}
