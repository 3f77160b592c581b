// The entry point of kelvane: moves into the game folder (the executable's own folder, so
// every relative path means "beside the program") and runs the game on the SDL backend.
#include <unistd.h>  // readlink, chdir

#include <climits>  // PATH_MAX
#include <cstdio>   // printf for the verbose build's figures

#include "app/app_state.h"
#include "app/startup.h"

namespace {

// Changes the working directory to the folder holding this executable. Returns 0 or -1.
int enter_program_folder() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return -1;
  path[n] = '\0';
  for (ssize_t i = n - 1; i >= 0; --i) {
    if (path[i] == '/') {
      path[i == 0 ? 1 : i] = '\0';
      return chdir(path) == 0 ? 0 : -1;
    }
  }
  return -1;
}

}  // namespace

int main() {
  if (enter_program_folder() < 0) return -1;
  int code = run_game();
#ifdef KELVANE_VERBOSE
  double ms = app_state.pacer.fps_average_frame_ms;
  std::printf("last FPS average: %.3f ms per frame, %.2f FPS\n", ms, ms > 0 ? 1000.0 / ms : 0.0);
#endif
  return code;
}
