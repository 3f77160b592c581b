// The table of sound handles both kit backends keep: taking a free slot, finding the slot of
// a handle, and freeing it again, with the reuse count that makes stale handles harmless.
#pragma once

#include <cstdint>  // int32_t, uint8_t

#include "media/sound.h"  // SOUND_SLOTS, SOUND_INVALID

struct SoundHandleTable {
  int32_t generation[SOUND_SLOTS];  // how often each slot has been handed out
  uint8_t in_use[SOUND_SLOTS];
};

// Takes a free slot. Returns its handle and stores the slot in *slot, or SOUND_INVALID when
// every slot is taken.
int32_t sound_handle_take(SoundHandleTable& table, int32_t* slot);
// The slot of a live handle, or -1 for an invalid, stale or released one.
int32_t sound_handle_slot(const SoundHandleTable& table, int32_t handle);
// Frees a slot; its old handle goes stale.
void sound_handle_free(SoundHandleTable& table, int32_t slot);
