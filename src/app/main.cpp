// The entry point of kelvane: answers --help, --version and --where, moves into the game folder
// (beside the program, or the player's own folder for an installed copy) and runs the game on
// the SDL backend.
#include <unistd.h>  // readlink, chdir

#include <climits>  // PATH_MAX
#include <cstdio>   // printf, fprintf
#include <cstdlib>  // getenv
#include <cstring>  // strcmp
#include <string>

#include "app/app_state.h"
#include "app/run_folder.h"
#include "app/startup.h"

#ifndef KELVANE_VERSION
#define KELVANE_VERSION "unknown"
#endif

namespace {

constexpr int EXIT_USAGE = 2;

constexpr const char* USAGE =
    "Usage: kelvane [--help | --version | --where]\n"
    "Kelvane, a falling-block puzzle game. Started without arguments it opens the game.\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  --where    show the folder the game keeps its settings, records and screenshots in\n";

// The folder holding this executable, or "" when it cannot be found.
std::string program_folder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  path[n] = '\0';
  for (ssize_t i = n - 1; i >= 0; --i) {
    if (path[i] == '/') {
      path[i == 0 ? 1 : i] = '\0';
      return path;
    }
  }
  return {};
}

int plan_from_environment(GameFolderPlan* plan) {
  const std::string program = program_folder();
  if (program.empty()) {
    std::fprintf(stderr, "kelvane: cannot find the folder of the program\n");
    return -1;
  }
  if (plan_game_folder(program.c_str(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), plan) < 0) {
    std::fprintf(stderr, "kelvane: no home folder to keep the player's files in (set HOME)\n");
    return -1;
  }
  return 1;
}

// Prepares the game folder and changes into it. Returns 0 or -1 (reason on stderr).
int enter_game_folder() {
  GameFolderPlan plan;
  if (plan_from_environment(&plan) < 0) return -1;
  std::string error;
  if (prepare_game_folder(plan, &error) < 0) {
    std::fprintf(stderr, "kelvane: %s\n", error.c_str());
    return -1;
  }
  if (chdir(plan.run_folder.c_str()) != 0) {
    std::fprintf(stderr, "kelvane: cannot enter %s\n", plan.run_folder.c_str());
    return -1;
  }
  return 0;
}

// Answers the one argument the program takes, or refuses it. Returns the exit code.
int answer_argument(const char* argument) {
  if (std::strcmp(argument, "--help") == 0) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (std::strcmp(argument, "--version") == 0) {
    std::printf("kelvane %s\n", KELVANE_VERSION);
    return 0;
  }
  if (std::strcmp(argument, "--where") == 0) {
    GameFolderPlan plan;
    if (plan_from_environment(&plan) < 0) return 1;
    std::printf("%s\n", plan.run_folder.c_str());
    return 0;
  }
  std::fprintf(stderr, "kelvane: unknown argument '%s' (try kelvane --help)\n", argument);
  return EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) return answer_argument(argv[1]);
  if (argc > 2) {
    std::fprintf(stderr, "kelvane: takes at most one argument (try kelvane --help)\n");
    return EXIT_USAGE;
  }
  if (enter_game_folder() < 0) return -1;
  int code = run_game();
#ifdef KELVANE_VERBOSE
  double ms = app_state.pacer.fps_average_frame_ms;
  std::printf("last FPS average: %.3f ms per frame, %.2f FPS\n", ms, ms > 0 ? 1000.0 / ms : 0.0);
#endif
  return code;
}
