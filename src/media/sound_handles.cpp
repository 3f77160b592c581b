// The sound handle table shared by the kit backends: slot plus SOUND_SLOTS × reuse count, so
// a handle kept after its release never reaches the sound that took the slot later.
#include "media/sound_handles.h"

#include <climits>  // INT32_MAX

int32_t sound_handle_take(SoundHandleTable& table, int32_t* slot) {
  for (int32_t i = 0; i < SOUND_SLOTS; ++i) {
    if (table.in_use[i]) continue;
    table.in_use[i] = 1;
    *slot = i;
    return i + SOUND_SLOTS * table.generation[i];
  }
  return SOUND_INVALID;
}

int32_t sound_handle_slot(const SoundHandleTable& table, int32_t handle) {
  if (handle < 0) return -1;
  const int32_t slot = handle % SOUND_SLOTS;
  if (!table.in_use[slot] || table.generation[slot] != handle / SOUND_SLOTS) return -1;
  return slot;
}

void sound_handle_free(SoundHandleTable& table, int32_t slot) {
  if (slot < 0 || slot >= SOUND_SLOTS || !table.in_use[slot]) return;
  table.in_use[slot] = 0;
  // The reuse count wraps well before a handle would leave int32_t.
  table.generation[slot] = (table.generation[slot] + 1) % (INT32_MAX / SOUND_SLOTS);
}
