// The real mix of the SDL backend, written to a file by SDL's disk audio driver and compared
// with the decoded sounds: a track played past its end goes on at exactly its loop start, the
// looping game-over effect does the same, and an effect starts in the buffer after its frame.
#include <gtest/gtest.h>
#include <unistd.h>  // chdir, getcwd

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/ogg.h"
#include "media/sound.h"
#include "save/system_save.h"
#include "sound/sound_control.h"
#include "sound/sound_requests.h"
#include "support/ogg_writer.h"
#include "support/temp_folder.h"

namespace {

constexpr int32_t SE_GAMEOVER = 15;
constexpr int32_t SE_SELECT = 18;
constexpr int64_t WAIT_LIMIT_MS = 60000;

// 16-bit stereo frames.
struct Frames {
  std::vector<int16_t> samples;
  int64_t count() const { return static_cast<int64_t>(samples.size() / 2); }
};

Frames decode(const std::string& path) {
  DecodedSound d;
  EXPECT_EQ(ogg_decode_file(path.c_str(), &d), 1) << path;
  Frames f;
  if (d.samples != nullptr) f.samples.assign(d.samples, d.samples + d.frames * d.channels);
  EXPECT_EQ(d.channels, 2);
  EXPECT_EQ(d.rate, SOUND_RATE);
  ogg_free(&d);
  return f;
}

int64_t first_sound(const Frames& f) {
  for (size_t i = 0; i < f.samples.size(); ++i) {
    if (f.samples[i] != 0) return static_cast<int64_t>(i / 2);
  }
  return -1;
}

// Compares `length` frames of out from `at` with ref from `from`. Returns "" when equal, else
// where they first differ and how many samples differ.
std::string compare(const Frames& out, int64_t at, const Frames& ref, int64_t from, int64_t length) {
  if (at < 0 || at + length > out.count() || from + length > ref.count()) return "outside the written audio";
  int64_t differing = 0, first = -1;
  for (int64_t i = 0; i < length * 2; ++i) {
    if (out.samples[at * 2 + i] != ref.samples[from * 2 + i]) {
      if (first < 0) first = i / 2;
      ++differing;
    }
  }
  if (differing == 0) return "";
  return std::to_string(differing) + " samples differ, the first at frame " + std::to_string(first);
}

// A game folder in a temporary folder with the disk driver writing into it; the kit's sound
// is open for the test and closed (the file complete) by output().
class DiskOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    char here[PATH_MAX];
    previous_ = getcwd(here, sizeof here) ? here : ".";
    ASSERT_EQ(chdir(folder_.path().c_str()), 0);
    raw_ = folder_.file("output.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // milliseconds per buffer: faster than real time
    ASSERT_EQ(sound_open(), 1) << SDL_GetError();
    reset_system_save();
    sound_requests = {};
  }
  void TearDown() override {
    sound_close();
    if (chdir(previous_.c_str()) != 0) std::abort();
  }

  // Waits until the output has mixed `frames` frames.
  void wait_for(int64_t frames) {
    for (int64_t waited = 0; sound_output_frames() < frames; waited += 2) {
      ASSERT_LT(waited, WAIT_LIMIT_MS) << "the output stalled at " << sound_output_frames();
      SDL_Delay(2);
    }
  }

