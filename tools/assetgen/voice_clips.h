// The announcer's voice clips: the thirteen special-clear calls spoken by espeak-ng and
// shaped into a game announcer's voice.
#pragma once

#include <cstdint>  // int32_t

constexpr int32_t VOICE_COUNT = 13;

// Speaks and writes every clip to dat/voice. espeak-ng keeps global state, so this runs in
// one thread. Returns the number of files written, or -1.
int32_t write_voices();
