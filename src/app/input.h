// The once-per-frame input poll: turns the kit's keyboard state and joypad word into the
// hold counts of input_state.h.
#pragma once

#include "app/input_state.h"

// Reads the keyboard: each key down adds 1 to its hold count, each key up resets it to 0.
void poll_keyboard();
// Reads joypad 1's input word (0 without a joypad) into the joypad hold counts the same way.
void poll_joypad();
// Puts both maps back to their defaults and every hold count to 0.
void reset_input();
