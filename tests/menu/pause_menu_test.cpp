// The pause menu and the result screens, reached from the title like a player: pausing and
// resuming after the three-second countdown, restarting from the chosen level, going back to
// the title, the course record written on every decision, and the result screens' rest.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "course/course_data.h"
#include "menu/pause_menu.h"
#include "menu/title_state.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "save/course_record.h"
#include "save/save_mask.h"
#include "support/rules_state.h"
#include "support/title_game.h"

namespace {

// From the title to SPEED ROAD's first play frame, started at `start_level`.
void start_speed_road(TitleGame& game, int start_level = 0) {
  std::string script = "0 decide\n";
  for (int i = 0; i < start_level; ++i) script += std::to_string(2 + 2 * i) + " up\n";
  script += std::to_string(2 + 2 * start_level) + " decide\n";
  game.play(script, 3 + 2 * start_level);
  ASSERT_EQ(app_state.scene_code, SCENE_COUNTDOWN);
  game.play("", COUNTDOWN_FRAMES);
  ASSERT_EQ(app_state.scene_code, SCENE_LEVEL_BEGIN);
}

// Plays with hard drops every other frame until the game is over (or `limit` frames).
void top_out(TitleGame& game, int limit) {
  for (int i = 0; i < limit && app_state.scene_code / 10 != 22; i += 2) game.play("1 hard", 2);
}

TEST(PauseMenu, PausingInTheFirstPlayFrameAndResumingTakes180Frames) {
  TitleGame game;
  ASSERT_EQ(game.start(), 1);
  start_speed_road(game);
  auto before = std::make_unique<PlayState>(play_state);
  const int decides = game.se(SE_DECIDE_SLOT);
  game.play("0 pause", 1);
  EXPECT_EQ(app_state.pause_state, PAUSE_RESUME);  // the menu opens in the same frame
  EXPECT_EQ(game.se(SE_DECIDE_SLOT) - decides, 1);
  game.play("1 pause\n3 cancel", 5);  // neither does anything in the menu
  EXPECT_EQ(app_state.pause_state, PAUSE_RESUME);
  game.play("1 decide", 2);  // resume: the countdown starts in this frame
  game.play("", 179);
  EXPECT_EQ(app_state.pause_state, PAUSE_COUNTDOWN_LAST);
  EXPECT_EQ(app_state.scene_code, SCENE_LEVEL_BEGIN);
  game.play("", 1);  // 180 frames after the one resume was chosen in
  EXPECT_EQ(app_state.pause_state, 0);
  EXPECT_TRUE(same_rules_state(*before, play_state));  // nothing of the game moved
  game.play("", 1);
  EXPECT_EQ(play_state.t_time, 1);  // and play goes on from where it stopped
}

TEST(PauseMenu, PieceStandsStillWhilePaused) {
  TitleGame game;
  ASSERT_EQ(game.start(), 1);
  start_speed_road(game);
  for (int i = 0; i < 200 && app_state.scene_code != SCENE_ACTIVE_PIECE; ++i) game.play("", 1);
  game.play("", 30);  // falling
  ASSERT_EQ(app_state.scene_code, SCENE_ACTIVE_PIECE);
  const int x = play_state.piece_x, y = play_state.piece_y, t_time = play_state.t_time;
  game.play("0 pause\n2 decide\n100 left\n120 hard", 183);
  EXPECT_EQ(app_state.pause_state, 0);
  EXPECT_EQ(play_state.piece_x, x);
  EXPECT_EQ(play_state.piece_y, y);
  EXPECT_EQ(play_state.t_time, t_time);
}

TEST(PauseMenu, CountdownFreezesWhilePausedAndRunsOnAfterwards) {
  TitleGame game;
  ASSERT_EQ(game.start(), 1);
  game.play("0 decide\n2 decide", 3);
  game.play("", 50);
  ASSERT_EQ(app_state.countdown_frames, 130);
  game.play("0 pause\n2 decide", 3 + 180);
  EXPECT_EQ(app_state.pause_state, 0);
  EXPECT_EQ(app_state.countdown_frames, 130);
  game.play("", 129);
  EXPECT_EQ(app_state.scene_code, SCENE_COUNTDOWN);
  game.play("", 1);
  EXPECT_EQ(app_state.scene_code, SCENE_LEVEL_BEGIN);
}

TEST(PauseMenu, CursorWrapsAndMovesOncePerPress) {
  TitleGame game;
  ASSERT_EQ(game.start(), 1);
  start_speed_road(game);
  game.play("0 pause", 1);
  const int selects = game.se(SE_SELECT_SLOT);
  game.play("1 down 40", 41);  // held: one step only
  EXPECT_EQ(app_state.pause_state, PAUSE_RESTART);
  game.play("1 down", 2);
  EXPECT_EQ(app_state.pause_state, PAUSE_BACK_TO_MENU);
  game.play("1 down", 2);
  EXPECT_EQ(app_state.pause_state, PAUSE_RESUME);
  game.play("1 up", 2);
  EXPECT_EQ(app_state.pause_state, PAUSE_BACK_TO_MENU);
  EXPECT_EQ(game.se(SE_SELECT_SLOT) - selects, 4);
}

TEST(PauseMenu, RestartStartsAgainFromTheChosenLevelWithAFreshGame) {
  TitleGame game;
  game.write_record("dat/save/speed.save", {{RECORD_MAX_LEVEL, 10}});  // start levels up to 5
  ASSERT_EQ(game.start(), 1);
  start_speed_road(game, 5);
  EXPECT_EQ(title_state.chosen_start_level, 5);
  game.play("30 hard\n60 hard\n90 hard", 120);
  ASSERT_GT(play_state.t_tetrimino, 1);
  int32_t first_queue[QUEUE_LENGTH];
  std::memcpy(first_queue, play_state.next_queue, sizeof first_queue);
  game.play("0 pause\n2 down\n4 decide", 5);
  EXPECT_EQ(app_state.scene_code, SCENE_COUNTDOWN);
  EXPECT_EQ(app_state.pause_state, 0);
  EXPECT_EQ(app_state.countdown_frames, COUNTDOWN_FRAMES);
  EXPECT_EQ(play_state.level, 5);
  EXPECT_EQ(play_state.start_level_index, 5);
  EXPECT_EQ(play_state.t_tetrimino, 0);
  EXPECT_EQ(play_state.t_time, 0);
  EXPECT_EQ(play_state.score, 0);
  EXPECT_EQ(course.last_level, 29);
  EXPECT_NE(std::memcmp(first_queue, play_state.next_queue, sizeof first_queue), 0);  // a new deal
  game.play("", COUNTDOWN_FRAMES + 100);
  EXPECT_EQ(app_state.scene_code / 100, 2);
  EXPECT_EQ(play_state.level, 5);
}

TEST(PauseMenu, EveryDecisionWritesTheCourseRecord) {
  struct Case {
    const char* choose;  // moves the cursor from resume to the choice
    int scene_after;
  };
  const Case cases[] = {{"", SCENE_LEVEL_BEGIN}, {"2 down\n", SCENE_COUNTDOWN}, {"2 up\n", SCENE_TITLE_ENTRY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choose);
    TitleGame game;
    ASSERT_EQ(game.start(), 1);
    start_speed_road(game);
    set_course_record_value(RECORD_BEST_SCORE, 4321);  // a record reached, not yet on disk
    std::filesystem::remove(game.folder().file("dat/save/speed.save"));
    game.play(std::string("0 pause\n") + c.choose + "4 decide", 5);
    EXPECT_EQ(app_state.scene_code, c.scene_after);
    const std::string bytes = game.folder().read("dat/save/speed.save");
    ASSERT_EQ(bytes.size(), 64U);
    int32_t words[16];
    save_bytes_to_words(reinterpret_cast<const uint8_t*>(bytes.data()), 16, words);
    EXPECT_EQ(masked_value(words, RECORD_BEST_SCORE), 4321);
  }
}

TEST(PauseMenu, BackToTheMenuReachesTheTitle) {
  TitleGame game;
  ASSERT_EQ(game.start(), 1);
  start_speed_road(game);
  game.play("0 pause\n2 up\n4 decide", 6);
  EXPECT_EQ(app_state.scene_code, SCENE_TITLE_MENU);
  EXPECT_EQ(title_state.title_cursor, 0);
  // The next course start ends the old pause.
  game.play("0 decide\n2 decide", 3);
  EXPECT_EQ(app_state.scene_code, SCENE_COUNTDOWN);
  EXPECT_EQ(app_state.pause_state, 0);
}

TEST(ResultScreen, IgnoresInputFor60FramesThenReturnsToTheTitle) {
  TitleGame game;
  ASSERT_EQ(game.start(), 1);
  start_speed_road(game);
  top_out(game, 4000);
  ASSERT_EQ(app_state.scene_code, SCENE_GAME_OVER_PAUSE);  // the frame the game ended in
  // Frames 2..61 of the result: decide and cancel do nothing.
  std::string script;
  for (int f = 0; f < 60; f += 2) script += std::to_string(f) + (f % 4 == 0 ? " decide\n" : " cancel\n");
  game.play(script, 60);
  EXPECT_EQ(app_state.scene_code, SCENE_GAME_OVER_WAIT);
  // The pause still opens on the result, and resume returns at once.
  game.play("1 pause\n3 decide", 4);
  EXPECT_EQ(app_state.pause_state, 0);
  EXPECT_EQ(app_state.scene_code, SCENE_GAME_OVER_WAIT);
  game.play("1 cancel", 2);
  EXPECT_EQ(app_state.scene_code, SCENE_TITLE_ENTRY);
  game.play("", 1);
  EXPECT_EQ(app_state.scene_code, SCENE_TITLE_MENU);
}

}  // namespace
