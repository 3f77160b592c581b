// Sound requests: flags any code raises during a frame and the main loop turns into sound
// once the frame is drawn, so a slot asked for several times in one frame plays once.
#pragma once

#include <cstdint>  // int32_t

constexpr int32_t SE_SLOTS = 50;     // sound effects of the chosen set
constexpr int32_t VOICE_SLOTS = 13;  // voice clips

struct SoundRequests {
  int32_t se_request[SE_SLOTS];
  int32_t voice_request[VOICE_SLOTS];
  // How often each slot has been handed to the kit to play since start: what tests and the
  // simulator read to know what a player would have heard.
  int32_t se_played[SE_SLOTS];
  int32_t voice_played[VOICE_SLOTS];
};
extern SoundRequests sound_requests;

// Asks for a sound effect (0..49) or a voice clip (0..12) to play after this frame is
// drawn; a slot outside its range is ignored.
inline void request_se(int32_t slot) {
  if (slot >= 0 && slot < SE_SLOTS) sound_requests.se_request[slot] = 1;
}
inline void request_voice(int32_t slot) {
  if (slot >= 0 && slot < VOICE_SLOTS) sound_requests.voice_request[slot] = 1;
}

// Plays every requested effect and voice once from its beginning and clears the requests.
// A REN request (slot 26 and up) waits while the set has no REN sounds, and one above the
// set's last REN sound plays that last sound.
void flush_sounds();
