// The music tracks: the list from the asset manifest, each rendered from its score through
// the soundfont, folded into an intro and a seamless loop, levelled and encoded.
#pragma once

#include <cstdint>  // int32_t

// Where the manifest and the scores live (the repository's assets folder).
#ifndef KELVANE_ASSETS_DIR
#define KELVANE_ASSETS_DIR "assets"
#endif

// Integrated loudness every track is set to, in LUFS.
constexpr double MUSIC_LOUDNESS_LUFS = -16.0;

// The tracks the manifest lists, in its order.
int32_t music_track_count();
// A track's name: its file name without folder and extension ("first_light").
const char* music_track_name(int32_t track);
// Renders track `track` from assets/music/NAME.score and writes it where the manifest says,
// with its loop start (samples) in the LOOPSTART comment. Returns 1, or -1.
int32_t write_music_track(int32_t track);
