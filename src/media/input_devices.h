// The kit's input roles: the keyboard state by classic PC scan code, the input word of
// joypad 1 and the number of joypads. Read once per frame by the input poll.
#pragma once

#include <cstdint>  // uint8_t, uint32_t

constexpr int32_t KEYBOARD_CODES = 256;

// Starts looking for joypads. Called once the loading picture is on screen, since finding the
// devices takes a moment; a machine without joypad support plays on by keyboard.
void input_open_joypads();
// Fills state[KEYBOARD_CODES]: non-zero for each scan code whose key is down.
void input_read_keyboard(uint8_t* state);
// The input word of joypad 1 (bit 0 down, 1 left, 2 right, 3 up, bits 4.. buttons 1..28),
// 0 when no joypad is connected.
uint32_t input_read_joypad();
// Number of joypads connected.
int32_t input_joypad_count();
