// Piece control frame by frame: lock timing, grace frames, auto-shift, the drops, gravity with
// and without smooth drop, spawning with an initial rotation, and the hold slot.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/random.h"
#include "sound/sound_requests.h"
#include "play/piece_control.h"
#include "play/piece_order.h"
#include "play/play_state.h"
#include "play/shapes.h"
#include "support/play_scenario.h"

namespace {

constexpr int32_t HOLD_SOUND = 8;
constexpr int32_t CANTHOLD_SOUND = 9;

// The t flat on the floor in the middle of the well (rows 49..50).
void t_on_the_floor() { place_piece(TYPE_T, 0, 13, 49); }

TEST(PieceControl, LockDelayRunsOnlyOnceGravityHasRunOut) {
  struct Case {
    int32_t numerator, denominator, lock_delay, expected_frames;
  } cases[] = {
      {1, 1, 0, 1},     // LDT 0: locks on the first frame it cannot fall
      {1, 1, 1, 2},
      {1, 1, 30, 31},   // the (LDT + 1)-th grounded frame
      {1, 60, 0, 60},   // the gravity counter runs out first
      {1, 60, 30, 90},
  };
  for (const Case& c : cases) {
    LevelBlock& block = reset_play_scenario();
    block.gravity_numerator = c.numerator;
    block.gravity_denominator = c.denominator;
    block.lock_delay = c.lock_delay;
    t_on_the_floor();
    EXPECT_EQ(frames_until_lock("", 500), c.expected_frames)
        << c.numerator << "/" << c.denominator << " LDT " << c.lock_delay;
  }
}

TEST(PieceControl, ExtremeGravityKeepsTheLockTiming) {
  // A gravity numerator at the top of the int32 range, smooth drop: the counter sinks every
  // grounded frame and must not wrap round into "still falling".
  LevelBlock& block = reset_play_scenario();
  block.gravity_numerator = INT32_MAX;
  block.gravity_denominator = 1;
  block.smooth_drop = 1;
  block.lock_delay = 40;
  t_on_the_floor();
  EXPECT_EQ(frames_until_lock("", 100), 41);
  EXPECT_EQ(play_state.gravity_counter, INT32_MIN);
}

TEST(PieceControl, AZeroShiftDelayMovesNothingThatIsNotHeld) {
  LevelBlock& block = reset_play_scenario();
  block.auto_shift_delay = 0;
  place_piece(TYPE_T, 0, 13, 35);
  for (int32_t i = 0; i < 5; ++i) control_frame("");
  EXPECT_EQ(play_state.piece_x, 13);
  control_frame("left");
  control_frame("left");
  EXPECT_EQ(play_state.piece_x, 11);  // held, it repeats at once
}

TEST(PieceControl, LandingAfterAFallCountsFromTheLanding) {
  LevelBlock& block = reset_play_scenario();
  block.gravity_denominator = 1;  // one row per frame
  block.lock_delay = 5;
  place_piece(TYPE_T, 0, 13, 47);
  // Frames 1 and 2 fall to the floor; frames 3.. are grounded; the sixth grounded frame locks.
  EXPECT_EQ(frames_until_lock("", 100), 2 + 5 + 1);
  EXPECT_EQ(play_state.piece_y, 49);
}

TEST(PieceControl, DownOnTheGround) {
  struct Case {
    const char* held;
    int32_t expected_frames;
  } cases[] = {
      // Down held from above: two soft-drop frames, then DAS (10) grounded frames.
      {"down", 2 + 10},
      // With a shift held against the wall the down count does not grow: the lock timer (30)
      // decides.
      {"down+left", 2 + 31},
  };
  for (const Case& c : cases) {
    reset_play_scenario();
    place_piece(TYPE_T, 0, 10, 47);
    EXPECT_EQ(frames_until_lock(c.held, 200), c.expected_frames) << c.held;
  }
  // Pressing down while resting on the stack locks in that very frame.
  reset_play_scenario();
  t_on_the_floor();
  EXPECT_EQ(frames_until_lock("down", 5), 1);
}

TEST(PieceControl, ShiftsOnTheGroundBuyGraceUpToTheBudget) {
  LevelBlock& block = reset_play_scenario();
  block.gravity_denominator = 1;
  block.lock_delay = 5;
  block.infinity_delay = 10;
  block.move_infinity_max = 25;
  block.turn_infinity_max = 0;
  t_on_the_floor();
  struct Step {
    int32_t frame;
    const char* held;
    int32_t extension, used;
  } steps[] = {
      {1, "right", 10, 10},  // the first shift buys 10 frames
      {2, "left", 10, 10},   // the counter is still full: nothing bought
      {5, "", 10, 10},       // lock timer 0
      {6, "", 9, 10},        // lock timer negative: the grace counter runs down
      {15, "", 0, 10},         // (the lock timer stays at -1 meanwhile)
      {16, "right", 9, 20},  // bought 10 more (and one of them spent)
      {25, "", 0, 20},
      {26, "left", 4, 25},   // only 5 left in the budget
      {30, "", 0, 25},
  };
  int32_t frame = 0;
  for (const Step& step : steps) {
    while (frame + 1 < step.frame) {
      ++frame;
      ASSERT_EQ(control_frame(""), PIECE_STILL_ACTIVE) << "frame " << frame;
    }
    ++frame;
    ASSERT_EQ(control_frame(step.held), PIECE_STILL_ACTIVE) << "frame " << frame;
    EXPECT_EQ(play_state.infinity_extension, step.extension) << "frame " << frame;
    EXPECT_EQ(play_state.move_infinity_used, step.used) << "frame " << frame;
    EXPECT_EQ(play_state.lock_timer, frame < 5 ? 5 - frame : frame == 5 ? 0 : -1);
  }
  // Later shifts buy nothing: the next frame locks although the piece moved.
  const int32_t x = play_state.piece_x;
  EXPECT_NE(control_frame("right"), PIECE_STILL_ACTIVE);
  EXPECT_EQ(play_state.piece_x, x + 1);
}

TEST(PieceControl, TurnsOnTheGroundHaveTheirOwnBudget) {
  LevelBlock& block = reset_play_scenario();
  block.gravity_denominator = 1;
  block.lock_delay = 0;
  block.infinity_delay = 10;
  block.move_infinity_max = 0;
  block.turn_infinity_max = 4;
  place_piece(TYPE_T, 0, 13, 48);  // room to turn
  ASSERT_EQ(control_frame("rotr1"), PIECE_STILL_ACTIVE);
  EXPECT_EQ(play_state.turn_infinity_used, 4);
  EXPECT_EQ(play_state.infinity_extension, 4 - 1);
  // A shift buys nothing with a move budget of 0.
  ASSERT_EQ(control_frame("right"), PIECE_STILL_ACTIVE);
  EXPECT_EQ(play_state.move_infinity_used, 0);
  EXPECT_EQ(play_state.infinity_extension, 2);
}

TEST(PieceControl, AutoShiftAndTheLastPressedDirection) {
  reset_play_scenario();  // DAS 10, gravity 1/60: no fall within these frames
  place_piece(TYPE_T, 0, 13, 35);
  struct Step {
    const char* held;
    int32_t frames;
    int32_t expected_x;
  } steps[] = {
      {"right", 1, 14},        // pressed: one step
      {"right", 8, 14},        // counts 2..9: waiting for the delay
      {"right", 1, 15},        // count 10: repeating
      {"right", 2, 17},        // every frame from then on
      {"left+right", 1, 16},   // left pressed: it wins
      {"left+right", 8, 16},   // right is not repeating any more, left not yet
      {"left+right", 1, 15},   // left repeats
      {"right", 3, 15},        // left let go: right still does not repeat
      {"", 1, 15},
      {"right", 1, 16},        // until it is pressed again
      {"", 1, 16},
      {"left", 11, 13},        // the other way round: left pressed, then repeating at 10, 11
      {"left+right", 1, 14},   // right pressed wins
      {"left+right", 1, 14},   // left does not repeat while right is the last pressed
  };
  for (const Step& step : steps) {
    for (int32_t i = 0; i < step.frames; ++i) control_frame(step.held);
    EXPECT_EQ(play_state.piece_x, step.expected_x) << step.held << " x" << step.frames;
  }
  EXPECT_EQ(play_state.piece_y, 35);
}

TEST(PieceControl, SmoothDropCarriesFractionsPlainGravityJumps) {
  struct Case {
    int32_t smooth_drop;
    int32_t frame;
    int32_t expected_y;
  } cases[] = {
      {1, 1, 33}, {1, 2, 35}, {1, 5, 41},   // exactly 2 rows per frame
      {0, 1, 31}, {0, 59, 31},              // 120 rows every 60 frames...
      {0, 60, 49},                          // ...which means onto the floor
  };
  for (const Case& c : cases) {
    LevelBlock& block = reset_play_scenario();
    block.gravity_numerator = 120;
    block.gravity_denominator = 60;
    block.smooth_drop = c.smooth_drop;
    ASSERT_EQ(spawn(TYPE_T), 1);
    for (int32_t i = 0; i < c.frame; ++i) ASSERT_EQ(control_frame(""), PIECE_STILL_ACTIVE);
    EXPECT_EQ(play_state.piece_y, c.expected_y) << "smooth " << c.smooth_drop << " frame "
                                                << c.frame;
  }
}

TEST(PieceControl, SmoothDropWithAFractionalRate) {
  // 1/3 row per frame: down one row every third frame, no row lost to rounding.
  LevelBlock& block = reset_play_scenario();
  block.gravity_numerator = 1;
  block.gravity_denominator = 3;
  block.smooth_drop = 1;
  ASSERT_EQ(spawn(TYPE_T), 1);
  std::vector<int32_t> ys;
  for (int32_t i = 0; i < 9; ++i) {
    control_frame("");
    ys.push_back(play_state.piece_y);
  }
  EXPECT_EQ(ys, (std::vector<int32_t>{31, 31, 32, 32, 32, 33, 33, 33, 34}));
}

TEST(PieceControl, SoftDropInterval) {
  struct Case {
    int32_t interval;
    std::vector<int32_t> expected_y;  // after each frame of holding down
  } cases[] = {
      {1, {32, 33, 34, 35, 36, 37}},
      {0, {32, 33, 34, 35, 36, 37}},  // 0 behaves as 1
      {3, {32, 32, 32, 33, 33, 33}},  // counts 1, 4, 7 ...
  };
  for (const Case& c : cases) {
    LevelBlock& block = reset_play_scenario();
    block.soft_drop_interval = c.interval;
    ASSERT_EQ(spawn(TYPE_T), 1);
    std::vector<int32_t> ys;
    for (size_t i = 0; i < c.expected_y.size(); ++i) {
      control_frame("down");
      ys.push_back(play_state.piece_y);
    }
    EXPECT_EQ(ys, c.expected_y) << "interval " << c.interval;
  }
}

TEST(PieceControl, MiddleAndHardDropDistances) {
  struct Case {
    const char* held;
    int32_t start_y;
    int32_t expected_y;
    bool locks;
  } cases[] = {
      {"middle", 5, 24, false},   // at most 19 rows
      {"middle", 40, 49, false},  // onto the floor, without locking
      {"hard", 5, 26, true},      // at most 21 steps, then locked where it is
      {"hard", 40, 49, true},
  };
  for (const Case& c : cases) {
    reset_play_scenario();
    place_piece(TYPE_T, 0, 13, c.start_y);
    play_state.lock_timer = 3;
    int32_t result = control_frame(c.held);
    EXPECT_EQ(play_state.piece_y, c.expected_y) << c.held << " from " << c.start_y;
    EXPECT_EQ(result != PIECE_STILL_ACTIVE, c.locks) << c.held << " from " << c.start_y;
    if (!c.locks) {
      EXPECT_EQ(play_state.lock_timer, 30);  // restarted at LDT
    }
  }
}

TEST(PieceControl, BigMiddleDropNeverLandsInsideABlock) {
  // A big o at (12, 40) samples rows 40 and 42. A single block at (43, 14) is missed one row
  // lower but caught two rows lower, so the drop distance says 1 - and one row lower the
  // piece would sit on the block. It stays where it is.
  LevelBlock& block = reset_play_scenario();
  play_state.gimmick_active[GIMMICK_BIG] = 1;
  block.big[0] = 1;
  place_piece(TYPE_O, 0, 12, 40);
  play_state.field_cells[43][14] = 8;
  ASSERT_TRUE(collides(TYPE_O, 0, 12, 41, 0));
  control_frame("middle");
  EXPECT_EQ(play_state.piece_y, 40);
  EXPECT_FALSE(collides(TYPE_O, 0, play_state.piece_x, play_state.piece_y, 0));
  // Further down, with nothing in the way, the same drop goes the whole distance.
  play_state.field_cells[43][14] = 0;
  control_frame("");
  control_frame("middle");
  EXPECT_EQ(play_state.piece_y, 47);
}

TEST(PieceControl, HoldingHardDropLocksEveryNewPieceOnItsFirstFrame) {
  reset_play_scenario();
  for (int32_t piece = 0; piece < 3; ++piece) {
    ASSERT_EQ(spawn(TYPE_O), 1);
    EXPECT_NE(control_frame("hard"), PIECE_STILL_ACTIVE) << "piece " << piece;
    EXPECT_EQ(play_state.piece_y, 49 - 2 * piece) << "piece " << piece;  // locked pieces stack
  }
}

TEST(PieceControl, InitialRotationFromTheHeldTurns) {
  struct Case {
    const char* held;
    int32_t reverse;
    int32_t expected;
  } cases[] = {
      {"", 0, 0},           {"rotl1", 0, 3},       {"rotl2", 0, 3},
      {"rotr1", 0, 1},      {"rotr2", 0, 1},       {"rotl1+rotr2", 0, 0},
      {"rotl1", 1, 1},      {"rotr2", 1, 3},       {"rotl2+rotr1", 1, 0},
  };
  for (const Case& c : cases) {
    LevelBlock& block = reset_play_scenario();
    play_state.gimmick_active[GIMMICK_REVERSE] = 1;
    block.reverse[0] = c.reverse;
    hold_actions(c.held);
    EXPECT_EQ(initial_rotation(), c.expected) << c.held << " reverse " << c.reverse;
  }
}

TEST(PieceControl, SpawnWithAnInitialRotation) {
  reset_play_scenario();
  hold_actions("rotl1");
  ASSERT_EQ(spawn(TYPE_T), 1);
  EXPECT_EQ(play_state.piece_rotation, 3);
  EXPECT_EQ(play_state.irs_applied, 1);
  EXPECT_EQ(play_state.piece_x, 13);
  EXPECT_EQ(play_state.piece_y, 31);
  // The same press reaches the rotation step of the spawn frame and is swallowed.
  ASSERT_EQ(control_active_piece(), PIECE_STILL_ACTIVE);
  EXPECT_EQ(play_state.piece_rotation, 3);
  EXPECT_EQ(play_state.irs_applied, 0);
  // A fresh press turns.
  control_frame("");
  control_frame("rotl1");
  EXPECT_EQ(play_state.piece_rotation, 2);

  // A turn held since before the spawn (no press this frame) still ends the swallow window.
  reset_play_scenario();
  hold_actions("rotl1");
  hold_actions("rotl1");
  ASSERT_EQ(spawn(TYPE_T), 1);
  ASSERT_EQ(play_state.irs_applied, 1);
  ASSERT_EQ(control_active_piece(), PIECE_STILL_ACTIVE);
  EXPECT_EQ(play_state.irs_applied, 0);
  control_frame("");
  control_frame("rotr1");
  EXPECT_EQ(play_state.piece_rotation, 0);

  // When the initial rotation does not fit, the piece appears unturned.
  reset_play_scenario();
  play_state.field_cells[33][14] = 8;  // rotation 1 reaches row 33, rotation 0 does not
  hold_actions("rotr1");
  ASSERT_EQ(spawn(TYPE_T), 1);
  EXPECT_EQ(play_state.piece_rotation, 0);
  EXPECT_EQ(play_state.irs_applied, 0);

  // Nothing fits: the spawn is blocked.
  play_state.field_cells[31][14] = 8;
  EXPECT_EQ(spawn(TYPE_T), 0);
}

TEST(PieceControl, SpawnLoadsTimersAndClearsThePieceFlags) {
  LevelBlock& block = reset_play_scenario();
  PlayState& p = play_state;
  p.tspin_flag = p.tspin_mini_flag = p.infinity_extension = p.ground_down_frames = 1;
  p.shifted_this_frame = p.rotated_this_frame = p.move_infinity_used = 1;
  p.turn_infinity_used = p.cascade_chain = p.cascade_block_cleared = 1;
  p.last_shift_direction = -1;
  ASSERT_EQ(spawn(TYPE_S), 1);
  EXPECT_EQ(p.gravity_counter, block.gravity_denominator);
  EXPECT_EQ(p.lock_timer, block.lock_delay);
  EXPECT_EQ(p.line_clear_timer, block.line_clear_delay);
  EXPECT_EQ(p.are_timer, block.spawn_delay);
  for (int32_t flag : {p.tspin_flag, p.tspin_mini_flag, p.infinity_extension,
                       p.ground_down_frames, p.shifted_this_frame, p.rotated_this_frame,
                       p.move_infinity_used, p.turn_infinity_used, p.cascade_chain,
                       p.cascade_block_cleared, p.last_shift_direction})
    EXPECT_EQ(flag, 0);

  // The boost zone: the piece's lowest row at or below the boost row loads the boost values.
  struct Case {
    int32_t boost_row, gravity, lock;
    int32_t expected_gravity, expected_lock;
  } cases[] = {
      {1, 5, 7, 5, 7},     // the t's lowest row is visible row 1: inside
      {2, 5, 7, 60, 30},   // outside
      {0, -1, 7, 60, 7},   // negative values keep the level's
  };
  for (const Case& c : cases) {
    LevelBlock& boosted = reset_play_scenario();
    play_state.gimmick_active[GIMMICK_BOOST] = 1;
    boosted.boost[0] = c.boost_row;
    boosted.boost[2] = c.gravity;
    boosted.boost[3] = c.lock;
    ASSERT_EQ(spawn(TYPE_T), 1);
    EXPECT_EQ(play_state.gravity_counter, c.expected_gravity) << c.boost_row;
    EXPECT_EQ(play_state.lock_timer, c.expected_lock) << c.boost_row;
  }
}

TEST(PieceControl, BoostZoneFallSpeed) {
  LevelBlock& block = reset_play_scenario();
  block.gravity_denominator = 1;
  play_state.gimmick_active[GIMMICK_BOOST] = 1;
  block.boost[0] = 10;  // from visible row 10 down
  block.boost[1] = 3;   // three rows per gravity step
  block.boost[2] = -1;
  block.boost[3] = -1;
  place_piece(TYPE_T, 0, 13, 31);  // lowest row 32 = visible row 1
  std::vector<int32_t> ys;
  for (int32_t i = 0; i < 12; ++i) {
    control_frame("");
    ys.push_back(play_state.piece_y - 31);
  }
  // One row a frame until the lowest row (box row 1) reaches visible row 10, then three.
  EXPECT_EQ(ys, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 15, 18}));
}

