// The system save "dat/save/system.save": the fourteen settings and the career totals, kept
// in memory as the file's exact masked image and written back whole.
#pragma once

#include <cstdint>  // int32_t

constexpr int32_t SYSTEM_SAVE_WORDS = 64;  // 256 bytes; word 63 is the check word
constexpr int32_t SAVE_PATH_BYTES = 256;
constexpr const char* SYSTEM_SAVE_PATH = "dat/save/system.save";

// The settings, by word.
enum Setting : int32_t {
  SETTING_BGM_VOLUME,
  SETTING_SE_VOLUME,
  SETTING_VOICE_VOLUME,
  SETTING_WINDOW_MODE,  // 0 FULL, 1 FIX, 2 FLEX1, 3 FLEX2
  SETTING_BLOCK_STYLE,
  SETTING_SE_SET,
  SETTING_DARKNESS,
  SETTING_ANIMATION,
  SETTING_CASCADE_EFFECT,
  SETTING_BOARD,
  SETTING_SHOW_ADD_PT,
  SETTING_RULED_LINE,
  SETTING_GHOST,
  SETTING_KEY_CONFIG_DEVICE,
  SETTING_COUNT
};
constexpr int32_t setting_max[SETTING_COUNT] = {100, 100, 100, 3, 1, 1, 100, 1, 1, 2, 3, 3, 3, 1};
constexpr int32_t setting_default[SETTING_COUNT] = {60, 80, 80, 1, 0, 0, 80, 1, 1, 1, 2, 0, 3, 0};

// Career totals: word 30 + 6 * category + total.
constexpr int32_t CAREER_CATEGORIES = 4;  // SPEED ROAD, CHAOS ROAD, GRADE TEST, OTHER COURSE
constexpr int32_t CAREER_TOTALS = 6;      // pieces, lines, tetrises, back-to-backs, T-spins, RENs
constexpr int32_t CAREER_FIRST_WORD = 30;

struct SystemSaveFile {
  int32_t system_save[SYSTEM_SAVE_WORDS];  // the file's words as stored (masked)
  char system_save_path[SAVE_PATH_BYTES];  // where every write goes
};
extern SystemSaveFile system_save_file;

// Reads the file, after removing what an interrupted write left beside it. 1 read and passed
// the check; 0 missing, created with the defaults; -1 failed the check: the error message
// box has been shown and the file is left untouched. A file shorter than 256 bytes keeps the
// earlier words beyond its end, and the check decides.
int32_t load_system_save();
// Settings to their defaults, every other word to 0, masked, check word recomputed.
void reset_system_save();
// Recomputes the check word and replaces the file atomically; a failed write is skipped (and
// reported on the error output).
void write_system_save();

// A setting's value (0 for an index outside the table). Values are not range-checked.
int32_t setting_value(int32_t setting);
void set_setting_value(int32_t setting, int32_t value);
// A career total's value; out-of-range indices read 0 and are never written.
int32_t career_total(int32_t category, int32_t total);
// Adds to a career total, stopping at the int32 limits rather than wrapping round.
void add_career_total(int32_t category, int32_t total, int32_t amount);
