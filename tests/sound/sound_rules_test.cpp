// The game's sound rules on the headless kit: what an effect set loads, the REN and looping
// rules of the flush, voices, volumes from the settings, missing files and info files, and
// the music that follows the levels.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "app/game_folder.h"
#include "app/main_loop.h"
#include "media/headless.h"
#include "media/sound.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "save/system_save.h"
#include "sound/sound_control.h"
#include "sound/sound_requests.h"
#include "sound/sound_slots.h"
#include "support/ogg_writer.h"
#include "support/play_game.h"
#include "support/play_scenario.h"

namespace {

constexpr int32_t SE_SELECT = 18;
constexpr int32_t SE_SINGLE = 11;

// A game folder with the kit's sound open and the sound module as a fresh start leaves it.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sound_close();  // whatever an earlier test left loaded
    ASSERT_EQ(sound_open(), 1);
    for (int32_t& h : effect_set.se_handle) h = SOUND_INVALID;
    effect_set.gameover_loop_start = effect_set.gameclear_loop_start = effect_set.ren_sound_count = 0;
    for (int32_t& h : voice_set.voice_handle) h = SOUND_INVALID;
    music = {SOUND_INVALID, ""};
    sound_requests = {};
    reset_system_save();
  }
  void TearDown() override { sound_close(); }

  // Puts a short Ogg Vorbis file at `name` in the game folder (encoded once per test).
  void put_sound(const std::string& name) {
    if (sample_.empty()) {
      sample_ = game.folder().file("sample.ogg");
      ASSERT_TRUE(write_short_ogg(sample_));
    }
    const std::filesystem::path to = game.folder().file(name);
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(sample_, to, std::filesystem::copy_options::overwrite_existing);
  }
  // Writes set `set` with every named effect, REN sounds 1..ren_files, and an info file
  // unless info is null.
  void write_set(int32_t set, int32_t ren_files, const char* info) {
    const std::string folder = "dat/se/set0" + std::to_string(set) + "/";
    for (const char* name : SE_NAMES) put_sound(folder + name + ".ogg");
    for (int32_t r = 1; r <= ren_files; ++r) {
      char name[16];
      std::snprintf(name, sizeof name, "ren%02d.ogg", r);
      put_sound(folder + name);
    }
    if (info != nullptr) game.folder().write(folder + "info.txt", info);
  }
  void write_voices() {
    for (const char* name : VOICE_NAMES) put_sound(std::string("dat/voice/") + name + ".ogg");
  }

  static const HeadlessSound* effect(int32_t slot) { return headless_sound(effect_set.se_handle[slot]); }
  static std::string effect_file(int32_t slot) {
    const HeadlessSound* s = effect(slot);
    if (s == nullptr) return "";
    const std::string path = s->path;
    return path.substr(path.rfind('/') + 1);
  }

  GameFolder game;

 private:
  std::string sample_;
};

TEST_F(SoundTest, ASetLoadsItsNamedEffectsInfoAndRenSounds) {
  write_set(1, 4, "1000,-1,3\r\n");
  load_sound_set(101);  // the set number is the setting modulo 100
  for (int32_t slot = 0; slot < SE_NAMED_COUNT; ++slot) {
    ASSERT_NE(effect(slot), nullptr) << slot;
    EXPECT_EQ(std::string(effect(slot)->path), std::string("dat/se/set01/") + SE_NAMES[slot] + ".ogg");
    EXPECT_EQ(effect(slot)->how, SOUND_DECODED);
  }
  EXPECT_EQ(effect_set.gameover_loop_start, 1000);
  EXPECT_EQ(effect_set.gameclear_loop_start, -1);
  EXPECT_EQ(effect_set.ren_sound_count, 3);
  EXPECT_EQ(effect(SE_GAMEOVER)->loop_start, 1000);
  EXPECT_EQ(effect(SE_GAMECLEAR)->loop_start, 0);  // -1: no loop start set
  // Only as many REN sounds as the info file counts, even when more files are there.
  EXPECT_EQ(effect_file(26), "ren01.ogg");
  EXPECT_EQ(effect_file(28), "ren03.ogg");
  for (int32_t slot = 29; slot < SE_SLOTS; ++slot) EXPECT_EQ(effect(slot), nullptr) << slot;
  EXPECT_EQ(headless_sound_count(), SE_NAMED_COUNT + 3);
}

