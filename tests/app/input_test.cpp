// Hold counts, presses, the menu repeat rhythm, the larger-of-two rule of action_hold and
// map entries outside their ranges.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "app/input.h"
#include "media/headless.h"

namespace {

// Headless keyboard codes; Z is the default key of both decide and rotate left 1.
constexpr int32_t KEY_Z = 44;
constexpr int32_t KEY_DOWN = 208;

class InputTest : public ::testing::Test {
 protected:
  // Clears the headless devices, the hold counts and the maps, so each test starts from the
  // defaults.
  void SetUp() override {
    headless_reset();
    reset_input();
  }
  // Sets the devices and polls one frame, as the main loop does.
  void frame(std::vector<int32_t> keys_down, uint32_t pad_word = 0) {
    uint8_t state[256] = {};
    for (int32_t k : keys_down) state[k] = 1;
    headless_set_keyboard(state);
    headless_set_joypad(pad_word);
    poll_keyboard();
    poll_joypad();
  }
};

TEST_F(InputTest, HoldCountsGrowWhileDownAndDropToZeroOnRelease) {
  // Z counts 1, 2, 3, drops to 0 on release and starts again at 1; DOWN counts from its own first
  // frame.
  const std::vector<std::vector<int32_t>> frames = {{KEY_Z}, {KEY_Z}, {KEY_Z, KEY_DOWN}, {KEY_DOWN}, {}, {KEY_Z}};
  const std::vector<int32_t> z = {1, 2, 3, 0, 0, 1};
  const std::vector<int32_t> down = {0, 0, 1, 2, 0, 0};
  for (size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE(f);
    frame(frames[f]);
    EXPECT_EQ(input_state.key_hold[KEY_Z], z[f]);
    EXPECT_EQ(input_state.key_hold[KEY_DOWN], down[f]);
  }
}

TEST_F(InputTest, PressIsTrueOnlyInTheFirstFrame) {
  std::vector<bool> pressed;
  for (auto keys : std::vector<std::vector<int32_t>>{{KEY_Z}, {KEY_Z}, {}, {KEY_Z}, {}}) {
    frame(keys);
    pressed.push_back(action_pressed(ACTION_DECIDE));
  }
  EXPECT_EQ(pressed, (std::vector<bool>{true, false, false, true, false}));
}

// The first frame repeats, then nothing until frame 15, then every third frame: 18, 21, 24.
TEST_F(InputTest, HeldMenuDirectionRepeatsOnFrames1And15And18And21) {
  std::vector<int32_t> repeats;
  for (int32_t f = 1; f <= 24; ++f) {
    frame({KEY_DOWN});
    if (is_menu_repeat(action_hold(ACTION_DOWN))) repeats.push_back(f);
  }
  EXPECT_EQ(repeats, (std::vector<int32_t>{1, 15, 18, 21, 24}));
}

TEST_F(InputTest, SharedDefaultKeyServesBothActions) {
  frame({KEY_Z});
  EXPECT_TRUE(action_pressed(ACTION_DECIDE));
  EXPECT_TRUE(action_pressed(ACTION_ROTATE_LEFT_1));
  EXPECT_FALSE(action_pressed(ACTION_CANCEL));
}

TEST_F(InputTest, ActionHoldIsTheLongerOfKeyAndPad) {
  const uint32_t pad_decide = 1U << DEFAULT_PAD_MAP[ACTION_DECIDE];
  // Pad held first for three frames, then the key joins: no new press, the pad's count wins.
  frame({}, pad_decide);
  frame({}, pad_decide);
  frame({}, pad_decide);
  frame({KEY_Z}, pad_decide);
  // Pad count 4 against key count 1: the larger shows, and since the hold is not 1 there is no
  // press.
  EXPECT_EQ(action_hold(ACTION_DECIDE), 4);
  EXPECT_FALSE(action_pressed(ACTION_DECIDE));
  // The pad lets go: the key's own count shows.
  frame({KEY_Z});
  // With the pad released the key's count of 2 remains.
  EXPECT_EQ(action_hold(ACTION_DECIDE), 2);
}

TEST_F(InputTest, WithoutJoypadPadCountsStayZero) {
  for (int i = 0; i < 3; ++i) frame({KEY_DOWN});
  for (int32_t bit = 0; bit < PAD_INPUTS; ++bit) EXPECT_EQ(input_state.pad_hold[bit], 0);
  EXPECT_EQ(action_hold(ACTION_DOWN), 3);
}

TEST_F(InputTest, AllThirtyTwoJoypadBitsAreCounted) {
  // All bits held once, then only bits 0 and 31, so only those reach 2 and the top bit of the word
  // is counted like the rest.
  frame({}, 0xFFFFFFFFU);
  frame({}, 0x80000001U);
  for (int32_t bit = 0; bit < PAD_INPUTS; ++bit) {
    EXPECT_EQ(input_state.pad_hold[bit], (bit == 0 || bit == 31) ? 2 : 0) << bit;
  }
}

TEST_F(InputTest, MapEntriesOutOfRangeAreNeverHeld) {
  struct Case {
    int32_t key;
    int32_t pad;
  };
  // Just below range, just past it (256 keys, 32 pad bits), far past, and the int extremes.
  const Case cases[] = {{-1, -1}, {256, 32}, {1000, 1000}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    input_state.key_map[ACTION_HOLD] = c.key;
    input_state.pad_map[ACTION_HOLD] = c.pad;
    std::vector<int32_t> all;
    for (int32_t k = 0; k < 256; ++k) all.push_back(k);
    // Every key and every pad bit is down, so any in-range entry would read as held.
    frame(all, 0xFFFFFFFFU);
    EXPECT_EQ(action_hold(ACTION_HOLD), 0);
    EXPECT_EQ(action_hold(ACTION_DECIDE), input_state.key_hold[KEY_Z]);  // others still read
  }
  // An action index outside 0..ACTION_COUNT-1 also reads 0.
  EXPECT_EQ(action_hold(-1), 0);
  EXPECT_EQ(action_hold(ACTION_COUNT), 0);
}

}  // namespace
