// kelvane-sim from the title, as a player would go: SPEED ROAD, CHAOS ROAD, a grade test and a
// course from OTHER COURSE, each started, played a little, paused, restarted and left for the
// title again, with the state summaries showing every step.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/game_copy.h"
#include "support/temp_folder.h"

namespace {

std::vector<std::string> run_sim(const std::string& arguments) {
  std::vector<std::string> lines;
  const std::string command = std::string(KELVANE_TOOL_DIR) + "/kelvane-sim " + arguments + " 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return lines;
  std::array<char, 1 << 16> buf;
  while (fgets(buf.data(), buf.size(), out) != nullptr) {
    std::string line = buf.data();
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  if (pclose(out) != 0) lines.clear();
  return lines;
}

int64_t field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const size_t at = line.find(key);
  return at == std::string::npos ? -999999 : std::stoll(line.substr(at + key.size()));
}

std::string text_field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":\"";
  const size_t at = line.find(key);
  if (at == std::string::npos) return "?";
  return line.substr(at + key.size(), line.find('"', at + key.size()) - at - key.size());
}

// Entry `index` of a JSON array of integers.
int64_t array_entry(const std::string& line, const std::string& name, int index) {
  const std::string key = "\"" + name + "\":[";
  size_t at = line.find(key);
  if (at == std::string::npos) return -999999;
  at += key.size();
  for (int i = 0; i < index; ++i) at = line.find(',', at) + 1;
  return std::stoll(line.substr(at));
}

// One course's part of the script: the frames at which its steps can be seen.
struct Leg {
  std::string name;
  int chosen;     // the start-level (or grade) screen is showing
  int started;    // the countdown has begun
  int moved;      // after a shift left
  int dropped;    // after a hard drop
  int paused;     // the pause menu is open
  int restarted;  // the countdown of the restart
  int back;       // on the title menu again
};

// Appends a leg to `script` starting at `frame` on the title menu; `downs` moves the title
// cursor, `list_downs` (OTHER COURSE) moves in the list.
Leg add_leg(std::string* script, int* frame, const std::string& name, int downs, int list_downs) {
  Leg leg;
  leg.name = name;
  int f = *frame;
  auto at = [&](int when, const std::string& what) { *script += std::to_string(when) + " " + what + "\n"; };
  for (int i = 0; i < downs; ++i, f += 2) at(f, "down");
  at(f, "decide");
  f += 2;
  if (list_downs >= 0) {
    for (int i = 0; i < list_downs; ++i, f += 2) at(f, "down");
    at(f, "decide");
    f += 2;
  }
  leg.chosen = f;  // summaries are taken after the frame count shown
  at(f, "decide");
  leg.started = f + 1;
  const int play = f + 1 + 180;  // first play frame
  at(play + 40, "left");
  leg.moved = play + 41;
  at(play + 50, "hard");
  leg.dropped = play + 51;
  at(play + 80, "pause");
  leg.paused = play + 81;
  at(play + 82, "down");
  at(play + 84, "decide");
  leg.restarted = play + 85;
  const int replay = play + 85 + 180;
  at(replay + 20, "pause");
  at(replay + 22, "up");
  at(replay + 24, "decide");
  leg.back = replay + 26;  // the title entry ran in the frame after the decision
  *frame = replay + 30;
  return leg;
}

