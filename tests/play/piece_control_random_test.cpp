// Piece control under random level values, fields and inputs: whatever the course and the
// player do, the active piece never overlaps the field and its state stays in range.
#include <gtest/gtest.h>

#include <cstdint>

#include "media/random.h"
#include "play/piece_control.h"
#include "play/play_state.h"
#include "play/shapes.h"
#include "support/play_scenario.h"

namespace {

// A value from a short list of ordinary and extreme choices.
int32_t pick(std::initializer_list<int32_t> choices) {
  // The draw is used as an index into the list, so each call returns one of the given choices.
  const int32_t index = random_int(static_cast<int32_t>(choices.size()) - 1);
  return *(choices.begin() + index);
}

void random_level(LevelBlock& block) {
  block.gravity_numerator = pick({0, 1, 2, 20, 120, 5000, INT32_MAX});
  block.gravity_denominator = pick({0, 1, 3, 60, 1000});
  block.lock_delay = pick({0, 1, 30, 200});
  block.auto_shift_delay = pick({0, 1, 10, 16});
  block.smooth_drop = random_int(1);
  block.soft_drop_interval = pick({-5, 0, 1, 3});
  block.infinity_delay = pick({0, 5, 30});
  block.move_infinity_max = pick({0, 25, 1000});
  block.turn_infinity_max = pick({0, 25, 1000});
  block.no_hold = pick({-1, 0, 1, 3});
  block.big[0] = random_int(1);
  block.big[1] = random_int(1);
  block.reverse[0] = random_int(1);
  block.alternate_hide[0] = pick({-2, 0, 3});
  for (int32_t i = 0; i < 4; ++i) block.boost[i] = pick({-1, 0, 2, 10, INT32_MAX, INT32_MIN});
  // A wild level also overwrites some spawn positions, rotation offsets and t-spin tables with
  // int32 extremes, testing that overflow-prone values cannot push the piece into the field.
  const bool wild = random_int(4) == 0;  // now and then, values no sane course writes
  for (int32_t t = 0; t < TETRIMINO_COUNT; ++t) {
    block.rotation_type[t] = random_int(7);
    block.emerge[t] = {random_int(6), random_int(2) - 1, random_int(5), random_int(2) - 2};
    if (wild && random_int(3) == 0) block.emerge[t] = {INT32_MAX, INT32_MIN, INT32_MIN, 0};
  }
  // Rotation offsets are small values around zero, except in wild levels, where some become
  // INT32_MAX or INT32_MIN.
  for (int32_t line = 0; line < ROTATION_LINES; ++line)
    for (int32_t test = 0; test < ROTATION_TESTS; ++test)
      for (int32_t axis = 0; axis < 2; ++axis)
        course.course_header.rotation_offsets[0][line][test][axis] =
            wild && random_int(9) == 0 ? pick({INT32_MAX, INT32_MIN}) : random_int(6) - 3;
  for (int32_t i = 0; i < 32; ++i)
    if (wild) course.course_header.shape_tspin_point[0][i] = pick({INT32_MAX, INT32_MIN, 1});
  for (int32_t i = 0; i < 8; ++i)
    if (wild) course.course_header.shape_tspin_mini[0][i] = pick({INT32_MAX, INT32_MIN, 1});
  // The gimmicks are switched on independently per trial, so the level's big, no-hold, boost,
  // reverse and alternate-hide values only matter when their flag is drawn.
  for (int32_t g : {GIMMICK_BIG, GIMMICK_NOHOLD, GIMMICK_BOOST, GIMMICK_REVERSE,
                    GIMMICK_ALTERNATEHIDE})
    play_state.gimmick_active[g] = random_int(3) == 0 ? 1 : 0;
}

// The field is reset, then each cell from a random top row down to the visible bottom gets a
// random block code or stays empty, so stacks of varying height and holes appear.
void random_field() {
  reset_field();
  const int32_t top = VISIBLE_BOTTOM - random_int(12);
  for (int32_t row = top; row <= VISIBLE_BOTTOM; ++row)
    for (int32_t column = PLAY_LEFT; column <= PLAY_RIGHT; ++column)
      if (random_int(2) != 0) play_state.field_cells[row][column] = 1 + random_int(7);
}

// Builds a held-actions string joined with "+", the same form the other tests pass to
// control_frame, such as "down+left".
std::string random_actions() {
  static const char* const names[] = {"left",  "right", "down",  "hard",  "middle",
                                      "hold",  "rotl1", "rotl2", "rotr1", "rotr2"};
  std::string held;
  for (const char* name : names) {
    // Hard and middle drops rarely, or every piece would end at once.
    const int32_t odds = (name[0] == 'h' && name[1] == 'a') || name[0] == 'm' ? 40 : 4;
    if (random_int(odds - 1) != 0) continue;
    if (!held.empty()) held += '+';
    held += name;
  }
  return held;
}

// Any cell left of PLAY_LEFT, right of PLAY_RIGHT or at or below FLOOR_TOP must still hold WALL; a
// piece written into the border fails here.
bool walls_intact() {
  for (int32_t row = 0; row < FIELD_ROWS; ++row)
    for (int32_t column = 0; column < FIELD_COLS; ++column) {
      const bool wall = column < PLAY_LEFT || column > PLAY_RIGHT || row >= FLOOR_TOP;
      if (wall && play_state.field_cells[row][column] != WALL) return false;
    }
  return true;
}

TEST(PieceControlRandom, ThePieceNeverOverlapsTheField) {
  int32_t locks = 0, frames = 0;
  for (uint32_t trial = 1; trial <= 60; ++trial) {
    LevelBlock& block = reset_play_scenario();
    // Seeding with the trial number after the reset makes every trial's level, field and inputs
    // reproducible from the failure message.
    random_seed(trial);
    random_level(block);
    random_field();
    for (int32_t i = 0; i < QUEUE_LENGTH; ++i) play_state.next_queue[i] = random_int(6);
    bool active = false;
    for (int32_t frame = 0; frame < 1500; ++frame) {
      if (!active) {
        // A blocked spawn starts over on a fresh field.
        if (spawn(random_int(6)) == 0) {
          random_field();
          continue;
        }
        active = true;
      }
      const std::string held = random_actions();
      // The position and rotation before the frame are kept only for the failure message.
      const int32_t from_x = play_state.piece_x, from_y = play_state.piece_y;
      const int32_t from_rotation = play_state.piece_rotation;
      const int32_t result = control_frame(held);
      ++frames;
      const PlayState& p = play_state;
      ASSERT_GE(p.piece_rotation, 0);
      ASSERT_LE(p.piece_rotation, 3);
      ASSERT_GE(p.hold_piece, -1);
      ASSERT_LE(p.hold_piece, 6);
      // Any result other than PIECE_STILL_ACTIVE means the piece locked, so the next frame spawns
      // a new one on a refilled field.
      if (result != PIECE_STILL_ACTIVE) {
        ++locks;
        active = false;
        // Whatever the locking step did to the field, play goes on from a clean well.
        random_field();
        continue;
      }
      ASSERT_FALSE(collides(p.piece_type, p.piece_rotation, p.piece_x, p.piece_y, 0))
          << "trial " << trial << " frame " << frame << " held " << held << " from "
          << from_x << "," << from_y << " r" << from_rotation << " to "
          << p.piece_x << "," << p.piece_y << " r" << p.piece_rotation << " big "
          << p.gimmick_active[GIMMICK_BIG] << " steps " << vertical_step() << horizontal_step()
          << " type " << p.piece_type << "\n" << field_text();
      ASSERT_TRUE(walls_intact()) << "trial " << trial << " frame " << frame;
    }
  }
  // The runs were long enough to lock plenty of pieces and still move most frames.
  EXPECT_GT(locks, 500);
  // Only frames where control_frame ran are counted, so blocked spawns do not inflate this total.
  EXPECT_GT(frames, 60 * 1000);
}

}  // namespace
