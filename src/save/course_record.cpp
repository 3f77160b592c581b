// Course record files: load, reset and atomic rewrite of the 64-byte masked record of the
// selected course, and masked access to its words.
#include "save/course_record.h"

#include <cstring>  // strncpy

#include "media/files.h"      // file_read_bytes, file_write_atomic
#include "media/window.h"     // message_box
#include "save/save_mask.h"   // masked access, check word, byte order

CourseRecordFile course_record_file;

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
  int32_t* words = course_record_file.course_record;
  uint8_t bytes[COURSE_RECORD_BYTES];
  save_words_to_bytes(words, COURSE_RECORD_WORDS, bytes);  // what a short file does not reach
  if (file_read_bytes(record_path, bytes, COURSE_RECORD_BYTES) < 0) {
    reset_course_record();
    write_course_record();
    return 0;
  }
  save_bytes_to_words(bytes, COURSE_RECORD_WORDS, words);
  if (save_check_word(words, COURSE_RECORD_WORDS) == words[COURSE_RECORD_CHECK_WORD]) return 1;
  message_box("エラー", "コースセーブデータに異常があります。");
  return -1;
}
