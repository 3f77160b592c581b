// Fonts and text: fonts by face, pixel size, thickness and kind (plain, or anti-aliased with a
// black outline edge), drawing UTF-8 strings and measuring their width.
#pragma once

#include <cstdint>  // int32_t, uint32_t

// Font handles: slot + FONT_SLOTS × reuse count of the slot; -1 is the invalid handle.
constexpr int32_t FONT_INVALID = -1;
constexpr int32_t FONT_SLOTS = 32;
// Kinds: plain letters are neither smoothed nor edged; edged letters are anti-aliased and
// ringed by a one-pixel black outline.
constexpr int32_t FONT_PLAIN = 0;
constexpr int32_t FONT_EDGED = 1;
// Thickness at and above which letters are drawn bold (thickness runs 0..9).
constexpr int32_t FONT_BOLD_THICKNESS = 7;
// The face used when the requested one is not installed.
constexpr const char* FONT_FALLBACK_FACE = "IPAGothic";
// Longest text one draw_string_f call formats, in bytes.
constexpr int32_t TEXT_MAX_BYTES = 1024;

// Makes a font. face is a family name (UTF-8) looked up with fontconfig; a face that is not
// installed falls back to FONT_FALLBACK_FACE. size is the pixel size (clamped to 1..256).
// Returns a handle, or FONT_INVALID when no font file can be opened or slots run out.
int32_t font_create(const char* face, int32_t size, int32_t thickness, int32_t kind);
// Releases a font; invalid, stale or released handles do nothing.
void font_release(int32_t font);
// The family name of the file a font was opened from ("" for an invalid handle).
const char* font_family(int32_t font);
// The height of the box one line of text occupies (outline included).
int32_t font_line_height(int32_t font);

// Draws UTF-8 text with its box's top-left corner at (x, y) in colour (make_colour), under
// the drawing state. Edged fonts put the outline inside the box and the letters one pixel in.
// Invalid bytes are skipped; an invalid font draws nothing.
void draw_string(int32_t x, int32_t y, const char* text, uint32_t colour, int32_t font);
// Formats like printf (at most TEXT_MAX_BYTES - 1 bytes) and draws the result.
void draw_string_f(int32_t x, int32_t y, uint32_t colour, int32_t font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// The width of the box draw_string would fill: the sum of the letters' advances, plus the
// outline on both sides for edged fonts. 0 for an invalid font or empty text.
int32_t string_width(const char* text, int32_t font);
