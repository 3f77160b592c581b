// The piece order and the game's random values: the seven-piece bag with the first-piece and
// exchange rules, the queue, the random colour map and the random condition values.
#pragma once

#include <cstdint>  // int32_t, uint32_t

// Fills bag[0..6] with the seven types in a random order (one draw per swap, i = 6 down to 1).
void shuffle_bag(int32_t* bag);

// Game start, after reset_game_state: seeds the generator from the millisecond clock, deals
// the first bag into next_queue[0..6] and sets the exchange rules' start state.
void start_generator();
// The same with a given seed (the simulator and tests use it for repeatable games).
void start_generator_with_seed(uint32_t seed);

// Deals a new bag into next_queue[7..13] and applies the exchange rules in order. Called
// whenever t_tetrimino mod 7 = 0 just before a piece is taken from the queue.
void refill_bag();

// After next_queue[0] has been taken: moves entries 1..13 down (entry 13 keeps its value),
// counts the special-piece countdown down and runs the cascade gauge's payout.
void advance_queue();

// Before a spawn while #RANDOMCOLOR is active: redraws the colour entries the level switches on
// (0..5, each 0..6) and always entry 6 (0..7).
void redraw_random_colours();

// A fresh random condition value (RAND-GAME .. RAND-FRAME): 0..9999.
int32_t random_condition_value();
