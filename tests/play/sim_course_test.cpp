// kelvane-sim on a course: started directly at a level with a seed, played from a script, by
// the bot or not at all, printing its summaries with the result; the same run twice gives
// the same output.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "media/images.h"
#include "support/game_copy.h"
#include "support/temp_folder.h"

namespace {

// A game folder of its own with the bot's fixture course in it (its record lands beside it).
class SimCourse : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::string(KELVANE_TEST_DATA_DIR) + "/play2/bot_1g.kvcs", course());
  }

  std::string course() const { return game_.file("bot_1g.kvcs"); }

  std::vector<std::string> run(const std::string& arguments, int* status = nullptr) {
    const std::string command = std::string(KELVANE_TOOL_DIR) + "/kelvane-sim --game-dir " + game_.path() +
                                " --course " + course() + " " + arguments + " 2>/dev/null";
    std::vector<std::string> lines;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return lines;
    std::array<char, 1 << 16> buf;
    while (fgets(buf.data(), buf.size(), out) != nullptr) {
      std::string line = buf.data();
      if (!line.empty() && line.back() == '\n') line.pop_back();
      lines.push_back(line);
    }
    const int code = pclose(out);
    if (status != nullptr) *status = code;
    return lines;
  }

  GameCopy game_;
  TempFolder scripts_;
};

// The integer value of a field of a summary line, or -999999 when it is missing.
int64_t field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const size_t at = line.find(key);
  return at == std::string::npos ? -999999 : std::stoll(line.substr(at + key.size()));
}

std::string text_field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":\"";
  const size_t at = line.find(key);
  if (at == std::string::npos) return "";
  return line.substr(at + key.size(), line.find('"', at + key.size()) - at - key.size());
}

TEST_F(SimCourse, TheSameSeedAndInputGiveTheSameRun) {
  const std::vector<std::string> first = run("--bot --seed 5 --frames 3000 --dump-every 1000");
  ASSERT_EQ(first.size(), 3U);
  EXPECT_EQ(run("--bot --seed 5 --frames 3000 --dump-every 1000"), first);
  const std::vector<std::string> other = run("--bot --seed 6 --frames 3000 --dump-every 1000");
  ASSERT_EQ(other.size(), 3U);
  EXPECT_NE(other[2], first[2]);
  EXPECT_EQ(field(first[0], "frame"), 1000);
  EXPECT_EQ(text_field(first[2], "result"), "running");
}

TEST_F(SimCourse, AScriptPlaysThroughTheActionMap) {
  // The countdown takes 180 frames and the first appearance delay 26 more: the first piece
  // appears in frame 206. Hard drops every 40 frames from frame 210 lock one piece each.
  std::string script = "# hard drops\n";
  for (int32_t i = 0; i < 5; ++i) script += std::to_string(210 + 40 * i) + " hard\n";
  const std::string path = scripts_.write("drops.txt", script);
  const std::vector<std::string> lines = run("--input " + path + " --frames 400");
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(field(lines[0], "t_tetrimino"), 6);  // five dropped, the sixth in play
  EXPECT_EQ(field(lines[0], "piece_y"), 31 + 400 - 398);  // falling one row a frame
  EXPECT_EQ(field(lines[0], "t_time"), 400 - 180);
  EXPECT_EQ(text_field(lines[0], "result"), "running");
}

TEST_F(SimCourse, ShotsWriteTheComposedFramesAsPictures) {
  TempFolder out;
  const std::string first = out.file("first.png"), later = out.file("later.png"), again = out.file("again.png");
  int status = -1;
  run("--frames 12 --shot 0:" + first + " --shot 11:" + later + " --shot 11:" + again, &status);
  ASSERT_EQ(status, 0);
  for (const std::string& path : {first, later, again}) {
    const int32_t picture = image_load(path.c_str());
    int32_t w = 0, h = 0;
    EXPECT_EQ(image_size(picture, &w, &h), 1) << path;
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    image_release(picture);
  }
  EXPECT_EQ(out.read("later.png"), out.read("again.png"));
  // A picture that cannot be written ends the run with a failure.
  run("--frames 3 --shot 1:" + out.file("missing/folder.png"), &status);
  EXPECT_NE(status, 0);
}

TEST_F(SimCourse, NobodyPlayingEndsInAGameOver) {
  int status = -1;
  const std::vector<std::string> lines = run("--frames 100000", &status);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text_field(lines[0], "result"), "gameover");
  EXPECT_EQ(field(lines[0], "scene_code"), 222);
  EXPECT_LT(field(lines[0], "frame"), 100000);
  EXPECT_EQ(std::filesystem::file_size(game_.file("bot_1g.save")), 64U);  // the record written at the end
}

TEST_F(SimCourse, TheBotKeepsClearingLines) {
  const std::vector<std::string> lines = run("--bot --seed 2 --frames 20000");
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(text_field(lines[0], "result"), "running");
  EXPECT_GT(field(lines[0], "t_line"), 100);
}

TEST_F(SimCourse, AStartLevelBeyondTheCourseStartsAtItsLastLevel) {
  const std::vector<std::string> lines = run("--level 7 --frames 10");
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(field(lines[0], "level"), 0);
  EXPECT_EQ(field(lines[0], "last_level"), 0);
  EXPECT_EQ(field(lines[0], "scene_code"), 100);
}

}  // namespace
