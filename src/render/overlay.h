// What lies over every screen: the build date, the frame rate and the screenshot notice; the
// line numbers of a course's rejected lines; the glow behind the selected menu row.
#pragma once

#include <cstdint>  // int32_t

// The screenshot notice while its timer runs (counting it down), the build date and the FPS.
void draw_overlay();
// The rejected line numbers a course read with #SHOWERRORROW recorded, in two columns.
void draw_error_rows();
// Moves the glow a third of the way (and a pixel more) toward (x, y), y first, and draws it.
void draw_cursor_glow(int32_t x, int32_t y);
