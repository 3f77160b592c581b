// The piece order: bags over a long game with holds mixed in, the first-piece rule, the
// exchange rules, the queue shift and the random colour map.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "media/random.h"
#include "play/piece_control.h"
#include "play/piece_order.h"
#include "play/play_state.h"
#include "support/play_scenario.h"

namespace {

// Takes the next piece the way the spawn phase does and returns its type.
int32_t take_piece() {
  PlayState& p = play_state;
  // The refill check runs before the count goes up, so a fresh bag is added each time t_tetrimino
  // reaches a multiple of BAG_SIZE, starting at zero, before the front of the queue is read.
  if (p.t_tetrimino % BAG_SIZE == 0) refill_bag();
  const int32_t type = p.next_queue[0];
  ++p.t_tetrimino;
  advance_queue();
  return type;
}

// Takes the next piece through a hold from an empty slot and returns its type.
int32_t take_piece_by_hold() {
  PlayState& p = play_state;
  // An empty slot with the lock cleared makes hold_piece_action take the next queued piece instead
  // of swapping. That is why the hold must raise t_tetrimino by exactly one.
  p.hold_piece = -1;
  p.hold_lock = 0;
  // The active T gives the hold something to move into the slot. The T is not counted among the
  // taken pieces.
  place_piece(TYPE_T, 0, 13, 40);
  const int32_t before = p.t_tetrimino;
  hold_piece_action();
  EXPECT_EQ(p.t_tetrimino, before + 1);
  return p.piece_type;
}

bool is_permutation_of_the_seven(const int32_t* types) {
  // The post-increment yields the old count, so a second copy of any type fails. Out-of-range
  // types are rejected before they index seen.
  int32_t seen[TETRIMINO_COUNT] = {};
  for (int32_t i = 0; i < BAG_SIZE; ++i) {
    if (types[i] < 0 || types[i] >= TETRIMINO_COUNT || seen[types[i]]++) return false;
  }
  return true;
}

// Which of two types comes first in a bag (-1 when neither does).
int32_t first_of(const int32_t* bag, int32_t a, int32_t b) {
  // Returns the matching type itself, not its position.
  for (int32_t i = 0; i < BAG_SIZE; ++i)
    if (bag[i] == a || bag[i] == b) return bag[i];
  return -1;
}

// Takes 1050 pieces, every fifth one through a hold, and checks each aligned group of seven.
TEST(PieceOrder, EverySevenPiecesTakenAreOneBagHoldsIncluded) {
  for (uint32_t seed : {1U, 2U, 77U, 123456U}) {
    reset_play_scenario();
    start_generator_with_seed(seed);
    std::vector<int32_t> taken;
    for (int32_t i = 0; i < 7 * 150; ++i)
      taken.push_back(i % 5 == 3 ? take_piece_by_hold() : take_piece());
    // 1050 / 7 gives 150 groups, counted from the very first piece.
    for (size_t bag = 0; bag < taken.size() / BAG_SIZE; ++bag)
      ASSERT_TRUE(is_permutation_of_the_seven(&taken[bag * BAG_SIZE]))
          << "seed " << seed << " bag " << bag;
  }
}

TEST(PieceOrder, TheBagIsTheReferenceShuffle) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    random_seed(seed);
    int32_t bag[BAG_SIZE];
    shuffle_bag(bag);
    // The next draw after the bag marks where the shuffle stopped. The hand-made shuffle must end
    // at the same point.
    const uint32_t after_bag = random_next();
    // Fisher-Yates from the end with random_int(i), done by hand on the same draws.
    random_seed(seed);
    int32_t expected[BAG_SIZE] = {0, 1, 2, 3, 4, 5, 6};
    // Six swaps, one draw each. After reseeding, the following draw must equal after_bag.
    for (int32_t i = 6; i >= 1; --i) std::swap(expected[i], expected[random_int(i)]);
    for (int32_t i = 0; i < BAG_SIZE; ++i) EXPECT_EQ(bag[i], expected[i]) << seed << " " << i;
    EXPECT_EQ(random_next(), after_bag) << "a bag takes exactly six draws";
  }
}