  // Closes the output and reads what it wrote, from the first buffer the audio clock counted.
  // SDL starts the device paused and writes silence until the mixer lets it run; how many
  // such buffers there are depends on how busy the machine is, so they are cut off here and
  // frame n of the result is frame n of the audio clock.
  Frames output() {
    sound_close();
    std::ifstream in(raw_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Frames f;
    f.samples.resize(bytes.size() / 2);
    std::memcpy(f.samples.data(), bytes.data(), f.samples.size() * 2);
    const int64_t lead_in = f.count() - sound_output_frames();
    EXPECT_GE(lead_in, 0) << "the clock counted more than was written";
    if (lead_in > 0) {
      const auto cut = f.samples.begin() + lead_in * 2;
      EXPECT_TRUE(std::all_of(f.samples.begin(), cut, [](int16_t v) { return v == 0; })) << "sound before the clock ran";
      f.samples.erase(f.samples.begin(), cut);
    }
    return f;
  }

  // Writes a sound of `frames` frames into the game folder and returns its decoded samples.
  Frames make_sound(const std::string& name, int frames, double hz) {
    EXPECT_TRUE(write_ogg(folder_.file(name), sweep_tone(frames, SOUND_RATE, hz, 12000), 2, SOUND_RATE));
    return decode(folder_.file(name));
  }

  // Where a sound whose samples are ref starts in out: its first audible frame found again.
  static int64_t start_in(const Frames& out, const Frames& ref) { return first_sound(out) - first_sound(ref); }

  // Checks that out holds ref from `start`, then twice over its loop from loop_start.
  static void expect_loops(const Frames& out, int64_t start, const Frames& ref, int64_t loop_start) {
    const int64_t length = ref.count(), loop = length - loop_start;
    EXPECT_EQ(compare(out, start, ref, 0, length), "") << "first pass";
    EXPECT_EQ(compare(out, start + length, ref, loop_start, loop), "") << "first loop";
    EXPECT_EQ(compare(out, start + length + loop, ref, loop_start, loop), "") << "second loop";
  }

  TempFolder folder_;
  std::string previous_;
  std::string raw_;
};

TEST_F(DiskOutput, ATrackPlayedPastItsEndGoesOnAtItsLoopStart) {
  for (int32_t loop_start : {12345, 0}) {
    SCOPED_TRACE(loop_start);
    ASSERT_EQ(sound_open(), 1);  // each round on an output of its own
    const Frames ref = make_sound("track.ogg", 30000, 220);
    ASSERT_GT(ref.count(), loop_start);
    const int64_t before = sound_output_frames();
    ASSERT_EQ(start_music(folder_.file("track.ogg").c_str(), SOUND_VOLUME_MAX, loop_start), 1);
    wait_for(before + 3 * ref.count() + 8 * SOUND_BUFFER_FRAMES);
    stop_music();
    const Frames out = output();
    const int64_t start = start_in(out, ref);
    EXPECT_GE(start, before);
    expect_loops(out, start, ref, loop_start);
  }
}

TEST_F(DiskOutput, TheGameOverEffectLoopsFromItsSetsLoopStart) {
  const Frames ref = make_sound("dat/se/set00/gameover.ogg", 20000, 330);
  std::ofstream("dat/se/set00/info.txt") << "7000,-1,0\r\n";
  load_sound_set(0);
  ASSERT_EQ(effect_set.gameover_loop_start, 7000);
  const int64_t before = sound_output_frames();
  request_se(SE_GAMEOVER);
  flush_sounds();
  wait_for(before + 3 * ref.count() + 8 * SOUND_BUFFER_FRAMES);
  const Frames out = output();
  expect_loops(out, start_in(out, ref), ref, 7000);
}

TEST_F(DiskOutput, AnEffectIsHeardInTheBufferAfterItsFrameOrTheNext) {
  const Frames ref = make_sound("dat/se/set00/select.ogg", 3000, 880);
  load_sound_set(0);
  set_setting_value(SETTING_SE_VOLUME, 100);  // the full volume mixes the samples unchanged
  apply_volumes();
  wait_for(10 * SOUND_BUFFER_FRAMES);  // the output is running
  request_se(SE_SELECT);
  // The buffers mixed before and after the flush, which is what the main loop does right
  // after drawing the frame; on a busy machine the flush itself may take a buffer or two.
  const int64_t before = sound_output_frames();
  flush_sounds();
  const int64_t after = sound_output_frames();
  wait_for(after + ref.count() + 8 * SOUND_BUFFER_FRAMES);
  const Frames out = output();
  const int64_t start = start_in(out, ref);
  EXPECT_GE(start, before);
  EXPECT_LT(start, after + 2 * SOUND_BUFFER_FRAMES);
  EXPECT_EQ(start % SOUND_BUFFER_FRAMES, 0) << "an effect starts where a buffer starts";
  EXPECT_EQ(compare(out, start, ref, 0, ref.count()), "");
}

}  // namespace