TEST_F(SoundTest, ChangingTheSetReleasesEveryHandleOfTheOldOne) {
  write_set(0, 5, "-1,-1,5\r\n");
  write_set(1, 2, "-1,-1,2\r\n");
  load_sound_set(0);
  const int32_t old_ren_5 = effect_set.se_handle[30];
  ASSERT_NE(headless_sound(old_ren_5), nullptr);
  load_sound_set(1);
  EXPECT_EQ(headless_sound(old_ren_5), nullptr);
  EXPECT_EQ(effect_set.se_handle[30], SOUND_INVALID);
  EXPECT_EQ(headless_sound_count(), SE_NAMED_COUNT + 2);
  EXPECT_EQ(effect_file(27), "ren02.ogg");
  EXPECT_EQ(std::string(effect(0)->path), "dat/se/set01/t_tetrimino.ogg");
}

TEST_F(SoundTest, FlushAppliesTheRenRules) {
  struct Case {
    int32_t ren_count, requested, played;  // played -1: nothing plays and the request stays
  };
  const Case cases[] = {
      {3, 30, 28},  // REN 5 with three REN sounds: the highest, REN 3
      {3, 27, 27},  // REN 2 has its own sound
      {3, 49, 28},  // a REN above 24 asks for slot 49
      {20, 45, 45}, {20, 49, 45},
      {0, 26, -1},  // no REN sounds at all
      {0, 49, -1},
      {0, SE_SINGLE, SE_SINGLE},  // the named effects do not depend on REN sounds
  };
  write_set(0, REN_SOUND_MAX, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ren_count << " REN sounds, slot " << c.requested);
    char info[32];
    std::snprintf(info, sizeof info, "-1,-1,%d\r\n", c.ren_count);
    game.folder().write("dat/se/set00/info.txt", info);
    load_sound_set(0);
    sound_requests = {};
    request_se(c.requested);
    flush_sounds();
    for (int32_t slot = 0; slot < SE_SLOTS; ++slot) {
      const int32_t expected = slot == c.played ? 1 : 0;
      EXPECT_EQ(sound_requests.se_played[slot], expected) << slot;
      if (effect(slot) != nullptr) {
        EXPECT_EQ(effect(slot)->play_count, expected) << slot;
      }
    }
    EXPECT_EQ(sound_requests.se_request[c.requested], c.played < 0 ? 1 : 0);
  }
}

TEST_F(SoundTest, GameOverAndClearLoopOnlyWhenTheSetGivesALoopStart) {
  for (const char* info : {"2000,-1,0\r\n", "-1,0,0\r\n"}) {
    SCOPED_TRACE(info);
    write_set(0, 0, info);
    load_sound_set(0);
    request_se(SE_GAMEOVER);
    request_se(SE_GAMECLEAR);
    request_se(SE_SELECT);
    flush_sounds();
    EXPECT_EQ(effect(SE_GAMEOVER)->looping, effect_set.gameover_loop_start >= 0 ? 1 : 0);
    EXPECT_EQ(effect(SE_GAMECLEAR)->looping, effect_set.gameclear_loop_start >= 0 ? 1 : 0);
    EXPECT_EQ(effect(SE_SELECT)->looping, 0);
    // Each plays once from the frame's requests, and stop_se ends the loop.
    EXPECT_EQ(effect(SE_GAMEOVER)->play_count, 1);
    stop_se(SE_GAMEOVER);
    EXPECT_EQ(effect(SE_GAMEOVER)->playing, 0);
    EXPECT_EQ(effect(SE_GAMECLEAR)->playing, 1);
  }
}

TEST_F(SoundTest, MissingFilesGiveSilentSlotsAndNoError) {
  game.folder().write("dat/se/set00/info.txt", "-1,-1,2\r\n");
  put_sound("dat/se/set00/select.ogg");
  put_sound("dat/se/set00/ren02.ogg");
  game.folder().write("dat/se/set00/decide.ogg", "not a sound");
  load_sound_set(0);
  load_voices();  // no voice folder at all
  EXPECT_NE(effect(SE_SELECT), nullptr);
  EXPECT_EQ(effect_set.se_handle[20], SOUND_INVALID);  // decide: not Ogg Vorbis
  EXPECT_EQ(effect_set.se_handle[26], SOUND_INVALID);  // ren01 missing
  EXPECT_NE(effect(27), nullptr);
  for (int32_t handle : voice_set.voice_handle) EXPECT_EQ(handle, SOUND_INVALID);

  // Requests for silent slots are taken like any other and play nothing.
  request_se(20);
  request_se(26);
  request_voice(3);
  apply_volumes();
  flush_sounds();
  EXPECT_EQ(sound_requests.se_request[20], 0);
  EXPECT_EQ(sound_requests.se_request[26], 0);
  EXPECT_EQ(sound_requests.voice_request[3], 0);
  EXPECT_EQ(effect(27)->play_count, 0);
  EXPECT_EQ(headless_message_count(), 0);
}

