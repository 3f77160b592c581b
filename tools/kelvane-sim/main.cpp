// kelvane-sim: runs the game headless in a game folder for a number of frames, fed by an
// input script, and prints state summaries as JSON lines.
#include <unistd.h>  // chdir

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/input_script.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "media/headless.h"
#include "media/input_devices.h"
#include "state_summary.h"

namespace {

struct SimOptions {
  std::string game_dir = KELVANE_DEFAULT_GAME_DIR;
  std::string script_path;
  int32_t frames = 600;
  int32_t every = 0;  // also print after every this many frames; 0 = only at the end
};

// One command-line option: its name, whether it takes a value, and how it is applied.
struct OptionSpec {
  const char* name;
  const char* help;
  bool (*apply)(SimOptions* o, const char* value);
};

bool parse_frames(const char* v, int32_t* out, int32_t minimum) {
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  if (*v == '\0' || *end != '\0' || n < minimum || n > 100000000L) return false;
  *out = static_cast<int32_t>(n);
  return true;
}

const OptionSpec OPTIONS[] = {
    {"--game-dir", "DIR   game folder to run in (default: the build's game folder)",
     [](SimOptions* o, const char* v) { o->game_dir = v; return true; }},
    {"--script", "FILE    input script to play", [](SimOptions* o, const char* v) { o->script_path = v; return true; }},
    {"--frames", "N       frames to run after start-up (default 600)",
     [](SimOptions* o, const char* v) { return parse_frames(v, &o->frames, 0); }},
    {"--every", "K        also print a summary after every K frames",
     [](SimOptions* o, const char* v) { return parse_frames(v, &o->every, 0); }},
};

void print_usage() {
  std::fprintf(stderr, "usage: kelvane-sim [options]\n");
  for (const OptionSpec& o : OPTIONS) std::fprintf(stderr, "  %s %s\n", o.name, o.help);
  std::fprintf(stderr, "Prints one JSON state summary per line (\"frame\" = frames run so far).\n");
}

bool parse_options(int argc, char** argv, SimOptions* options) {
  for (int i = 1; i < argc; ++i) {
    const OptionSpec* match = nullptr;
    for (const OptionSpec& o : OPTIONS) {
      if (std::strcmp(argv[i], o.name) == 0) match = &o;
    }
    if (match == nullptr || i + 1 >= argc) {
      std::fprintf(stderr, "kelvane-sim: %s '%s'\n", match ? "missing value for" : "unknown option", argv[i]);
      return false;
    }
    if (!match->apply(options, argv[++i])) {
      std::fprintf(stderr, "kelvane-sim: bad value '%s' for %s\n", argv[i], match->name);
      return false;
    }
  }
  return true;
}

bool load_script(const std::string& path, InputScript* script) {
  script->count = 0;
  if (path.empty()) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kelvane-sim: cannot read %s\n", path.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (parse_input_script(text.str().c_str(), script) < 0) {
    std::fprintf(stderr, "kelvane-sim: %s: %s\n", path.c_str(), script->error);
    return false;
  }
  return true;
}

void print_summary(int32_t frames) {
  static JsonLine j;
  json_begin(&j);
  add_state_summary(&j, frames);
  json_print(&j);
}

}  // namespace

int main(int argc, char** argv) {
  SimOptions options;
  if (!parse_options(argc, argv, &options)) {
    print_usage();
    return 2;
  }
  auto script = std::make_unique<InputScript>();
  if (!load_script(options.script_path, script.get())) return 2;
  if (chdir(options.game_dir.c_str()) != 0) {
    std::fprintf(stderr, "kelvane-sim: cannot enter game folder %s\n", options.game_dir.c_str());
    return 2;
  }
  if (game_start_up() < 0) {
    std::fprintf(stderr, "kelvane-sim: start-up failed (%s)\n", headless_last_message_text());
    return 1;
  }
  headless_set_joypad_count(input_script_uses_joypad(*script));
  int32_t frames = 0;
  while (frames < options.frames) {
    uint8_t keyboard[KEYBOARD_CODES];
    uint32_t pad = 0;
    input_script_devices(*script, frames, keyboard, &pad);
    headless_set_keyboard(keyboard);
    headless_set_joypad(pad);
    const int32_t go_on = run_frame();
    ++frames;
    if (!go_on) break;
    if (options.every > 0 && frames % options.every == 0 && frames < options.frames) print_summary(frames);
  }
  print_summary(frames);
  game_shut_down();
  return 0;
}
