// Stand-in art for drawing tests: every catalogue image as a small flat picture whose colour
// says which handle it is, the six fonts and the four text colours, so tests can tell from a
// pixel which image was drawn where without depending on the real artwork.
#pragma once

#include <cstdint>

// Fills the catalogue: block cell k (0..15) is flat stand_in_block_colour(k); word cell k,
// explosion cell k and the other divided images likewise get colours of their own (see
// stand_in_colour). Fonts are made with the game's face.
void install_stand_in_art();

// The stored colour (opaque, 0xFFRRGGBB) of a stand-in image: `family` names the catalogue
// array ('b' block, 'w' word, 'x' explode, 's' select, 'h' shutter), `cell` the index.
uint32_t stand_in_colour(char family, int32_t cell);
