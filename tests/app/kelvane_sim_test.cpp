// kelvane-sim end to end: start-up in a game folder, an input script driving the loop, and
// the state summaries it prints.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/game_copy.h"
#include "support/temp_folder.h"

namespace {

// status is pclose's wait status, or -1 if popen failed; lines are stdout with newlines removed.
struct SimRun {
  int status;
  std::vector<std::string> lines;
};

// Stderr is thrown away; a line longer than the 64 KiB buffer would come back from fgets as
// several entries.
SimRun run_sim(const std::string& arguments) {
  SimRun run{-1, {}};
  const std::string command = std::string(KELVANE_TOOL_DIR) + "/kelvane-sim " + arguments + " 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return run;
  std::array<char, 1 << 16> buf;
  while (fgets(buf.data(), buf.size(), out) != nullptr) {
    std::string line = buf.data();
    if (!line.empty() && line.back() == '\n') line.pop_back();
    run.lines.push_back(line);
  }
  run.status = pclose(out);
  return run;
}

TEST(KelvaneSim, RunsTheLoopFromAScriptAndPrintsSummaries) {
  TempFolder game;
  std::filesystem::create_directories(game.path() + "/dat/save");
  const std::string script = game.write("run.txt", "1 shot\n3 down\n");
  // 90 frames with a summary every 60 gives two lines: after frame 60 and after frame 90.
  SimRun run = run_sim("--game-dir " + game.path() + " --script " + script + " --frames 90 --every 60");
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 2U);
  EXPECT_EQ(run.lines[0].rfind("{\"frame\":60,\"scene_code\":10,\"pause_state\":0,", 0), 0U) << run.lines[0];
  // 983 / 60 = 16.38333…, the pacer's first average, in which the first frame has no duration of
  // its own.
  EXPECT_NE(run.lines[0].find("\"fps_average_frame_ms\":16.3833"), std::string::npos) << run.lines[0];
  EXPECT_EQ(run.lines[1].rfind("{\"frame\":90,", 0), 0U) << run.lines[1];
  // The single "3 down" moved the title cursor from 0 to 1.
  EXPECT_NE(run.lines[1].find("\"title_cursor\":1,"), std::string::npos) << run.lines[1];
  // Start-up and shut-down did their file work in the game folder.
  EXPECT_EQ(game.read("dat/save/system.save").size(), 256U);
  EXPECT_EQ(game.read("key.txt"), "44,45,200,205,208,203,44,46,45,47,42,200,57,1,25");
  // The "1 shot" line left exactly one picture in ss.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game.path() + "/ss"), {}), 1);
}

TEST(KelvaneSim, RefusesBadInputWithUsage) {
  TempFolder game;
  const std::string bad_script = game.write("bad.txt", "0 fly\n");
  // In order: a missing value, a negative count, an unknown option, a shot with no path, a
  // negative shot frame, an empty shot path, a zero draw interval, and a script with an unknown
  // input.
  const std::vector<std::string> arguments = {"--frames", "--frames -3", "--colour red", "--shot 5",
                                              "--shot -1:a.png", "--shot 5:", "--draw-every 0",
                                              "--game-dir " + game.path() + " --script " + bad_script};
  for (const std::string& a : arguments) {
    SCOPED_TRACE(a);
    SimRun run = run_sim(a);
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.lines.empty());
  }
}

TEST(KelvaneSim, DamagedSystemSaveStopsTheRun) {
  TempFolder game;
  // A save of 256 bytes of 0x01 is refused, and the run must leave the file as it found it.
  game.write("dat/save/system.save", std::string(256, '\x01'));
  SimRun run = run_sim("--game-dir " + game.path() + " --frames 5");
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(game.read("dat/save/system.save"), std::string(256, '\x01'));
}

// Reads the integer after "name": and returns -999999 when the key is absent; stoll stops at the
// first character after the number.
int64_t field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const size_t at = line.find(key);
  return at == std::string::npos ? -999999 : std::stoll(line.substr(at + key.size()));
}

// Random keys from the title wander through the whole program: the title side, the settings
// screens, play, and quits from the title, after which the run goes on at the title.
TEST(KelvaneSim, RandomKeysFromTheTitleReachMenusAndPlayAndOutliveQuits) {
  GameCopy game;
  constexpr int FRAMES = 8000, EVERY = 10;
  SimRun run = run_sim("--game-dir " + game.path() + " --random-keys 2 --frames " + std::to_string(FRAMES) +
                       " --every " + std::to_string(EVERY));
  ASSERT_EQ(run.status, 0);
  // 8000 frames at one summary every 10 frames gives 800 lines.
  ASSERT_EQ(run.lines.size(), static_cast<size_t>(FRAMES / EVERY));
  EXPECT_EQ(field(run.lines.back(), "frame"), FRAMES);
  bool title = false, settings = false, play = false;
  for (const std::string& line : run.lines) {
    const int64_t scene = field(line, "scene_code");
    // Scene codes 10..99 count as the title side, 300..599 as settings screens, 200..299 as play.
    title = title || (scene >= 10 && scene < 100);
    settings = settings || (scene >= 300 && scene < 600);
    play = play || (scene >= 200 && scene < 300);
  }
  EXPECT_TRUE(title);
  EXPECT_TRUE(settings);
  EXPECT_TRUE(play);
  EXPECT_GE(field(run.lines.back(), "quits"), 1);
}

TEST(KelvaneSim, RandomKeysFromTheTitleRepeatWithTheirSeed) {
  std::vector<std::string> ends;
  // Two fresh game copies with the same seed 9 must end with identical summaries.
  for (int run_index = 0; run_index < 2; ++run_index) {
    GameCopy game;
    SimRun run = run_sim("--game-dir " + game.path() + " --random-keys 9 --frames 1500");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1U);
    ends.push_back(run.lines[0]);
  }
  EXPECT_EQ(ends[0], ends[1]);
  // Scene code 0 means the run never left the title entry.
  EXPECT_NE(field(ends[0], "scene_code"), 0) << "never left the title entry";
}

// Long soaks draw one frame in K; a frame asked for as a picture is drawn all the same, so
// the picture shows that frame and not the last one drawn before it.
TEST(KelvaneSim, DrawEverySkipsDrawingButNeverASnapshotFrame) {
  GameCopy game;
  TempFolder pictures;
  const std::string first = pictures.path() + "/first.png", later = pictures.path() + "/later.png";
  SimRun run = run_sim("--game-dir " + game.path() + " --random-keys 4 --frames 40 --draw-every 1000 --shot 0:" +
                       first + " --shot 37:" + later);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 1U);
  EXPECT_EQ(field(run.lines[0], "frame"), 40);
  const std::string a = pictures.read("first.png"), b = pictures.read("later.png");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_TRUE(a != b) << "frame 37 was not drawn";
}

}  // namespace
