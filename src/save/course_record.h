// Course record files: the best results of the selected course (score, fastest clear, level,
// points, rank, clears) as 16 masked words with a check word, loaded, reset and rewritten.
#pragma once

#include <cstdint>  // int32_t

constexpr int32_t COURSE_RECORD_WORDS = 16;  // 64 bytes; word 15 is the check word
constexpr int32_t COURSE_RECORD_BYTES = COURSE_RECORD_WORDS * 4;
constexpr int32_t COURSE_RECORD_PATH_BYTES = 256;
constexpr int32_t COURSE_RECORD_CHECK_WORD = COURSE_RECORD_WORDS - 1;
// A record that was never beaten holds 100 minutes of frames as its fastest clear.
constexpr int32_t FASTEST_TIME_DEFAULT = 360000;

// The value words of a record; 6..14 are reserved and stay 0.
enum CourseRecordWord : int32_t {
  RECORD_BEST_SCORE = 0,
  RECORD_FASTEST_TIME = 1,
  RECORD_MAX_LEVEL = 2,
  RECORD_MAX_POINT = 3,
  RECORD_BEST_RANK = 4,
  RECORD_CLEAR_COUNT = 5,
};

// The selected course's record, one at a time.
struct CourseRecordFile {
  int32_t course_record[COURSE_RECORD_WORDS];       // the file's words as stored (masked)
  char course_record_path[COURSE_RECORD_PATH_BYTES];  // the file last loaded; writes go there
};
extern CourseRecordFile course_record_file;

// A damaged record file is kept beside its replacement under its name plus this.
constexpr const char DAMAGED_SUFFIX[] = ".damaged";

// Loads the record at path (its first 255 bytes), after removing what an interrupted write
// left beside it. Returns 1 read and valid; 0 missing, so it was reset and written anew; -1
// damaged (the check word is wrong, or the file is shorter than 64 bytes): after the error
// message box the file is moved to path + DAMAGED_SUFFIX and the defaults are written in
// its place, so the game goes on with the defaults, never with the damaged words.
int32_t load_course_record(const char* path);
// Every value to its default (0, fastest_time 360000), masked, check word recomputed.
void reset_course_record();
// Recomputes the check word and replaces the file atomically; a failed write is skipped.
void write_course_record();

// A record word's value (0 for an index outside 0..14).
int32_t course_record_value(int32_t word);
// Stores a value in a record word 0..14; other indices are ignored.
void set_course_record_value(int32_t word, int32_t value);