TEST_F(SoundTest, AMissingOrShortInfoFileKeepsTheValuesItDoesNotGive) {
  write_set(0, 4, "500,600,4\r\n");
  write_set(1, 4, nullptr);
  write_set(2, 4, "700\r\n");
  write_set(3, 0, "1,2,25\r\n");
  load_sound_set(0);
  load_sound_set(1);  // no info file: all three stay
  EXPECT_EQ(effect_set.gameover_loop_start, 500);
  EXPECT_EQ(effect_set.gameclear_loop_start, 600);
  EXPECT_EQ(effect_set.ren_sound_count, 4);
  EXPECT_EQ(effect(SE_GAMEOVER)->loop_start, 500);  // applied to the new set's effect
  EXPECT_EQ(effect(SE_GAMECLEAR)->loop_start, 600);
  EXPECT_EQ(effect_file(29), "ren04.ogg");
  EXPECT_EQ(std::string(effect(29)->path).substr(0, 13), "dat/se/set01/");
  effect_set.gameclear_loop_start = 42;
  load_sound_set(2);  // one value: the first changes, the others stay
  EXPECT_EQ(effect_set.gameover_loop_start, 700);
  EXPECT_EQ(effect_set.gameclear_loop_start, 42);
  EXPECT_EQ(effect_set.ren_sound_count, 4);
  load_sound_set(3);  // a REN count beyond the slots is held to 20
  EXPECT_EQ(effect_set.ren_sound_count, REN_SOUND_MAX);
}

TEST_F(SoundTest, VoicesLoadByNameAndPlayOncePerRequest) {
  write_voices();
  load_voices();
  load_voices();  // loading again replaces, never doubles
  EXPECT_EQ(headless_sound_count(), VOICE_SLOTS);
  const HeadlessSound* t_double = headless_sound(voice_set.voice_handle[6]);
  ASSERT_NE(t_double, nullptr);
  EXPECT_EQ(std::string(t_double->path), "dat/voice/v_t2.ogg");
  request_voice(6);
  request_voice(6);
  flush_sounds();
  flush_sounds();  // nothing more asked for
  EXPECT_EQ(t_double->play_count, 1);
  EXPECT_EQ(t_double->looping, 0);
  EXPECT_EQ(sound_requests.voice_played[6], 1);
  EXPECT_EQ(sound_requests.voice_request[6], 0);
}

TEST_F(SoundTest, VolumesFollowTheSettingsTruncated) {
  write_set(0, 2, "-1,-1,2\r\n");
  write_voices();
  load_sound_set(0);
  load_voices();
  struct Case {
    int32_t percent, volume;
  };
  // percent x 255 / 100, truncated; values a hand-edited save may hold stay within 0..255.
  const Case cases[] = {{100, 255}, {80, 204}, {33, 84}, {1, 2}, {0, 0}, {150, 255}, {-5, 0}, {INT32_MAX, 255}};
  for (const Case& se : cases) {
    const Case& voice = cases[(&se - cases + 3) % std::size(cases)];
    SCOPED_TRACE(::testing::Message() << se.percent << " " << voice.percent);
    set_setting_value(SETTING_SE_VOLUME, se.percent);
    set_setting_value(SETTING_VOICE_VOLUME, voice.percent);
    apply_volumes();
    EXPECT_EQ(effect(0)->volume, se.volume);
    EXPECT_EQ(effect(27)->volume, se.volume);
    EXPECT_EQ(headless_sound(voice_set.voice_handle[12])->volume, voice.volume);
  }
}

