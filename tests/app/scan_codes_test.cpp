// The key name table: names for the named codes only, names back to codes, and the menu's
// key and joypad name tables filled from it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "media/scan_codes.h"
#include "menu/key_config.h"
#include "menu/menu_state.h"

namespace {

// Each listed code must give its name and that name must give back the same code, so one wrong
// entry on either side fails.
TEST(ScanCodes, NamesAndCodesMatchBothWays) {
  struct Case {
    int32_t code;
    const char* name;
  };
  const Case cases[] = {{1, "ESCAPE"}, {11, "0"}, {25, "P"}, {42, "LSHIFT"}, {57, "SPACE"}, {86, "OEM_102"},
                        {156, "NUMPADENTER"}, {200, "UP"}, {237, "MEDIASELECT"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(scan_code_name(c.code), c.name);
    EXPECT_EQ(scan_code_by_name(c.name), c.code);
  }
  // Codes without a name, including the out-of-range -1 and 256, give an empty string; names are
  // matched whole and case-sensitively, so a lower-case, shortened or unknown name gives -1.
  const int32_t unnamed[] = {0, 84, 85, 89, 99, 238, 255, -1, 256};
  for (int32_t code : unnamed) EXPECT_STREQ(scan_code_name(code), "") << code;
  for (const char* name : {"", "space", "SPAC", "NUMPAD10"}) EXPECT_EQ(scan_code_by_name(name), -1) << name;
}

TEST(ScanCodes, EveryNameIsUniqueAndLeadsBackToItsCode) {
  std::set<std::string> names;
  int32_t named = 0;
  // Walks all 256 codes: each named one must be unique, map back to its code and fit in 15
  // characters, and exactly 144 are named.
  for (int32_t code = 0; code < 256; ++code) {
    const std::string name = scan_code_name(code);
    if (name.empty()) continue;
    ++named;
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(scan_code_by_name(name.c_str()), code) << name;
    EXPECT_LE(name.size(), 15U);
  }
  EXPECT_EQ(named, 144);
}

TEST(ScanCodes, MenuNameTablesAreFilled) {
  fill_input_names();
  EXPECT_STREQ(menu_state.key_name[44], "Z");
  EXPECT_STREQ(menu_state.key_name[0], "");
  // Pad names put the four directions at 0 to 3 and buttons after them, so index 31 gives BUTTON
  // 31 - 3 = 28.
  EXPECT_STREQ(menu_state.pad_name[0], "DOWN");
  EXPECT_STREQ(menu_state.pad_name[3], "UP");
  EXPECT_STREQ(menu_state.pad_name[4], "BUTTON 1");
  EXPECT_STREQ(menu_state.pad_name[31], "BUTTON 28");
}

}  // namespace
