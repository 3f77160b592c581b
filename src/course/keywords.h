// The course language's keywords: the table of all 200 codes with their handlers, the lookup
// of a keyword line, and what a keyword line and a data line do to the course store.
#pragma once

#include <cstdint>  // int32_t

struct ParserState;

// The code of the keyword the whole line spells exactly (case-sensitive, nothing after it),
// or -1 when the line is no keyword.
int32_t keyword_code(const char* line);

// What a keyword line does beyond setting the state: #MAINDATAFIELD resets the level range to
// one level from level 0 and makes itself the return state; a gimmick keyword switches its
// gimmick on (obstacle_flag) in every level of the range.
void keyword_line_effects(ParserState& ps, int32_t code);

// Runs the handler of ps.state on a data line. Returns the number of items the line's scan
// converted, or SCAN_END when the text to scan held nothing at all (the line is rejected).
// A state without a handler does nothing and returns 0.
int32_t run_keyword_handler(ParserState& ps, const char* line);