TEST(PieceOrder, FirstPieceRule) {
  struct Case {
    const char* name;
    int32_t allowed[TETRIMINO_COUNT];  // t j l z s i o
  } cases[] = {
      {"no s or z first", {1, 1, 1, 0, 0, 1, 1}},
      {"only i first", {0, 0, 0, 0, 0, 1, 0}},
      {"all forbidden: the bag stays", {0, 0, 0, 0, 0, 0, 0}},
      {"all allowed", {1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    // Counts the seeds whose second bag opens with a type the rule bars from the first piece.
    int32_t later_bag_starts_forbidden = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      reset_play_scenario();
      for (int32_t t = 0; t < TETRIMINO_COUNT; ++t)
        course.course_header.first_tetrimino[t] = c.allowed[t];
      start_generator_with_seed(seed);
      const int32_t* queue = play_state.next_queue;
      ASSERT_TRUE(is_permutation_of_the_seven(queue)) << c.name;

      random_seed(seed);
      int32_t plain[BAG_SIZE];
      shuffle_bag(plain);
      // Example: with "no s or z first" and plain = {z, s, t, ...}, k is 2, so the queue becomes
      // {t, s, z, ...}. The first allowed piece and the front piece trade places.
      int32_t k = 0;  // where the rule should have found the first piece
      while (k < BAG_SIZE && !c.allowed[plain[k]]) ++k;
      // With nothing allowed, k falls back to 0 and the swap changes nothing.
      if (k == BAG_SIZE) k = 0;
      EXPECT_EQ(queue[0], plain[k]) << c.name << " seed " << seed;
      EXPECT_EQ(queue[k], plain[0]) << c.name << " seed " << seed;
      for (int32_t i = 1; i < BAG_SIZE; ++i) {
        if (i == k) continue;
        EXPECT_EQ(queue[i], plain[i]) << c.name << " seed " << seed;
      }

      // Later bags are not bent.
      for (int32_t i = 0; i < BAG_SIZE; ++i) take_piece();
      if (!c.allowed[take_piece()]) ++later_bag_starts_forbidden;
    }
    // A later bag opens with a type the rule keeps from the first bag about as often as chance.
    int32_t forbidden = 0;
    for (int32_t t = 0; t < TETRIMINO_COUNT; ++t) forbidden += c.allowed[t] ? 0 : 1;
    // Half the chance rate. For "no s or z first", forbidden is 2 and 300 * 2 / 7 / 2 = 42 seeds
    // at least.
    EXPECT_GE(later_bag_starts_forbidden, 300 * forbidden / 7 / 2) << c.name;
    // Forbidden openings of a later bag appear only when the rule forbids some type.
    EXPECT_EQ(later_bag_starts_forbidden > 0, forbidden > 0) << c.name;
  }
}

TEST(PieceOrder, ExchangeRuleStartsFromTheFirstBag) {
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    reset_play_scenario();
    // rule[0] enables the rule and rule[1], rule[2] are the pair. The preset accumulator of 9 must
    // be cleared when the game starts.
    int32_t* rule = course.course_header.exchange_tetrimino[2];
    rule[0] = 1, rule[1] = TYPE_J, rule[2] = TYPE_L, rule[3] = 5;
    play_state.exchange_accumulator[2] = 9;
    start_generator_with_seed(seed);
    const int32_t first = first_of(play_state.next_queue, TYPE_J, TYPE_L);
    // State 1 means J came first in the first bag, 2 means L did.
    EXPECT_EQ(play_state.exchange_state[2], first == TYPE_L ? 2 : 1) << seed;
    EXPECT_EQ(play_state.exchange_accumulator[2], 0);
    EXPECT_EQ(play_state.exchange_state[0], 0);  // disabled rules get no state
  }
}

