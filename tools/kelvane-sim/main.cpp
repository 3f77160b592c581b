// kelvane-sim: runs the game headless in a game folder for a number of frames, from the title
// or straight into a course, fed by an input script, the bot or random keys, and prints state
// summaries as JSON lines; --shot writes chosen frames as pictures; --bench measures the play
// engine's speed.
#include <unistd.h>  // chdir

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/input_script.h"
#include "app/input_state.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "media/headless.h"
#include "media/canvas.h"
#include "media/input_devices.h"
#include "render/compose_frame.h"
#include "bot.h"
#include "course_run.h"
#include "shots.h"
#include "state_summary.h"

namespace {

struct SimOptions {
  std::string game_dir = KELVANE_DEFAULT_GAME_DIR;
  std::string script_path;
  std::string course_path;  // empty: run the whole program from the title
  int32_t level = 0;
  int32_t seed = 1;
  int32_t frames = 600;
  int32_t every = 0;  // also print after every this many frames; 0 = only at the end
  bool bot = false;
  int32_t random_keys = -1;  // >= 0: random key presses from this seed
  bool restart = false;      // course runs: start again after each result, seed + 1
  bool bench = false;
  int32_t draw_every = 1;   // runs from the title: draw one frame in this many
  std::vector<Shot> shots;  // frames to write as pictures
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

bool parse_int(const char* v, int32_t* out) {
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  if (*v == '\0' || *end != '\0' || n < -2147483647L || n > 2147483647L) return false;
  *out = static_cast<int32_t>(n);
  return true;
}

bool set_flag(bool* flag) {
  *flag = true;
  return true;
}

const OptionSpec OPTIONS[] = {
    {"--game-dir", "DIR   game folder to run in (default: the build's game folder)",
     [](SimOptions* o, const char* v) { o->game_dir = v; return true; }},
    {"--course", "PATH    start this course directly, as the start-level screen does",
     [](SimOptions* o, const char* v) { o->course_path = v; return true; }},
    {"--level", "N         start level of --course (default 0)", [](SimOptions* o, const char* v) { return parse_int(v, &o->level); }},
    {"--seed", "N          piece generator seed of --course (default 1)",
     [](SimOptions* o, const char* v) { return parse_int(v, &o->seed); }},
    {"--input", "FILE     input script to play", [](SimOptions* o, const char* v) { o->script_path = v; return true; }},
    {"--script", "FILE    the same as --input", [](SimOptions* o, const char* v) { o->script_path = v; return true; }},
    {"--bot", "           let the bot play --course", [](SimOptions* o, const char*) { return set_flag(&o->bot); }},
    {"--random-keys", "N  press random keys (seed N); from the title, a quit goes back to the title", [](SimOptions* o, const char* v) { return parse_int(v, &o->random_keys) && o->random_keys >= 0; }},
    {"--restart", "       after a --course result, start again with the next seed", [](SimOptions* o, const char*) { return set_flag(&o->restart); }},
    {"--frames", "N       frames to run after start-up (default 600)",
     [](SimOptions* o, const char* v) { return parse_frames(v, &o->frames, 0); }},
    {"--dump-every", "K   also print a summary after every K frames",
     [](SimOptions* o, const char* v) { return parse_frames(v, &o->every, 0); }},
    {"--every", "K        the same as --dump-every", [](SimOptions* o, const char* v) { return parse_frames(v, &o->every, 0); }},
    {"--shot", "FRAME:FILE  write frame FRAME (0 = the run's first) as a PNG picture; repeatable",
     [](SimOptions* o, const char* v) { return parse_shot(v, &o->shots); }},
    {"--bench", "         print the play engine's frames per second over the run",
     [](SimOptions* o, const char*) { return set_flag(&o->bench); }},
    {"--draw-every", "K   from the title: draw one frame in K (and every --shot frame); the others run\n"
     "                   menus, play and sound without drawing, for long soaks (default 1)",
     [](SimOptions* o, const char* v) { return parse_frames(v, &o->draw_every, 1); }},
};

// Options that take no value.
bool is_switch(const char* name) {
  return std::strcmp(name, "--bot") == 0 || std::strcmp(name, "--restart") == 0 || std::strcmp(name, "--bench") == 0;
}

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
    const bool takes_value = match != nullptr && !is_switch(match->name);
    if (match == nullptr || (takes_value && i + 1 >= argc)) {
      std::fprintf(stderr, "kelvane-sim: %s '%s'\n", match ? "missing value for" : "unknown option", argv[i]);
      return false;
    }
    if (!match->apply(options, takes_value ? argv[++i] : "")) {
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

// What a course run adds to each summary.
struct CourseRunFigures {
  bool course;
  int32_t games;       // games finished so far (--restart)
  int32_t seed;        // the seed of the game in play
  double engine_seconds;
  bool bench;
};

// quits: quits from the title so far in a random-keys run from the title, else -1 (not shown).
void print_summary(int32_t frames, const CourseRunFigures& figures, int32_t quits = -1) {
  static JsonLine j;
  json_begin(&j);
  add_state_summary(&j, frames);
  if (quits >= 0) json_int(&j, "quits", quits);
  if (figures.course) {
    json_string(&j, "result", course_run_result());
    json_int(&j, "seed", figures.seed);
    json_int(&j, "games", figures.games);
  }
  if (figures.bench) json_double(&j, "frames_per_second", figures.engine_seconds > 0 ? frames / figures.engine_seconds : 0.0);
  json_print(&j);
}

// A small generator of its own for random keys, apart from the game's.
uint32_t next_random(uint32_t* state) {
  *state ^= *state << 13;
  *state ^= *state >> 17;
  *state ^= *state << 5;
  return *state;
}

// An action random keys press, and how rarely: pressed in about one frame in press_one_in.
struct RandomKey {
  int32_t action;
  uint32_t press_one_in;
};
// In a course run: the actions of play.
constexpr RandomKey PLAY_KEYS[] = {{ACTION_LEFT, 16},         {ACTION_RIGHT, 16},          {ACTION_DOWN, 16},
                                   {ACTION_ROTATE_LEFT_1, 16}, {ACTION_ROTATE_LEFT_2, 16},  {ACTION_ROTATE_RIGHT_1, 16},
                                   {ACTION_ROTATE_RIGHT_2, 16}, {ACTION_HOLD, 16},          {ACTION_MIDDLE_DROP, 16},
                                   {ACTION_HARD_DROP, 16},     {ACTION_DECIDE, 16}};
// From the title: every action but the screenshot (each would leave a picture in the game
// folder). Backing out and pausing are rarer (cancel shares its key with a right turn by
// default), so that the menus lead on into the settings, the key assignment, play and the
// pause menu rather than always back to the title.
constexpr RandomKey TITLE_KEYS[] = {{ACTION_DECIDE, 16},          {ACTION_CANCEL, 96},         {ACTION_UP, 16},
                                    {ACTION_RIGHT, 16},           {ACTION_DOWN, 16},           {ACTION_LEFT, 16},
                                    {ACTION_ROTATE_LEFT_1, 16},   {ACTION_ROTATE_LEFT_2, 16},  {ACTION_ROTATE_RIGHT_1, 96},
                                    {ACTION_ROTATE_RIGHT_2, 16},  {ACTION_HOLD, 16},           {ACTION_MIDDLE_DROP, 16},
                                    {ACTION_HARD_DROP, 16},       {ACTION_PAUSE, 900}};

// Random presses of the given actions' keys (as bound now): each held or released at random,
// a few frames at a time, so presses, holds past the shift delay and releases all happen.
template <size_t N>
void press_random_keys(uint32_t* state, const RandomKey (&keys)[N]) {
  static uint8_t keyboard[KEYBOARD_CODES];
  for (const RandomKey& key : keys) {
    const int32_t code = input_state.key_map[key.action];
    if (code < 0 || code >= KEYBOARD_CODES) continue;
    if (next_random(state) % key.press_one_in == 0) keyboard[code] = 1;
    const uint32_t release = next_random(state) % 16;
    if (release == 1 || release == 2) keyboard[code] = 0;
  }
  headless_set_keyboard(keyboard);
}

// Runs --course: the course from its start, frame by frame, until the result screen waits
// (or, with --restart, until the frame budget is spent).
int32_t run_course(const SimOptions& options, const InputScript& script) {
  CourseRunFigures figures = {true, 0, options.seed, 0.0, options.bench};
  if (start_course_run(options.course_path.c_str(), options.level, static_cast<uint32_t>(options.seed)) < 0) {
    std::fprintf(stderr, "kelvane-sim: cannot read course %s\n", options.course_path.c_str());
    return 1;
  }
  bot_reset();
  uint32_t random_state = 0x9E3779B9u ^ static_cast<uint32_t>(options.random_keys);
  int32_t frames = 0;
  while (frames < options.frames) {
    if (options.bot) {
      bot_press_keys();
    } else if (options.random_keys >= 0) {
      press_random_keys(&random_state, PLAY_KEYS);
    } else {
      uint8_t keyboard[KEYBOARD_CODES];
      uint32_t pad = 0;
      input_script_devices(script, frames, keyboard, &pad);
      headless_set_keyboard(keyboard);
      headless_set_joypad(pad);
    }
    const auto started = std::chrono::steady_clock::now();
    course_run_frame();
    figures.engine_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!options.shots.empty()) {
      // Pictures need every frame drawn, as the game draws them: animations count drawn frames.
      canvas_clear();
      compose_frame();
      if (!take_shots(options.shots, frames)) return 1;
    }
    ++frames;
    if (course_run_finished()) {
      if (!options.restart) break;
      figures.games += 1;
      figures.seed += 1;
      start_course_run(options.course_path.c_str(), options.level, static_cast<uint32_t>(figures.seed));
      bot_reset();
    }
    if (options.every > 0 && frames % options.every == 0 && frames < options.frames) print_summary(frames, figures);
  }
  print_summary(frames, figures);
  if (options.bench) {
    std::fprintf(stderr, "kelvane-sim: %d frames of play in %.3f s: %.0f frames per second\n", frames,
                 figures.engine_seconds, figures.engine_seconds > 0 ? frames / figures.engine_seconds : 0.0);
  }
  return 0;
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
  // The course is named from where the simulator was started, not from the game folder.
  if (!options.course_path.empty()) options.course_path = std::filesystem::absolute(options.course_path).string();
  if (chdir(options.game_dir.c_str()) != 0) {
    std::fprintf(stderr, "kelvane-sim: cannot enter game folder %s\n", options.game_dir.c_str());
    return 2;
  }
  if (game_start_up() < 0) {
    std::fprintf(stderr, "kelvane-sim: start-up failed (%s)\n", headless_last_message_text());
    return 1;
  }
  headless_set_joypad_count(input_script_uses_joypad(*script));
  if (!options.course_path.empty()) {
    const int32_t code = run_course(options, *script);
    game_shut_down();
    return code;
  }
  const CourseRunFigures none = {};
  uint32_t random_state = 0x9E3779B9u ^ static_cast<uint32_t>(options.random_keys);
  int32_t frames = 0;
  int32_t quits = options.random_keys >= 0 ? 0 : -1;
  while (frames < options.frames) {
    if (options.random_keys >= 0) {
      press_random_keys(&random_state, TITLE_KEYS);
    } else {
      uint8_t keyboard[KEYBOARD_CODES];
      uint32_t pad = 0;
      input_script_devices(*script, frames, keyboard, &pad);
      headless_set_keyboard(keyboard);
      headless_set_joypad(pad);
    }
    const int32_t go_on = run_frame(frames % options.draw_every == 0 || shot_wanted(options.shots, frames));
    if (go_on && !take_shots(options.shots, frames)) return 1;
    ++frames;
    if (!go_on) {
      // Random keys quit from the title now and then; the run goes on at the title entry, as
      // after a fresh start, until its frames are spent.
      if (options.random_keys < 0) break;
      app_state.scene_code = SCENE_TITLE_ENTRY;
      quits += 1;
    }
    if (options.every > 0 && frames % options.every == 0 && frames < options.frames) print_summary(frames, none, quits);
  }
  print_summary(frames, none, quits);
  game_shut_down();
  return 0;
}