TEST(PieceControl, HoldFromAnEmptySlotAndSwap) {
  reset_play_scenario();
  PlayState& p = play_state;
  start_generator_with_seed(11U);
  p.t_tetrimino = 3;
  p.l_tetrimino = 1;
  int32_t queue[QUEUE_LENGTH];
  for (int32_t i = 0; i < QUEUE_LENGTH; ++i) queue[i] = p.next_queue[i];
  ASSERT_EQ(spawn(TYPE_T), 1);
  control_frame("");
  p.piece_y = 40;  // fallen a while
  control_frame("hold");
  EXPECT_EQ(p.hold_piece, TYPE_T);
  EXPECT_EQ(p.piece_type, queue[0]);
  for (int32_t i = 0; i < QUEUE_LENGTH - 1; ++i) EXPECT_EQ(p.next_queue[i], queue[i + 1]) << i;
  EXPECT_EQ(p.t_tetrimino, 4);
  EXPECT_EQ(p.l_tetrimino, 2);
  EXPECT_EQ(p.piece_y, 31);  // back at the spawn position
  EXPECT_EQ(p.hold_lock, 1);
  EXPECT_EQ(sound_requests.se_request[HOLD_SOUND], 1);

  // Locked until the next spawn.
  sound_requests = {};
  const int32_t type = p.piece_type;
  control_frame("");
  control_frame("hold");
  EXPECT_EQ(p.piece_type, type);
  EXPECT_EQ(sound_requests.se_request[CANTHOLD_SOUND], 1);

  // After a spawn the slot swaps and the queue stays.
  p.piece_type = TYPE_Z;
  ASSERT_EQ(spawn(TYPE_Z), 1);
  EXPECT_EQ(p.hold_lock, 0);
  for (int32_t i = 0; i < QUEUE_LENGTH; ++i) queue[i] = p.next_queue[i];
  control_frame("");
  control_frame("hold");
  EXPECT_EQ(p.piece_type, TYPE_T);
  EXPECT_EQ(p.hold_piece, TYPE_Z);
  for (int32_t i = 0; i < QUEUE_LENGTH; ++i) EXPECT_EQ(p.next_queue[i], queue[i]) << i;
  EXPECT_EQ(p.t_tetrimino, 4);
}

