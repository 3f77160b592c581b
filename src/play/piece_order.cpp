// The piece order and the game's random values: the seven-piece bag with the first-piece and
// exchange rules, the queue, the random colour map and the random condition values.
#include "play/piece_order.h"

#include "course/course_data.h"  // first-piece switches, exchange rules, random colour switches
#include "media/clock.h"         // the seed
#include "media/random.h"        // the one generator
#include "play/locking.h"        // the cascade gauge's payout when the queue advances
#include "play/play_state.h"

namespace {

// An exchange rule as the course writes it.
enum ExchangeField : int32_t {
  EXCHANGE_ENABLED = 0,
  EXCHANGE_TYPE_A = 1,
  EXCHANGE_TYPE_B = 2,
  EXCHANGE_THRESHOLD = 3,
  EXCHANGE_BASE = 4,
  EXCHANGE_RANGE = 5,
};

bool first_piece_allowed(int32_t type) {
  if (type < 0 || type >= TETRIMINO_COUNT) return true;
  return course.course_header.first_tetrimino[type] != 0;
}

// Adds to an exchange accumulator without running past the int32 range.
int32_t add_saturated(int32_t a, int64_t b) {
  int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

}  // namespace

void shuffle_bag(int32_t* bag) {
  for (int32_t i = 0; i < BAG_SIZE; ++i) bag[i] = i;
  for (int32_t i = BAG_SIZE - 1; i >= 1; --i) {
    int32_t j = random_int(i);
    int32_t swap = bag[i];
    bag[i] = bag[j];
    bag[j] = swap;
  }
}

void start_generator() { start_generator_with_seed(static_cast<uint32_t>(clock_ms())); }

void start_generator_with_seed(uint32_t seed) {
  PlayState& p = play_state;
  random_seed(seed);
  shuffle_bag(p.next_queue);

  // Some types may not open a game: bring the first allowed one of the bag to the front.
  if (!first_piece_allowed(p.next_queue[0])) {
    for (int32_t k = 1; k < BAG_SIZE; ++k) {
      if (!first_piece_allowed(p.next_queue[k])) continue;
      int32_t swap = p.next_queue[0];
      p.next_queue[0] = p.next_queue[k];
      p.next_queue[k] = swap;
      break;
    }
  }

  // Exchange rules start wanting whichever of their two types the first bag shows first.
  for (int32_t e = 0; e < EXCHANGE_RULE_COUNT; ++e) {
    const int32_t* rule = course.course_header.exchange_tetrimino[e];
    p.exchange_accumulator[e] = 0;
    if (rule[EXCHANGE_ENABLED] == 0) continue;
    p.exchange_state[e] = 1;
    for (int32_t k = 0; k < BAG_SIZE; ++k) {
      int32_t type = p.next_queue[k];
      if (type != rule[EXCHANGE_TYPE_A] && type != rule[EXCHANGE_TYPE_B]) continue;
      if (type == rule[EXCHANGE_TYPE_B]) p.exchange_state[e] = 2;
      break;
    }
  }
}

void refill_bag() {
  PlayState& p = play_state;
  int32_t* bag = p.next_queue + BAG_SIZE;
  shuffle_bag(bag);
  for (int32_t e = 0; e < EXCHANGE_RULE_COUNT; ++e) {
    const int32_t* rule = course.course_header.exchange_tetrimino[e];
    if (rule[EXCHANGE_ENABLED] == 0) continue;
    const int64_t gain =
        static_cast<int64_t>(random_int(rule[EXCHANGE_RANGE])) + rule[EXCHANGE_BASE];
    p.exchange_accumulator[e] = add_saturated(p.exchange_accumulator[e], gain);
    if (p.exchange_accumulator[e] >= rule[EXCHANGE_THRESHOLD]) {
      p.exchange_accumulator[e] = 0;
      p.exchange_state[e] = p.exchange_state[e] == 1 ? 2 : 1;
    }
    const int32_t a = rule[EXCHANGE_TYPE_A];
    const int32_t b = rule[EXCHANGE_TYPE_B];
    const int32_t wanted = p.exchange_state[e] == 1 ? a : b;
    // Whichever of the two comes first in the new bag becomes the wanted one.
    for (int32_t k = 0; k < BAG_SIZE; ++k) {
      if (bag[k] != a && bag[k] != b) continue;
      if (bag[k] == wanted) break;
      for (int32_t j = k + 1; j < BAG_SIZE; ++j) {
        if (bag[j] != wanted) continue;
        bag[j] = bag[k];
        bag[k] = wanted;
        break;
      }
      break;
    }
  }
}

void advance_queue() {
  PlayState& p = play_state;
  for (int32_t i = 0; i < QUEUE_LENGTH - 1; ++i) p.next_queue[i] = p.next_queue[i + 1];
  if (p.special_piece_countdown > 0) --p.special_piece_countdown;
  pay_out_cascade_gauge();
}

void redraw_random_colours() {
  PlayState& p = play_state;
  const LevelBlock& block = current_level_block();
  for (int32_t i = 0; i < RANDOM_COLOUR_ENTRIES - 1; ++i) {
    if (block.random_color[i] != 0) p.random_colour_map[i] = random_int(6);
  }
  p.random_colour_map[RANDOM_COLOUR_ENTRIES - 1] = random_int(7);
}

int32_t random_condition_value() { return random_int(9999); }
