// `assetgen sounds`: every generated sound of the game, made as independent jobs spread
// over the machine's cores.
#pragma once

#include <cstdint>  // int32_t

// Makes the sound jobs named in `names` (all of them when count is 0) into the game folder
// set with asset_set_root. Job names are the effect sets "set00" and "set01", "voices", and
// each music track by its file name without extension. Returns the number of files written,
// or -1 when a job failed or a name is unknown.
int32_t make_sounds(const char* const* names, int32_t count);
