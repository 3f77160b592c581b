// Course record files: load, reset and atomic rewrite of the 64-byte masked record of the
// selected course, and masked access to its words.
#include "save/course_record.h"

#include <cstdio>   // rename, snprintf
#include <cstring>  // strncpy

#include "media/files.h"      // file_read_bytes, file_write_atomic, remove_partial_writes
#include "media/window.h"     // message_box
#include "save/save_mask.h"   // masked access, check word, byte order

CourseRecordFile course_record_file;

namespace {

// Moves a damaged record aside as NAME.damaged (replacing an older one), where the player can
// still find it. Nothing happens when it cannot be moved.
void keep_damaged_record(const char* path) {
  char kept[COURSE_RECORD_PATH_BYTES + sizeof DAMAGED_SUFFIX];
  std::snprintf(kept, sizeof kept, "%s%s", path, DAMAGED_SUFFIX);
  std::rename(path, kept);
}

}  // namespace

int32_t course_record_value(int32_t word) {
  if (word < 0 || word >= COURSE_RECORD_CHECK_WORD) return 0;
  return masked_value(course_record_file.course_record, word);
}

void set_course_record_value(int32_t word, int32_t value) {
  if (word < 0 || word >= COURSE_RECORD_CHECK_WORD) return;
  store_masked(course_record_file.course_record, word, value);
}

void reset_course_record() {
  for (int32_t i = 0; i < COURSE_RECORD_CHECK_WORD; ++i) set_course_record_value(i, 0);
  set_course_record_value(RECORD_FASTEST_TIME, FASTEST_TIME_DEFAULT);
  int32_t* words = course_record_file.course_record;
  words[COURSE_RECORD_CHECK_WORD] = save_check_word(words, COURSE_RECORD_WORDS);
}

void write_course_record() {
  int32_t* words = course_record_file.course_record;
  words[COURSE_RECORD_CHECK_WORD] = save_check_word(words, COURSE_RECORD_WORDS);
  uint8_t bytes[COURSE_RECORD_BYTES];
  save_words_to_bytes(words, COURSE_RECORD_WORDS, bytes);
  // Replacing the file atomically means a crash mid-write leaves the old record or the new
  // one, never a torn file that fails its check and loses every record of the course.
  file_write_atomic(course_record_file.course_record_path, bytes, COURSE_RECORD_BYTES);
}

int32_t load_course_record(const char* path) {
  char* record_path = course_record_file.course_record_path;
  std::strncpy(record_path, path != nullptr ? path : "", COURSE_RECORD_PATH_BYTES - 1);
  record_path[COURSE_RECORD_PATH_BYTES - 1] = 0;
  remove_partial_writes(record_path);  // left by a write that was cut off
  int32_t* words = course_record_file.course_record;
  uint8_t bytes[COURSE_RECORD_BYTES];
  const int32_t read = file_read_bytes(record_path, bytes, COURSE_RECORD_BYTES);
  if (read < 0) {
    reset_course_record();
    write_course_record();
    return 0;
  }
  if (read == COURSE_RECORD_BYTES) {
    save_bytes_to_words(bytes, COURSE_RECORD_WORDS, words);
    if (save_check_word(words, COURSE_RECORD_WORDS) == words[COURSE_RECORD_CHECK_WORD]) return 1;
  }
  // Damaged (a short file counts: the game never writes one). Its words must not be used, or
  // the next write would seal the damage with a valid check word for good; the player's file
  // is kept beside the new one, and play goes on from the defaults.
  message_box("エラー", "コースセーブデータに異常があります。");
  keep_damaged_record(record_path);
  reset_course_record();
  write_course_record();
  return -1;
}