TEST(PieceOrder, ExchangeRuleWithThresholdZeroAlternatesEveryBag) {
  for (uint32_t seed : {3U, 8U, 21U}) {
    reset_play_scenario();
    int32_t* rule = course.course_header.exchange_tetrimino[0];
    rule[0] = 1, rule[1] = TYPE_S, rule[2] = TYPE_Z, rule[3] = 0, rule[4] = 0, rule[5] = 0;
    start_generator_with_seed(seed);
    int32_t previous = first_of(play_state.next_queue, TYPE_S, TYPE_Z);
    for (int32_t bag = 1; bag <= 40; ++bag) {
      // With t_tetrimino held at 0, each refill lands where the check reads it, at next_queue +
      // BAG_SIZE.
      play_state.t_tetrimino = 0;
      refill_bag();
      const int32_t* fresh = play_state.next_queue + BAG_SIZE;
      ASSERT_TRUE(is_permutation_of_the_seven(fresh));
      const int32_t first = first_of(fresh, TYPE_S, TYPE_Z);
      // A zero threshold flips the wanted type on every refill, so S and Z take turns leading.
      EXPECT_NE(first, previous) << "seed " << seed << " bag " << bag;
      previous = first;
    }
  }
}

TEST(PieceOrder, ExchangeRuleAccumulatesToItsThreshold) {
  reset_play_scenario();
  int32_t* rule = course.course_header.exchange_tetrimino[4];
  // Each refill adds rule[4] = 3 to the accumulator. On reaching rule[3] = 7 it resets and the
  // state flips: 3, 6, 9 becomes 0 with a flip, then 3, 6, 9 becomes 0 with a flip, then 3.
  rule[0] = 1, rule[1] = TYPE_T, rule[2] = TYPE_O, rule[3] = 7, rule[4] = 3, rule[5] = 0;
  start_generator_with_seed(17U);
  const int32_t start = play_state.exchange_state[4];
  const int32_t expected_accumulator[] = {3, 6, 0, 3, 6, 0, 3};
  const int32_t flips_so_far[] = {0, 0, 1, 1, 1, 2, 2};
  for (int32_t bag = 0; bag < 7; ++bag) {
    refill_bag();
    EXPECT_EQ(play_state.exchange_accumulator[4], expected_accumulator[bag]) << bag;
    // 3 - start swaps 1 and 2.
    const int32_t state = flips_so_far[bag] % 2 == 0 ? start : 3 - start;
    EXPECT_EQ(play_state.exchange_state[4], state) << bag;
    // Whichever of the two comes first in the new bag is the wanted one.
    EXPECT_EQ(first_of(play_state.next_queue + BAG_SIZE, TYPE_T, TYPE_O),
              state == 1 ? TYPE_T : TYPE_O)
        << bag;
  }
}

TEST(PieceOrder, AdvanceQueueShiftsAndCountsTheSpecialPieceDown) {
  reset_play_scenario();
  // Distinct values i % 7 make the one-step shift visible.
  for (int32_t i = 0; i < QUEUE_LENGTH; ++i) play_state.next_queue[i] = i % 7;
  play_state.special_piece_countdown = 4;
  advance_queue();
  for (int32_t i = 0; i < QUEUE_LENGTH - 1; ++i)
    EXPECT_EQ(play_state.next_queue[i], (i + 1) % 7) << i;
  // The last slot keeps its old value after the shift.
  EXPECT_EQ(play_state.next_queue[QUEUE_LENGTH - 1], (QUEUE_LENGTH - 1) % 7);
  EXPECT_EQ(play_state.special_piece_countdown, 3);
  play_state.special_piece_countdown = 0;
  advance_queue();
  // The countdown drops by one per advance and stops at zero.
  EXPECT_EQ(play_state.special_piece_countdown, 0);
}

TEST(PieceOrder, RandomColoursRedrawOnlyTheSwitchedEntries) {
  LevelBlock& block = reset_play_scenario();
  const int32_t switches[6] = {1, 0, 1, 0, 0, 1};
  // Only the first six entries have switches.
  for (int32_t i = 0; i < 6; ++i) block.random_color[i] = switches[i];
  // Values from 100 up mark entries the redraw must leave untouched.
  for (int32_t i = 0; i < RANDOM_COLOUR_ENTRIES; ++i) play_state.random_colour_map[i] = 100 + i;
  random_seed(31U);
  redraw_random_colours();
  // Reseeding replays the draws in order: one random_int(6) per switched entry, then random_int(7)
  // for entry 6, which is redrawn whatever the switches say.
  random_seed(31U);
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t expected = switches[i] ? random_int(6) : 100 + i;
    EXPECT_EQ(play_state.random_colour_map[i], expected) << i;
  }
  EXPECT_EQ(play_state.random_colour_map[6], random_int(7));
}

}  // namespace
