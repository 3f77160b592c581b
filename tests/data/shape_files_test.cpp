// The built-in shape and rotation files: seven proper tetriminos in four states each, turns
// that really are clockwise quarter turns, one cascade cell per shape, and kick tables that
// try the turn in place first and undo each other in the modern set.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/game_data.h"

namespace {

using Grid = game_data::ShapeGrid;
using Cells = std::set<std::pair<int, int>>;  // (x, y) of filled cells
using Kick = std::pair<int, int>;

Cells filled(const Grid& g) {
  Cells c;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if (g[y][x] != 0) c.insert({x, y});
  return c;
}

// Clockwise quarter turn inside an n x n box (y grows downwards).
Grid turn_clockwise(const Grid& g, int n) {
  Grid out{};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) out[x][n - 1 - y] = g[y][x];
  return out;
}

// The cells moved so that the smallest x and y are 0: the shape regardless of position.
Cells normalised(const Cells& c) {
  int min_x = 4, min_y = 4;
  for (auto [x, y] : c) {
    min_x = std::min(min_x, x);
    min_y = std::min(min_y, y);
  }
  Cells out;
  for (auto [x, y] : c) out.insert({x - min_x, y - min_y});
  return out;
}

const char* const kTypeNames = "tjlzsio";

TEST(ShapeFiles, EveryShapeIsATetriminoWithOneCascadeCell) {
  for (const char* file : {"dat/shape/modern.shape", "dat/shape/arcade.shape"}) {
    const auto states = game_data::read_shape_grids(file);
    for (int t = 0; t < 7; ++t) {
      for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(std::string(file) + " " + kTypeNames[t] + " state " + std::to_string(r));
        int blocks = 0, marks = 0;
        for (const auto& row : states[t][r])
          for (int v : row) {
            EXPECT_TRUE(v == 0 || v == 1 || v == 2) << v;
            blocks += v != 0;
            marks += v == 2;
          }
        EXPECT_EQ(blocks, 4);
        EXPECT_EQ(marks, 1);
      }
    }
  }
}

TEST(ShapeFiles, ModernStatesAreClockwiseTurnsAboutTheBoxCentre) {
  const auto states = game_data::read_shape_grids("dat/shape/modern.shape");
  for (int t = 0; t < 6; ++t) {
    const int box = t == 5 ? 4 : 3;  // the i turns in a 4 x 4 box, the others in 3 x 3
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(std::string(1, kTypeNames[t]) + " state " + std::to_string(r));
      // The cascade cell turns with the piece, so the whole grid must match.
      EXPECT_EQ(turn_clockwise(states[t][r], box), states[t][(r + 1) % 4]);
    }
  }
  // The o keeps its cells; only the cascade cell goes round.
  for (int r = 0; r < 4; ++r) EXPECT_EQ(filled(states[6][r]), (Cells{{1, 0}, {2, 0}, {1, 1}, {2, 1}}));
  // Spawn orientation: the t points up, every piece's top row is box row 0 (the i: row 1).
  EXPECT_EQ(filled(states[0][0]), (Cells{{1, 0}, {0, 1}, {1, 1}, {2, 1}}));
  for (int t = 0; t < 7; ++t) {
    int top = 4;
    for (auto [x, y] : filled(states[t][0])) top = std::min(top, y);
    EXPECT_EQ(top, t == 5 ? 1 : 0) << kTypeNames[t];
  }
}

TEST(ShapeFiles, ArcadeStatesAreTurnsRestingOnTheBoxBottom) {
  const auto states = game_data::read_shape_grids("dat/shape/arcade.shape");
  for (int t = 0; t < 7; ++t) {
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(std::string(1, kTypeNames[t]) + " state " + std::to_string(r));
      // Same piece turned a quarter clockwise, wherever it sits in the box.
      const Cells turned = filled(turn_clockwise(states[t][r], 4));
      EXPECT_EQ(normalised(turned), normalised(filled(states[t][(r + 1) % 4])));
      int bottom = 0;
      for (auto [x, y] : filled(states[t][r])) bottom = std::max(bottom, y);
      // Flat states rest on box row 2 (the i on row 1, standing on 3); the t points down.
      const int expected = t == 5 ? (r % 2 == 0 ? 1 : 3) : 2;
      EXPECT_EQ(bottom, expected);
    }
  }
  EXPECT_EQ(filled(states[0][0]), (Cells{{0, 1}, {1, 1}, {2, 1}, {1, 2}}));
}

// Rotation file line of a turn: counter-clockwise turns out of state r are line r, clockwise
// turns line 4 + r, within the eight lines of a type.
int line_of(int type, int from, int direction) { return type * 8 + (direction < 0 ? from : 4 + from); }

TEST(RotationFiles, TurnInPlaceComesFirstAndTheOHasNoKicks) {
  for (const char* file : {"dat/shape/modern.rotation", "dat/shape/arcade.rotation"}) {
    SCOPED_TRACE(file);
    const auto kicks = game_data::read_rotation_tests(file);
    for (size_t line = 0; line < kicks.size(); ++line) {
      ASSERT_FALSE(kicks[line].empty()) << "line " << line;
      EXPECT_EQ(kicks[line][0], Kick(0, 0)) << "line " << line;
    }
    for (int line = 48; line < 56; ++line) EXPECT_EQ(kicks[line], std::vector<Kick>{Kick(0, 0)});
  }
}

TEST(RotationFiles, ModernKicksOfATurnAndItsReverseAreOpposite) {
  const auto kicks = game_data::read_rotation_tests("dat/shape/modern.rotation");
  for (int t = 0; t < 6; ++t) {
    for (int from = 0; from < 4; ++from) {
      SCOPED_TRACE(std::string(1, kTypeNames[t]) + " from " + std::to_string(from));
      const auto& cw = kicks[line_of(t, from, +1)];
      const auto& back = kicks[line_of(t, (from + 1) % 4, -1)];
      ASSERT_EQ(cw.size(), 5u);
      ASSERT_EQ(back.size(), 5u);
      for (size_t i = 0; i < cw.size(); ++i) EXPECT_EQ(back[i], Kick(-cw[i].first, -cw[i].second)) << "test " << i;
    }
  }
  // The t, j, l, s and z share one table; the i has its own.
  for (int t = 1; t < 5; ++t)
    for (int line = 0; line < 8; ++line) EXPECT_EQ(kicks[t * 8 + line], kicks[line]);
  EXPECT_NE(kicks[5 * 8 + 4], kicks[4]);
  // A t turning clockwise out of spawn tries left, then left and one row up.
  EXPECT_EQ(kicks[line_of(0, 0, +1)][1], Kick(-1, 0));
  EXPECT_EQ(kicks[line_of(0, 0, +1)][2], Kick(-1, -1));
}

TEST(RotationFiles, ArcadeTurnsInPlaceThenRightThenLeft) {
  const auto kicks = game_data::read_rotation_tests("dat/shape/arcade.rotation");
  const std::vector<Kick> shift = {{0, 0}, {1, 0}, {-1, 0}};
  for (int t = 0; t < 5; ++t)
    for (int line = 0; line < 8; ++line) EXPECT_EQ(kicks[t * 8 + line], shift) << kTypeNames[t] << line;
  for (int line = 40; line < 48; ++line) EXPECT_EQ(kicks[line], std::vector<Kick>{Kick(0, 0)});
}

}  // namespace
