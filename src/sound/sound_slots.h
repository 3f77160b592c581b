// The sound module's slot numbers and the file names that fill them: the named effects of a
// sound set, its REN sounds, and the voice clips.
#pragma once

#include <cstdint>  // int32_t

#include "sound/sound_requests.h"  // SE_SLOTS, VOICE_SLOTS

// Effect slots 0..25 are loaded by name from the set's folder.
constexpr int32_t SE_NAMED_COUNT = 26;
inline constexpr const char* SE_NAMES[SE_NAMED_COUNT] = {
    "t_tetrimino", "j_tetrimino", "l_tetrimino", "z_tetrimino", "s_tetrimino", "i_tetrimino", "o_tetrimino",
    "lockdown",    "hold",        "canthold",    "close",       "single",      "double",      "triple",
    "tetris",      "gameover",    "gameclear",   "levelup",     "select",      "cancel",      "decide",
    "warning",     "obstacle",    "notice_0",    "notice_1",    "cascade_max"};
// The two effects that may loop from a point the set's info file names.
constexpr int32_t SE_GAMEOVER = 15;
constexpr int32_t SE_GAMECLEAR = 16;
// REN r (1..20) sounds from slot SE_REN_BASE + r; a set holds at most REN_SOUND_MAX of them.
// Requests for the slots above the set's last REN sound play that last one.
constexpr int32_t SE_REN_BASE = 25;
constexpr int32_t REN_SOUND_MAX = 20;

inline constexpr const char* VOICE_NAMES[VOICE_SLOTS] = {"v_2",  "v_3",   "v_4",   "v_t",   "v_tm",  "v_t1", "v_t2",
                                                         "v_t3", "v_btm", "v_bt1", "v_bt2", "v_bt3", "v_b4"};
