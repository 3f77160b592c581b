// Moving the active piece: spawning with an initial rotation, the hold slot, shifts with
// auto-repeat, gravity and the drops, and the lock decision with lock delay and grace frames.
#pragma once

#include <cstdint>  // int32_t

// Result of control_active_piece while the piece is still in play.
constexpr int32_t PIECE_STILL_ACTIVE = -1;

// Copies this frame's hold counts of the fifteen actions (in the fixed action order, decide
// .. screenshot) into play_state.input.
void load_action_holds(const int32_t* holds);

// A shift action with this hold count acts: pressed this frame, or held for the level's
// auto-shift delay (DAS). An action that is up never acts, whatever the delay.
bool shift_direction_active(int32_t hold);

// The rotation the held rotation actions ask for at a spawn: 3 for left only, 1 for right
// only, 0 for both or neither; 1 and 3 swap under an active #REVERSE with a non-zero first
// value.
int32_t initial_rotation();

// The preview during the appearance delay: piece_type at its spawn position with the initial
// rotation of the rotation actions held now, or rotation 0 when that one collides there.
void place_spawn_preview();

// Places piece_type (set by the caller) at its spawn position with the initial rotation,
// falling back to rotation 0 when that collides; loads the piece timers and clears the
// per-piece flags. Returns 1 if the piece fits, 0 if the spawn is blocked.
int32_t spawn_piece();

// The hold action: refused (canthold sound) while hold is locked, forbidden, or the incoming
// piece cannot appear; otherwise swaps with the hold slot or fills an empty slot from the
// queue and respawns.
void hold_piece_action();

// Moves the piece dx (-1 or +1) steps sideways if it fits; a success clears the T-spin flags.
// Returns 1 on success.
int32_t shift_piece(int32_t dx);

// Moves the piece one step down if it fits, then runs step_down_reset. Returns 1 on success.
int32_t fall_step();

// Reloads the gravity counter and the lock timer after the piece moved down (boost zone
// values inside the zone), clears ground_down_frames and the T-spin flags.
void step_down_reset();

// One frame of control of the active piece: hold, one rotation, one shift, middle drop,
// gravity and drops, lock decision. Returns PIECE_STILL_ACTIVE while the piece stays in play,
// else the row count lock_piece returned when the piece locked.
int32_t control_active_piece();
