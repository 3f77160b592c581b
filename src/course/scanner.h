// The data-line scanner every keyword handler reads through: a small format-driven scan with
// the course language's rules (blanks before items, stop at the first item that does not fit).
#pragma once

#include <cstdint>  // int32_t

// Result of a scan whose text held nothing at all (empty or only blanks) before the first item.
constexpr int32_t SCAN_END = -1;
// Longest word a %s item takes; a longer word ends the scan at that point.
constexpr int32_t SCAN_WORD_BYTES = 15;
// Items one scan can fill.
constexpr int32_t SCAN_MAX_ITEMS = 40;

// One converted item. Which member is set depends on the directive that filled it.
struct ScanItem {
  int32_t integer;                   // %d
  double real;                       // %lf
  char word[SCAN_WORD_BYTES + 1];    // %s
};

// Scans text by format and fills items[0..] in order. Directives:
//   %d   blanks, then a decimal integer with an optional sign; values beyond the 32-bit
//        range read as the nearest limit
//   %lf  blanks, then a decimal number with an optional fraction and exponent
//   %s   blanks, then a word (a run of non-blank bytes) of at most SCAN_WORD_BYTES bytes
//   ' '  any number of blanks, none included
//   other bytes must match the text exactly (no blanks are skipped before them)
// Blanks are space, tab, line feed, vertical tab, form feed and carriage return.
// Returns the number of items converted, stopping at the first that does not fit, or
// SCAN_END when the text ended before the first item could be converted.
// The caller must pass at least as many items as the format has directives.
int32_t scan_format(const char* text, const char* format, ScanItem* items);

// Writes "%d,%d,...,%d" (count directives, at most SCAN_MAX_ITEMS) into out (>= 3 x count bytes).
void integer_list_format(int32_t count, char* out);

// True for the bytes the scanner treats as blanks.
bool scan_blank(char c);
