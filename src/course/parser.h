// The course parser: whole-file and conditional-block parses of a .kvcs file into the course
// store, with an optional observer that hears about every rejected or doubtful line.
#pragma once

#include <cstdint>  // int32_t

// What an observer of a parse is told about. The game itself never watches; the course
// checker does, to tell authors what the parser did with their lines.
enum ParseEventKind : int32_t {
  PARSE_REJECTED_KEYWORD,   // a keyword line that is no keyword (the parser drops to state 0)
  PARSE_REJECTED_BLANK,     // a data line that held nothing to read
  PARSE_SHORT_LINE,         // a data line with fewer items than its keyword takes (value: read,
                            // expected: taken); the missing fields kept their values
  PARSE_INDEX_CLAMPED,      // an index outside its table was clamped (value: as written)
  PARSE_LEVEL_OUTSIDE,      // a data line's level range reaches outside 0..99 (value: first level)
  PARSE_IF_BLOCK,           // an #IF data line opened block `value`
  PARSE_ENDIF,              // a line starting with *ENDIF closed a skipped block
  PARSE_UNCLOSED_IF,        // the file ended inside a skipped #IF body (value: the #IF's line)
  PARSE_APPLY_IF,           // #APPLYIF named block `value`
  PARSE_DATA_PATH,          // a path keyword stored `text` (a file the game will open)
  PARSE_PATH_TOO_LONG,      // a joined path did not fit in 255 bytes and was stored empty
  PARSE_SAVE_PATH_REFUSED,  // #SAVEFILEPATH left the game folder and was ignored
};

struct ParseEvent {
  ParseEventKind kind;
  int32_t line_number;  // 1-based line of the file
  int32_t code;         // keyword code whose data line this is (the parser's state)
  int32_t value;
  int32_t expected;
  const char* text;     // the line, or the path for PARSE_DATA_PATH
};

using ParseObserver = void (*)(const ParseEvent& event, void* context);

// Parses the course file at path. `block` outside 0..99 (callers pass -1) asks for a
// whole-file parse: the live course is rebuilt from the default snapshot, the layers are
// cleared, course_dir, record_path and course_path are derived from path, and at the end
// course_max_score and course_target_total are summed. `block` 0..99 re-reads conditional
// block `block` from its #IF body up to *ENDIF, from the play state's current level on,
// changing the live course in place.
// Returns min(first_level - 1, 99) as the parse leaves it (for a whole file: the index of the
// last level), or -1 when the file cannot be opened: then the message box
// "コースファイルを読み込めません" is shown and nothing is changed.
int32_t parse_course(const char* path, int32_t block);

// parse_course with the start level of a conditional-block parse given by the caller (the
// play state's level is not read) and an observer (may be null).
int32_t parse_course_observed(const char* path, int32_t block, int32_t block_level,
                              ParseObserver observer, void* context);
