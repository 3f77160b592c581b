// key.txt and pad.txt: the default line written when missing, partial lines keeping the
// later defaults, the write format without a line end, and reset.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_folder.h"
#include "app/input_state.h"
#include "save/key_files.h"

namespace {

// The line read_key_file writes when key.txt is missing, and the line reset_key_file writes back:
// fifteen comma-separated numbers with no line end, one for each action in the order of the key
// map.
const std::string DEFAULT_KEY_LINE = "44,45,200,205,208,203,44,46,45,47,42,200,57,1,25";
const std::string DEFAULT_PAD_LINE = "7,8,3,2,0,1,7,9,8,6,4,3,5,14,13";

// Copies the live key map into a vector, so a whole map is compared in one EXPECT_EQ and a failure
// prints every entry.
std::vector<int32_t> key_map() { return std::vector<int32_t>(input_state.key_map, input_state.key_map + ACTION_COUNT); }
// Builds the expected map: DEFAULT_KEY_MAP with its leading entries replaced by `first`; for
// example {57, 1} gives 57, 1 and then the defaults from entry 2 on, and an empty list gives the
// plain defaults.
std::vector<int32_t> defaults_with(std::vector<int32_t> first) {
  std::vector<int32_t> v(DEFAULT_KEY_MAP, DEFAULT_KEY_MAP + ACTION_COUNT);
  for (size_t i = 0; i < first.size(); ++i) v[i] = first[i];
  return v;
}

TEST(KeyFiles, MissingFilesAreCreatedWithTheDefaultLine) {
  GameFolder game;
  // Non-default values are planted first, so the checks below show the reads replaced them rather
  // than finding the defaults already there.
  input_state.key_map[0] = 99;
  input_state.pad_map[0] = 9;
  read_key_file();
  read_pad_file();
  EXPECT_EQ(game.folder().read("key.txt"), DEFAULT_KEY_LINE);
  EXPECT_EQ(game.folder().read("pad.txt"), DEFAULT_PAD_LINE);
  EXPECT_EQ(key_map(), defaults_with({}));
  EXPECT_EQ(input_state.pad_map[0], 7);
}

TEST(KeyFiles, LineIsTakenUpToTheFirstMismatch) {
  struct Case {
    const char* name;
    std::string line;
    std::vector<int32_t> first;  // the numbers taken; the rest keep their defaults
  };
  // Each case's numbers fill the leading entries. For example, "57 ,1" stops after 57 because a
  // space where a comma should be ends the scan, while " 57, 1" takes both because spaces before a
  // number are skipped.
  const std::vector<Case> cases = {
      {"two numbers", "57,1", {57, 1}},
      {"leading letter", "A57,1", {}},
      {"empty file", "", {}},
      {"stops at a letter", "57,1,x,3", {57, 1}},
      {"stops at a semicolon", "57;1", {57}},
      {"space before a number is skipped", " 57, 1", {57, 1}},
      {"space before a comma stops", "57 ,1", {57}},
      {"signs and values outside the key range are kept", "-5,+300", {-5, 300}},
      {"huge numbers clamp", "99999999999,-99999999999", {INT_MAX, INT_MIN}},
      {"only the first line counts", "57,1\r\n2,3", {57, 1}},
      {"sixteen numbers take fifteen", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"trailing comma", "57,", {57}},
      {"a lone LF does not end the line", "57\n,1", {57}},
      {"a long first line is read whole", std::string(600, ' ') + "57," + std::string(300, ' ') + "1", {57, 1}},
      {"a NUL byte ends the line", std::string("57,1\0,2", 8), {57, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFolder game;
    game.folder().write("key.txt", c.line);
    read_key_file();
    EXPECT_EQ(key_map(), defaults_with(c.first));
    EXPECT_EQ(game.folder().read("key.txt"), c.line);  // reading never rewrites the file
  }
}

TEST(KeyFiles, PadFileIsReadTheSameWay) {
  GameFolder game;
  game.folder().write("pad.txt", "4,5");
  read_pad_file();
  EXPECT_EQ(input_state.pad_map[0], 4);
  EXPECT_EQ(input_state.pad_map[1], 5);
  EXPECT_EQ(input_state.pad_map[2], DEFAULT_PAD_MAP[2]);
  // Reading pad.txt leaves the key map at its defaults.
  EXPECT_EQ(input_state.key_map[0], DEFAULT_KEY_MAP[0]);  // the other map is left alone
}

TEST(KeyFiles, WriteGivesFifteenNumbersAndNoLineEnd) {
  GameFolder game;
  read_key_file();
  // The swap shows up in the written line as the seventh and ninth numbers: 44 and 45 in the
  // default line become 45 and 44.
  input_state.key_map[ACTION_ROTATE_LEFT_1] = 45;
  input_state.key_map[ACTION_ROTATE_RIGHT_1] = 44;
  // INT_MIN is spelled as -2147483647 - 1 because the literal 2147483648 does not fit an int. As
  // the longest possible number, it must still be written whole and read back exactly.
  input_state.key_map[ACTION_SCREENSHOT] = -2147483647 - 1;
  write_key_file();
  EXPECT_EQ(game.folder().read("key.txt"), "44,45,200,205,208,203,45,46,44,47,42,200,57,1,-2147483648");
  read_key_file();
  EXPECT_EQ(input_state.key_map[ACTION_SCREENSHOT], INT_MIN);
}

TEST(KeyFiles, ResetRestoresTheDefaultsAndRewritesOnlyItsFile) {
  GameFolder game;
  game.folder().write("key.txt", "1,2,3");
  game.folder().write("pad.txt", "9,9,9");
  read_key_file();
  read_pad_file();
  reset_key_file();
  EXPECT_EQ(game.folder().read("key.txt"), DEFAULT_KEY_LINE);
  EXPECT_EQ(key_map(), defaults_with({}));
  EXPECT_EQ(game.folder().read("pad.txt"), "9,9,9");
  EXPECT_EQ(input_state.pad_map[0], 9);
  reset_pad_file();
  EXPECT_EQ(game.folder().read("pad.txt"), DEFAULT_PAD_LINE);
}

// parse_map_line must match sscanf with fifteen comma-separated %d conversions in both the count
// taken and the values. Both arrays start zeroed, so untouched entries compare equal. For example,
// "0x10,2" takes a single 0 and stops at the x, and "\t8,\n9" takes both numbers because %d skips
// any whitespace.
TEST(KeyFiles, ParseAgreesWithTheCLibrarysScan) {
  const char* lines[] = {"57,1", "A57", "", "57,1,x,3", "57;1", " 57, 1", "57 ,1", "-5,+300", "\t8,\n9",
                         "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "57,", ",57", "+", "-,1", "0x10,2", "007,08"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    int32_t ours[ACTION_COUNT] = {}, theirs[ACTION_COUNT] = {};
    int taken = std::sscanf(line, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", &theirs[0], &theirs[1], &theirs[2],
                            &theirs[3], &theirs[4], &theirs[5], &theirs[6], &theirs[7], &theirs[8], &theirs[9],
                            &theirs[10], &theirs[11], &theirs[12], &theirs[13], &theirs[14]);
    if (taken < 0) taken = 0;  // EOF before the first conversion
    EXPECT_EQ(parse_map_line(line, ours, ACTION_COUNT), taken);
    EXPECT_EQ(std::vector<int32_t>(ours, ours + ACTION_COUNT), std::vector<int32_t>(theirs, theirs + ACTION_COUNT));
  }
}

// The 8-byte buffer holds "123,456" plus its terminator. Adding ",789" would need 11 bytes, so the
// third number is left out whole rather than cut, and the return value is the 7 characters
// written.
TEST(KeyFiles, FormatLeavesOutANumberThatDoesNotFit) {
  const int32_t map[3] = {123, 456, 789};
  char out[8];
  EXPECT_EQ(format_map_line(map, 3, out, sizeof out), 7);
  EXPECT_STREQ(out, "123,456");
}

}  // namespace