TEST(KelvaneSimFromTheTitle, ReachesEveryKindOfCourseAndComesBack) {
  GameCopy game;
  TempFolder scripts;
  std::string script = "# from the title through four courses\n";
  int frame = 1;
  std::vector<Leg> legs;
  legs.push_back(add_leg(&script, &frame, "SPEED ROAD", 0, -1));
  legs.push_back(add_leg(&script, &frame, "CHAOS ROAD", 1, -1));
  legs.push_back(add_leg(&script, &frame, "GRADE TEST", 2, -1));
  legs.push_back(add_leg(&script, &frame, "OTHER COURSE", 3, 1));
  const std::string path = scripts.write("title_run.txt", script);
  const std::vector<std::string> lines =
      run_sim("--game-dir " + game.path() + " --input " + path + " --frames " + std::to_string(frame) + " --every 1");
  ASSERT_EQ(lines.size(), static_cast<size_t>(frame));
  auto after = [&lines](int frames) { return lines[frames - 1]; };  // the summary after `frames` frames

  const std::map<std::string, std::string> paths = {{"SPEED ROAD", "dat/archive/speed.kvcs"},
                                                    {"CHAOS ROAD", "dat/archive/chaos.kvcs"},
                                                    {"GRADE TEST", "dat/archive/grade_00.kvcs"}};
  int hard_drops = 0;
  for (size_t i = 0; i < legs.size(); ++i) {
    const Leg& leg = legs[i];
    SCOPED_TRACE(leg.name);
    const std::string chosen = after(leg.chosen);
    EXPECT_EQ(field(chosen, "scene_code"), 30);
    EXPECT_EQ(field(chosen, "title_cursor"), static_cast<int64_t>(i));
    if (paths.count(leg.name)) {
      EXPECT_EQ(text_field(chosen, "course_path"), paths.at(leg.name));
    } else {
      EXPECT_EQ(field(chosen, "other_course_index"), 1);
      EXPECT_EQ(text_field(chosen, "course_path").rfind("crs/", 0), 0U);
    }
    const std::string started = after(leg.started);
    EXPECT_EQ(field(started, "scene_code"), 100);
    EXPECT_EQ(field(started, "countdown_frames"), 180);
    EXPECT_EQ(field(started, "chosen_start_level"), 0);

    const std::string before_move = after(leg.moved - 1), moved = after(leg.moved);
    EXPECT_EQ(field(moved, "scene_code"), 211);
    EXPECT_EQ(field(moved, "piece_x"), field(before_move, "piece_x") - 1);
    const std::string dropped = after(leg.dropped);
    ++hard_drops;
    EXPECT_EQ(array_entry(dropped, "se_played", 7), hard_drops);  // "lockdown"
    EXPECT_NE(text_field(dropped, "music_path"), "");

    const std::string paused = after(leg.paused);
    EXPECT_EQ(field(paused, "pause_state"), 2);
    EXPECT_EQ(field(paused, "t_time"), field(after(leg.paused + 2), "t_time"));  // frozen
    const std::string restarted = after(leg.restarted);
    EXPECT_EQ(field(restarted, "scene_code"), 100);
    EXPECT_EQ(field(restarted, "pause_state"), 0);
    EXPECT_EQ(field(restarted, "t_tetrimino"), 0);
    EXPECT_EQ(text_field(restarted, "music_path"), "");  // stopped for the restart
    EXPECT_EQ(field(after(leg.restarted + 181), "scene_code") / 100, 2);

    const std::string back = after(leg.back);
    EXPECT_EQ(field(back, "scene_code"), 10);
    EXPECT_EQ(field(back, "title_cursor"), 0);
    EXPECT_EQ(text_field(back, "music_path"), "");
  }
  // Every menu step was heard: cursor moves, decisions, and the pause menu's own sounds.
  const std::string last = lines.back();
  EXPECT_EQ(array_entry(last, "se_played", 18), 1 + 2 + 3 + 1 + 4 * 2);  // "select"
  EXPECT_EQ(array_entry(last, "se_played", 20), 2 + 2 + 2 + 3 + 4 * 4);  // "decide"
  EXPECT_EQ(field(last, "speed_max_level"), 0);
  EXPECT_EQ(field(last, "grade_passed"), -1);
}

TEST(KelvaneSimCourseRun, TakesThePauseMenuLikeTheGame) {
  GameCopy game;
  TempFolder scripts;
  // Paused in the countdown, then restarted: the countdown begins again.
  const std::string path = scripts.write("pause.txt", "100 pause\n102 down\n104 decide\n");
  const std::vector<std::string> lines = run_sim("--game-dir " + game.path() + " --course " + game.file("dat/archive/speed.kvcs") +
                                                 " --input " + path + " --frames 110 --every 1");
  ASSERT_EQ(lines.size(), 110U);
  EXPECT_EQ(field(lines[100], "pause_state"), 2);
  // lines[k] is the summary after frame k: the countdown stood still from the pause on.
  EXPECT_EQ(field(lines[103], "countdown_frames"), field(lines[99], "countdown_frames"));
  EXPECT_EQ(field(lines[104], "scene_code"), 100);
  EXPECT_EQ(field(lines[104], "pause_state"), 0);
  EXPECT_EQ(field(lines[104], "countdown_frames"), 180);
  EXPECT_EQ(field(lines[104], "title_cursor"), 0);  // its career totals count as SPEED ROAD
}

}  // namespace
