// Loading, resetting and writing the system save, and masked access to its settings and
// career totals. Memory is the master copy; the file is rewritten whole.
#include "save/system_save.h"

#include <cstdio>  // snprintf

#include "media/files.h"
#include "media/window.h"
#include "save/save_mask.h"

static_assert(SYSTEM_SAVE_WORDS <= SAVE_MASK_WORDS, "every word of the system save has a mask word");

SystemSaveFile system_save_file = {};

namespace {

constexpr int32_t SYSTEM_SAVE_BYTES = SYSTEM_SAVE_WORDS * 4;
constexpr int32_t CHECK_WORD = SYSTEM_SAVE_WORDS - 1;

int32_t career_word(int32_t category, int32_t total) {
  if (category < 0 || category >= CAREER_CATEGORIES || total < 0 || total >= CAREER_TOTALS) return -1;
  return CAREER_FIRST_WORD + CAREER_TOTALS * category + total;
}

}  // namespace

int32_t load_system_save() {
  std::snprintf(system_save_file.system_save_path, SAVE_PATH_BYTES, "%s", SYSTEM_SAVE_PATH);
  remove_partial_writes(system_save_file.system_save_path);  // left by a write that was cut off
  uint8_t bytes[SYSTEM_SAVE_BYTES];
  // Bytes the file does not hold keep the words that were in memory before.
  save_words_to_bytes(system_save_file.system_save, SYSTEM_SAVE_WORDS, bytes);
  if (file_read_bytes(system_save_file.system_save_path, bytes, SYSTEM_SAVE_BYTES) < 0) {
    reset_system_save();
    write_system_save();
    return 0;
  }
  save_bytes_to_words(bytes, SYSTEM_SAVE_WORDS, system_save_file.system_save);
  if (save_check_word(system_save_file.system_save, SYSTEM_SAVE_WORDS) == system_save_file.system_save[CHECK_WORD]) return 1;
  message_box("エラー", "システムセーブデータに異常があります。");
  return -1;
}

void reset_system_save() {
  for (int32_t i = 0; i < SYSTEM_SAVE_WORDS; ++i) {
    store_masked(system_save_file.system_save, i, i < SETTING_COUNT ? setting_default[i] : 0);
  }
  system_save_file.system_save[CHECK_WORD] = save_check_word(system_save_file.system_save, SYSTEM_SAVE_WORDS);
}

void write_system_save() {
  system_save_file.system_save[CHECK_WORD] = save_check_word(system_save_file.system_save, SYSTEM_SAVE_WORDS);
  uint8_t bytes[SYSTEM_SAVE_BYTES];
  save_words_to_bytes(system_save_file.system_save, SYSTEM_SAVE_WORDS, bytes);
  // Atomic replacement: a crash mid-write must never leave a file that fails its check,
  // since such a file keeps the game from starting at all.
  file_write_atomic(system_save_file.system_save_path, bytes, SYSTEM_SAVE_BYTES);
}

int32_t setting_value(int32_t setting) {
  if (setting < 0 || setting >= SETTING_COUNT) return 0;
  return masked_value(system_save_file.system_save, setting);
}

void set_setting_value(int32_t setting, int32_t value) {
  if (setting < 0 || setting >= SETTING_COUNT) return;
  store_masked(system_save_file.system_save, setting, value);
}

int32_t career_total(int32_t category, int32_t total) {
  int32_t word = career_word(category, total);
  return word < 0 ? 0 : masked_value(system_save_file.system_save, word);
}

void add_career_total(int32_t category, int32_t total, int32_t amount) {
  const int32_t word = career_word(category, total);
  if (word < 0) return;
  const int64_t sum = static_cast<int64_t>(masked_value(system_save_file.system_save, word)) + amount;
  store_masked(system_save_file.system_save, word,
               static_cast<int32_t>(sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : sum)));
}