TEST(PieceControl, InitialHoldOnlyInTheSpawnFrame) {
  reset_play_scenario();
  start_generator_with_seed(5U);
  const int32_t next = play_state.next_queue[0];
  hold_actions("hold");
  hold_actions("hold");  // held since before the spawn
  ASSERT_EQ(spawn(TYPE_T), 1);
  ASSERT_EQ(control_active_piece(), PIECE_STILL_ACTIVE);
  EXPECT_EQ(play_state.hold_piece, TYPE_T);
  EXPECT_EQ(play_state.piece_type, next);

  // Held on without the spawn window: nothing.
  reset_play_scenario();
  start_generator_with_seed(5U);
  play_state.next_queue[0] = TYPE_O;
  ASSERT_EQ(spawn(TYPE_T), 1);
  control_frame("");
  control_frame("hold");
  control_frame("hold");
  EXPECT_EQ(play_state.hold_piece, TYPE_T);  // the press worked...
  EXPECT_EQ(play_state.piece_type, TYPE_O);
  play_state.hold_lock = 0;
  control_frame("hold");  // ...but a held count of 3 does not swap them back
  EXPECT_EQ(play_state.piece_type, TYPE_O);
}

TEST(PieceControl, RefusedHoldsChangeNothing) {
  struct Case {
    const char* name;
    int32_t hold_lock, no_hold_active, no_hold, block_spawn;
  } cases[] = {
      {"hold locked", 1, 0, 0, 0},
      {"hold forbidden", 0, 1, -1, 0},
      {"incoming piece blocked", 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    LevelBlock& block = reset_play_scenario();
    start_generator_with_seed(3U);
    PlayState& p = play_state;
    p.next_queue[0] = TYPE_O;
    place_piece(TYPE_T, 0, 13, 40);
    p.hold_lock = c.hold_lock;
    p.gimmick_active[GIMMICK_NOHOLD] = c.no_hold_active;
    block.no_hold = c.no_hold;
    if (c.block_spawn) p.field_cells[31][15] = 8;  // where the o would appear
    const PlayState before = p;
    hold_piece_action();
    EXPECT_EQ(sound_requests.se_request[CANTHOLD_SOUND], 1) << c.name;
    EXPECT_EQ(sound_requests.se_request[HOLD_SOUND], 0) << c.name;
    EXPECT_EQ(p.hold_piece, -1) << c.name;
    EXPECT_EQ(p.piece_type, TYPE_T) << c.name;
    EXPECT_EQ(p.piece_y, 40) << c.name;
    EXPECT_EQ(p.t_tetrimino, before.t_tetrimino) << c.name;
    EXPECT_EQ(p.hold_lock, before.hold_lock) << c.name;
    for (int32_t i = 0; i < QUEUE_LENGTH; ++i)
      EXPECT_EQ(p.next_queue[i], before.next_queue[i]) << c.name;
  }
}

TEST(PieceControl, HoldRulesOfNoHold) {
  struct Case {
    int32_t no_hold;
    std::vector<int32_t> lock_after_spawns;  // hold_lock after the hold, then after each spawn
  } cases[] = {
      {3, {3, 2, 1, 0}},  // usable again after three more spawns
      {0, {0, 0}},        // unlimited
      {1, {1, 0}},
  };
  for (const Case& c : cases) {
    LevelBlock& block = reset_play_scenario();
    start_generator_with_seed(9U);
    play_state.gimmick_active[GIMMICK_NOHOLD] = 1;
    block.no_hold = c.no_hold;
    ASSERT_EQ(spawn(TYPE_T), 1);
    hold_piece_action();
    std::vector<int32_t> locks = {play_state.hold_lock};
    for (size_t i = 1; i < c.lock_after_spawns.size(); ++i) {
      spawn(TYPE_I);
      locks.push_back(play_state.hold_lock);
    }
    EXPECT_EQ(locks, c.lock_after_spawns) << "no_hold " << c.no_hold;
  }
  // Without the gimmick a leftover lock above 1 is dropped at the next spawn.
  reset_play_scenario();
  play_state.hold_lock = 3;
  spawn(TYPE_I);
  EXPECT_EQ(play_state.hold_lock, 0);
}

TEST(PieceControl, TheSpecialPieceTravelsThroughTheHold) {
  struct Case {
    bool slot_empty;
    int32_t countdown, expected;
  } cases[] = {
      {true, 1, 99999998},   // into the hold (the queue then advances once)
      {true, 3, 2},
      {false, 1, 99999999},  // into the hold by a swap
      {false, 99999998, 1},  // back out of the hold
      {false, 3, 3},
      {false, 0, 0},
  };
  for (const Case& c : cases) {
    reset_play_scenario();
    start_generator_with_seed(4U);
    place_piece(TYPE_T, 0, 13, 40);
    if (!c.slot_empty) play_state.hold_piece = TYPE_I;
    play_state.special_piece_countdown = c.countdown;
    hold_piece_action();
    EXPECT_EQ(play_state.special_piece_countdown, c.expected)
        << (c.slot_empty ? "empty " : "occupied ") << c.countdown;
  }
}

TEST(PieceControl, HoldFromAnEmptySlotTogglesAlternateHideAndRefillsTheBag) {
  LevelBlock& block = reset_play_scenario();
  start_generator_with_seed(8U);
  play_state.gimmick_active[GIMMICK_ALTERNATEHIDE] = 1;
  block.alternate_hide[0] = 2;
  play_state.t_tetrimino = 7;  // the next piece taken starts a new bag
  for (int32_t i = BAG_SIZE; i < QUEUE_LENGTH; ++i) play_state.next_queue[i] = -1;
  place_piece(TYPE_T, 0, 13, 40);
  hold_piece_action();
  EXPECT_EQ(play_state.t_tetrimino, 8);
  EXPECT_EQ(play_state.alternate_hide_phase, 1);
  // Entries 6..12 now hold the new bag: each type once.
  int32_t seen[TETRIMINO_COUNT] = {};
  for (int32_t i = BAG_SIZE - 1; i < QUEUE_LENGTH - 1; ++i) {
    ASSERT_GE(play_state.next_queue[i], 0);
    ++seen[play_state.next_queue[i]];
  }
  for (int32_t type = 0; type < TETRIMINO_COUNT; ++type) EXPECT_EQ(seen[type], 1) << type;
}

TEST(PieceControl, ShiftAndFallStepsAgainstTheWalls) {
  LevelBlock& block = reset_play_scenario();
  place_piece(TYPE_T, 0, 10, 49);
  play_state.tspin_flag = 1;
  EXPECT_EQ(shift_piece(-1), 0);
  EXPECT_EQ(play_state.tspin_flag, 1);  // a failed shift leaves the flags
  EXPECT_EQ(shift_piece(1), 1);
  EXPECT_EQ(play_state.tspin_flag, 0);
  EXPECT_EQ(play_state.piece_x, 11);
  EXPECT_EQ(fall_step(), 0);
  // In big mode with 2-cell steps both move two cells at a time.
  play_state.gimmick_active[GIMMICK_BIG] = 1;
  block.big[0] = 1;
  block.big[1] = 1;
  place_piece(TYPE_O, 0, 10, 31);
  EXPECT_EQ(shift_piece(1), 1);
  EXPECT_EQ(play_state.piece_x, 12);
  EXPECT_EQ(fall_step(), 1);
  EXPECT_EQ(play_state.piece_y, 33);
}

}  // namespace
