// The state of one running parse, shared by the parser's line loop and the keyword handlers
// (course module only).
#pragma once

#include <cstdint>  // int32_t

#include "course/parser.h"  // ParseObserver, ParseEventKind

// Keyword codes the parser itself acts on.
constexpr int32_t KEYWORD_COMENT = 0;
constexpr int32_t KEYWORD_MAINDATAFIELD = 1;
constexpr int32_t KEYWORD_GIMMICK_FIRST = 30;  // #CLEARFIELD
constexpr int32_t KEYWORD_GIMMICK_LAST = 55;   // #DROPEFFECT

// One parse's state. Standard layout: the state keywords address their fields by offset.
struct ParserState {
  int32_t state;             // keyword code data lines are read by; 0 = ignored
  int32_t first_level;       // first level of the level range
  int32_t level_count;       // levels in the level range
  int32_t jump;              // added to first_level after a data line read in jump_state
  int32_t jump_state;
  int32_t return_state;      // state restored after each data line; -1 = keep
  int32_t active;            // 0 while a conditional block's body is skipped
  int32_t show_error_rows;   // non-zero: rejected lines are recorded in error_rows
  int32_t current_dir_flag;  // non-zero: data-line paths are relative to the course folder
  int32_t line_number;       // 1-based
  int32_t error_count;       // entries used in error_rows
  int32_t next_line_offset;  // byte offset of the line after the one being handled
  ParseObserver observer;    // may be null
  void* observer_context;
  const char* line;          // the line being handled
};

// Tells the observer, if any, about the line being handled.
void parse_notify(const ParserState& ps, ParseEventKind kind, int32_t value, int32_t expected,
                  const char* text);