TEST_F(SoundTest, MusicStartsOncePerPathAndStops) {
  const std::string a = game.folder().file("a.ogg"), b = game.folder().file("b.ogg");
  put_sound("a.ogg");
  put_sound("b.ogg");
  EXPECT_EQ(start_music(a.c_str(), 120, 4410), 1);
  const int32_t first = music.music_handle;
  const HeadlessSound* track = headless_sound(first);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->how, SOUND_STREAMED);
  EXPECT_EQ(track->looping, 1);
  EXPECT_EQ(track->loop_start, 4410);
  EXPECT_EQ(track->volume, 120);
  // The same path goes on untouched, whatever volume and loop start come with it.
  EXPECT_EQ(start_music(a.c_str(), 30, 0), 0);
  EXPECT_EQ(music.music_handle, first);
  EXPECT_EQ(track->volume, 120);
  EXPECT_EQ(track->play_count, 1);
  EXPECT_EQ(start_music(b.c_str(), 200, 0), 1);
  EXPECT_EQ(headless_sound(first), nullptr);  // released
  EXPECT_EQ(std::string(music.music_path), b);
  stop_music();
  EXPECT_EQ(music.music_handle, SOUND_INVALID);
  EXPECT_EQ(music.music_path[0], '\0');
  EXPECT_EQ(headless_sound_count(), 0);
  // A missing file plays nothing yet counts as the track, so later levels do not retry it.
  EXPECT_EQ(start_music("missing.ogg", 100, 0), 1);
  EXPECT_EQ(music.music_handle, SOUND_INVALID);
  EXPECT_EQ(start_music("missing.ogg", 100, 0), 0);
}

TEST_F(SoundTest, LevelsNamingTheSameFileKeepTheTrackRunning) {
  const std::string a = game.folder().file("a.ogg"), b = game.folder().file("b.ogg");
  put_sound("a.ogg");
  put_sound("b.ogg");
  reset_play_scenario();
  CourseHeader& h = course.course_header;
  std::snprintf(h.bgm_path[0], sizeof h.bgm_path[0], "%s", a.c_str());
  std::snprintf(h.bgm_path[4], sizeof h.bgm_path[4], "%s", a.c_str());
  std::snprintf(h.bgm_path[7], sizeof h.bgm_path[7], "%s", b.c_str());
  h.bgm_slot_volume[0] = 200;
  h.bgm_slot_volume[4] = 90;
  h.bgm_slot_volume[7] = 255;
  h.bgm_loop_start[7] = 123;
  for (int32_t level = 1; level <= 3; ++level) course.level_blocks[level] = course.level_blocks[0];
  course.level_blocks[1].play_bgm = 4;
  course.level_blocks[2].play_bgm = 7;
  course.level_blocks[3].play_bgm = 10;  // names no slot
  course.last_level = 3;
  start_game(game.folder());
  set_setting_value(SETTING_BGM_VOLUME, 60);

  play_one();  // level begin
  const int32_t first = music.music_handle;
  ASSERT_NE(headless_sound(first), nullptr);
  EXPECT_EQ(headless_sound(first)->volume, 120);  // BGM VOL 60 x 200 / 100
  advance_level(1);  // another slot, the same file: it plays on at its volume
  EXPECT_EQ(music.music_handle, first);
  EXPECT_EQ(headless_sound(first)->play_count, 1);
  EXPECT_EQ(headless_sound(first)->volume, 120);
  advance_level(1);  // another file
  EXPECT_EQ(headless_sound(first), nullptr);
  const HeadlessSound* second = headless_sound(music.music_handle);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(std::string(second->path), b);
  EXPECT_EQ(second->volume, 153);
  EXPECT_EQ(second->loop_start, 123);
  advance_level(1);  // no slot named: the music goes on
  EXPECT_EQ(headless_sound(music.music_handle), second);
  EXPECT_EQ(second->playing, 1);
}

TEST_F(SoundTest, TheMainLoopPlaysAFramesRequestsAfterDrawingIt) {
  write_set(0, 0, "-1,-1,0\r\n");
  load_sound_set(0);
  app_state.scene_code = 400;  // the career screen: its handler asks for nothing unprompted
  request_se(SE_SELECT);
  ASSERT_EQ(run_frame(), 1);
  EXPECT_EQ(effect(SE_SELECT)->play_count, 1);
  EXPECT_EQ(sound_requests.se_request[SE_SELECT], 0);
}

}  // namespace
