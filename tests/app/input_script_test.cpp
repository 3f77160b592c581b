// Input scripts: what each line holds and for how long, action names going through the
// current key map, key:NAME and pad:N, comments, and bad lines reported by number.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input.h"
#include "app/input_script.h"

namespace {

// The keys down and the joypad word at one frame; keys are gathered in rising code order, so two
// Held values compare as plain vectors.
struct Held {
  std::vector<int32_t> keys;
  uint32_t pad;
  bool operator==(const Held& o) const { return keys == o.keys && pad == o.pad; }
};

// Asks the script for the devices at `frame` and keeps every keyboard entry that is nonzero,
// scanning codes 0..255 in order.
Held held_at(const InputScript& s, int32_t frame) {
  uint8_t keyboard[256];
  Held h{{}, 0};
  input_script_devices(s, frame, keyboard, &h.pad);
  for (int32_t k = 0; k < 256; ++k)
    if (keyboard[k]) h.keys.push_back(k);
  return h;
}

class InputScriptTest : public ::testing::Test {
 protected:
  // Restores the default key map, which the expected codes rely on (44 for decide and rotate left
  // 1), and undoes the map changes one test makes before the next runs.
  void SetUp() override { reset_input(); }
  // Each test gets a fresh script object to parse into.
  std::unique_ptr<InputScript> script = std::make_unique<InputScript>();
};

TEST_F(InputScriptTest, LinesHoldTheirInputsForTheirFrames) {
  const char* text =
      "# a comment line\r\n"
      "0 decide\n"
      "2 left+rotl1 3   # three frames\n"
      "\n"
      "3 key:SPACE+pad:7+pad:31 2\n"
      "  10\tshot\n";
  // Four entries: the comment line, the blank line and the trailing comment add none.
  ASSERT_EQ(parse_input_script(text, script.get()), 4) << script->error;
  // Holds overlap: "2 left+rotl1 3" covers frames 2..4 and "3 ... 2" covers 3..4, so both show at
  // 3 and 4. Decide and rotate left 1 share key 44, which appears once. Pad bits 7 and 31 give
  // 0x80 | 0x80000000 = 0x80000080. "10 shot" with no count lasts one frame.
  const std::vector<Held> expected = {
      {{44}, 0},                            // 0: Z (decide)
      {{}, 0},                              // 1
      {{44, 203}, 0},                       // 2: LEFT and Z (rotate left 1)
      {{44, 57, 203}, 0x80000080U},         // 3: and SPACE, pad bits 7 and 31
      {{44, 57, 203}, 0x80000080U},         // 4
      {{}, 0},                              // 5
      {{}, 0},                              // 9
      {{25}, 0},                            // 10: P (screenshot)
      {{}, 0},                              // 11
  };
  const int32_t frames[] = {0, 1, 2, 3, 4, 5, 9, 10, 11};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(frames[i]);
    EXPECT_EQ(held_at(*script, frames[i]).keys, expected[i].keys);
    EXPECT_EQ(held_at(*script, frames[i]).pad, expected[i].pad);
  }
  // The pad: inputs make the script report that it uses the joypad.
  EXPECT_EQ(input_script_uses_joypad(*script), 1);
}

TEST_F(InputScriptTest, ActionsPressTheKeyBoundAtThatMoment) {
  // The action is turned into a key when a frame is read, not when the line is parsed, so changing
  // key_map between frames changes the key pressed.
  ASSERT_EQ(parse_input_script("0 hard 5\n", script.get()), 1);
  EXPECT_EQ(held_at(*script, 0).keys, (std::vector<int32_t>{57}));
  input_state.key_map[ACTION_HARD_DROP] = 30;
  EXPECT_EQ(held_at(*script, 1).keys, (std::vector<int32_t>{30}));
  input_state.key_map[ACTION_HARD_DROP] = 300;  // out of range: nothing to press
  EXPECT_TRUE(held_at(*script, 2).keys.empty());
  EXPECT_EQ(input_script_uses_joypad(*script), 0);
}

TEST_F(InputScriptTest, EveryActionNameIsKnown) {
  std::string text;
  // One line per name at frame 0, so entry a must hold exactly bit a: the names are listed in
  // action order.
  for (const char* name : SCRIPT_ACTION_NAMES) text += std::string("0 ") + name + "\n";
  ASSERT_EQ(parse_input_script(text.c_str(), script.get()), ACTION_COUNT) << script->error;
  for (int32_t a = 0; a < ACTION_COUNT; ++a) EXPECT_EQ(script->entry[a].actions, 1U << a) << a;
}

TEST_F(InputScriptTest, BadLinesAreReportedByNumber) {
  struct Case {
    const char* text;
    const char* error_start;
  };
  const Case cases[] = {
      {"0 jump\n", "line 1: unknown input 'jump'"},
      {"0 decide\n5\n", "line 2: no input after frame '5'"},
      {"x decide\n", "line 1: bad frame number 'x'"},
      {"-1 decide\n", "line 1: bad frame number '-1'"},
      {"0 decide 0\n", "line 1: bad hold count '0'"},
      {"0 decide 2x\n", "line 1: bad hold count '2x'"},
      {"0 decide 2 7\n", "line 1: unexpected '7'"},
      {"\n\n0 key:SPAC\n", "line 3: no key is named 'SPAC'"},
      {"0 pad:32\n", "line 1: joypad input bits are 0..31, not '32'"},
      {"0 pad:-1\n", "line 1: joypad input bits are 0..31, not '-1'"},
      {"0 decide++cancel\n", "line 1: empty input in"},
      {"0 key:A+key:B+key:C+key:D+key:E+key:F+key:G+key:H+key:I\n", "line 1: too many keys at 'key:I'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_input_script(c.text, script.get()), -1);
    // rfind(prefix, 0) == 0 checks that the error begins with the expected text.
    EXPECT_EQ(std::string(script->error).rfind(c.error_start, 0), 0U) << script->error;
  }
}

TEST_F(InputScriptTest, TooManyLinesAreRefused) {
  std::string text;
  for (int32_t i = 0; i <= INPUT_SCRIPT_ENTRIES; ++i) text += std::to_string(i) + " up\n";
  EXPECT_EQ(parse_input_script(text.c_str(), script.get()), -1);
  EXPECT_EQ(std::string(script->error).rfind("line 4097: too many lines", 0), 0U) << script->error;
}

}  // namespace
