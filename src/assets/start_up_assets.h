// The assets loaded once at start-up: every image of dat/img into the catalogue's handles
// (whole or cut into cells), the six fonts and the four text colours.
#pragma once

#include <cstdint>  // int32_t

// Loads every start-up image. A missing or wrongly sized file leaves its handles invalid
// (they draw nothing); nothing is reported.
void load_images();
// Creates the six fonts in the face "ＭＳ ゴシック" (the kit falls back to a Japanese gothic
// face where it is not installed), thickness 9.
void create_fonts();
// Makes the four text colours.
void create_colours();
