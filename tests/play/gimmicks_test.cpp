// Field gimmicks: activation, copy and random rises with their refusal, the lift and its undo,
// shadow and sudden appear, quake targets, clear field and clear for big, alternate hide.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "app/app_state.h"
#include "media/random.h"
#include "play/gimmicks.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "support/play_game.h"
#include "support/play_scenario.h"
#include "support/temp_folder.h"

namespace {

// The coming piece: an o at the spawn position, far above the field's floor.
void set_coming_piece() { place_piece(TYPE_O, 0, 13, 31); }

std::string bottom_rows(int32_t count) { return field_text().substr((20 - count) * 11); }

TEST(Gimmicks, ActivationFollowsTimedFirstAndNaturalFlags) {
  LevelBlock& lb = reset_play_scenario();
  lb.obstacle_start = 100;
  lb.obstacle_flag[GIMMICK_SHADOW] = 1;
  lb.first_obstacle[GIMMICK_QUAKE] = 1;
  course.course_header.natural_obstacle[GIMMICK_SNOW] = 1;
  play_state.l_time = 99;
  recompute_gimmicks();
  EXPECT_EQ(play_state.gimmick_active[GIMMICK_SHADOW], 0);
  EXPECT_EQ(play_state.gimmick_active[GIMMICK_QUAKE], 1);
  EXPECT_EQ(play_state.gimmick_active[GIMMICK_SNOW], 1);
  play_state.l_time = 100;
  recompute_gimmicks();
  EXPECT_EQ(play_state.gimmick_active[GIMMICK_SHADOW], 1);
  int32_t on = 0;
  for (int32_t flag : play_state.gimmick_active) on += flag;
  EXPECT_EQ(on, 3);
}

TEST(Gimmicks, CopyRiseCopiesTheBottomRow) {
  struct Case {
    const char* name;
    int32_t single_hole;
    const char* bottom;
    const char* risen;  // the new bottom row
  };
  const Case cases[] = {
      {"every block", 0, "12.4..7.8.", "88.8..8.8."},
      {"only column 4 empty", 1, "1234.12345", "8888.88888"},
      {"columns 0 and 9 empty: the right one first", 1, ".23451234.", "888888888."},
      {"the middle last", 1, ".2345.2345", ".888888888"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelBlock& lb = reset_play_scenario();
    lb.copy_garbage[3] = c.single_hole;
    set_field({c.bottom});
    set_coming_piece();
    play_state.cell_age[19][1] = 44;
    EXPECT_EQ(copy_rise(), 1);
    EXPECT_EQ(bottom_rows(2), std::string(c.bottom) + "\n" + c.risen + "\n");
    EXPECT_EQ(play_state.cell_age[18][1], 44);  // ages move with their rows
    EXPECT_EQ(play_state.cell_age[19][1], 0);
  }
}

TEST(Gimmicks, RisesWaitWhenTheyCannotHappen) {
  TempFolder dir;
  LevelBlock& lb = reset_play_scenario();
  lb.copy_garbage[1] = 3;
  lb.copy_garbage[2] = 1;
  play_state.gimmick_active[GIMMICK_COPYGARBAGE] = 1;
  // An empty bottom row: nothing to copy, and the event waits for the next spawn.
  set_coming_piece();
  play_state.copy_garbage_timer = 0;
  run_rise_events();
  EXPECT_EQ(bottom_rows(1), "..........\n");
  EXPECT_EQ(play_state.copy_garbage_timer, 0);
  // A piece that would touch the field after the rise refuses it (the random rise too).
  set_field({"8888.88888"});
  place_piece(TYPE_O, 0, 13, 48);  // resting on the bottom row
  EXPECT_TRUE(rise_refused());
  run_rise_events();
  EXPECT_EQ(random_rise(), 0);
  EXPECT_EQ(bottom_rows(2), "..........\n8888.88888\n");
  EXPECT_EQ(play_state.copy_garbage_timer, 0);
  // With room, the rise happens and the timer reloads.
  set_coming_piece();
  run_rise_events();
  EXPECT_EQ(bottom_rows(2), "8888.88888\n8888.88888\n");
  EXPECT_EQ(play_state.copy_garbage_timer, 3);
}

TEST(Gimmicks, RandomRiseHolesKeepTheirWidthAndAlignment) {
  struct Case {
    int32_t big;
    int32_t largest;
    int32_t widest_cells;
  };
  for (const Case& c : {Case{0, 3, 3}, Case{1, 7, 10}}) {
    SCOPED_TRACE(c.big);
    LevelBlock& lb = reset_play_scenario();
    lb.random_garbage[3] = c.largest;
    play_state.gimmick_active[GIMMICK_BIG] = c.big;
    random_seed(7);
    std::set<int32_t> widths;
    for (int32_t rise = 0; rise < 300; ++rise) {
      set_field({});
      set_coming_piece();
      play_state.level_start_ms = rise;  // a new level each time: a fresh pattern
      ASSERT_EQ(random_rise(), 1);
      int32_t first = -1, holes = 0;
      for (int32_t col = 0; col < PLAY_COLS; ++col) {
        if (play_state.field_cells[50][PLAY_LEFT + col] != 0) continue;
        if (first < 0) first = col;
        ++holes;
        EXPECT_EQ(play_state.field_cells[50][PLAY_LEFT + first + holes - 1], 0);  // one run
      }
      widths.insert(holes);
      if (c.big) {
        EXPECT_EQ(first % 2, 0);
      }
    }
    EXPECT_EQ(*widths.begin(), c.big ? 2 : 1);
    EXPECT_EQ(*widths.rbegin(), c.widest_cells);
  }
}

TEST(Gimmicks, RandomHolePatternsRepeatWithinALevel) {
  LevelBlock& lb = reset_play_scenario();
  lb.random_garbage[3] = 4;
  lb.random_garbage[4] = 1;
  random_seed(3);
  set_coming_piece();
  ASSERT_EQ(random_rise(), 1);
  const int32_t repeats = play_state.random_hole_repeats;
  ASSERT_GE(repeats, 1);
  ASSERT_LE(repeats, 4);
  const std::string first = bottom_rows(1);
  for (int32_t i = 0; i < repeats; ++i) {
    ASSERT_EQ(random_rise(), 1);
    EXPECT_EQ(bottom_rows(1), first);
  }
  EXPECT_EQ(play_state.random_hole_repeats, 0);
}

TEST(Gimmicks, TheLiftClimbsOnScheduleAndComesDownAtTheNextLevel) {
  TempFolder dir;
  LevelBlock& lb = reset_play_scenario();
  lb.lift[0] = 600;
  lb.lift[1] = 4;
  lb.first_obstacle[GIMMICK_LIFT] = 1;
  play_state.gimmick_active[GIMMICK_LIFT] = 1;
  set_field({"1.........", "2........."});
  set_coming_piece();
  // Steps at L-TIME 0, 200, 400 and 600 (600 / 3 apart), then no more.
  const int32_t times[] = {0, 150, 200, 399, 400, 600, 5000};
  const int32_t rows[] = {1, 1, 2, 2, 3, 4, 4};
  for (int32_t i = 0; i < 7; ++i) {
    play_state.l_time = times[i];
    lift_step_if_due();
    EXPECT_EQ(play_state.lift_rows, rows[i]) << times[i];
  }
  EXPECT_EQ(play_state.field_cells[45][10], 1);
  EXPECT_EQ(play_state.field_cells[46][10], 2);
  for (int32_t r = 47; r <= 50; ++r) EXPECT_EQ(play_state.field_cells[r][15], WALL) << r;
  undo_lift();
  EXPECT_EQ(play_state.lift_rows, 0);
  EXPECT_EQ(bottom_rows(2), "1.........\n2.........\n");
}

TEST(Gimmicks, ShadowHidesBlocksByAgeAtEachEvaluation) {
  struct Case {
    const char* name;
    int32_t shadow_on, sudden_on, shadow, sudden;
    int32_t age;
    int32_t hidden_before;
    int32_t hidden;
  };
  const Case cases[] = {
      {"young block stays", 1, 0, 60, 0, 59, 0, 0},
      {"60 frames old hides", 1, 0, 60, 0, 60, 0, 1},
      {"sudden appear shows once old enough", 0, 1, 0, 30, 30, 1, 0},
      {"sudden appear not yet", 0, 1, 0, 30, 29, 1, 1},
      {"shadow earlier, appear later: shown", 1, 1, 10, 50, 60, 1, 0},
      {"appear earlier, shadow later: hidden", 1, 1, 50, 10, 60, 0, 1},
      {"neither on: everything shows", 0, 0, 10, 10, 60, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelBlock& lb = reset_play_scenario();
    lb.shadow = c.shadow;
    lb.sudden_appear = c.sudden;
    play_state.gimmick_active[GIMMICK_SHADOW] = c.shadow_on;
    play_state.gimmick_active[GIMMICK_SUDDENAPPEAR] = c.sudden_on;
    set_field({"3.9......."});
    play_state.cell_age[19][0] = c.age;
    play_state.cell_age[19][2] = c.age;
    play_state.cell_hidden[19][0] = c.hidden_before;
    play_state.cell_hidden[19][2] = c.hidden_before;
    update_hidden_cells();
    EXPECT_EQ(play_state.cell_hidden[19][0], c.hidden);
    // A cascade block keeps its state unless everything is shown.
    EXPECT_EQ(play_state.cell_hidden[19][2], c.shadow_on || c.sudden_on ? c.hidden_before : 0);
  }
}

TEST(Gimmicks, ShadowIsEvaluatedAtSpawnsOnly) {
  TempFolder dir;
  LevelBlock& lb = reset_play_scenario();
  lb.shadow = 60;
  lb.first_obstacle[GIMMICK_SHADOW] = 1;
  start_game(dir);
  set_field({"5........."});
  ASSERT_GE(play_until(SCENE_ACTIVE_PIECE, 100), 0);  // the first spawn: age 27, shown
  EXPECT_EQ(play_state.cell_hidden[19][0], 0);
  for (int32_t i = 0; i < 100; ++i) play_one();
  EXPECT_GE(play_state.cell_age[19][0], 60);
  EXPECT_EQ(play_state.cell_hidden[19][0], 0);  // still shown until the next spawn
}

TEST(Gimmicks, QuakeGlidesToTargetsSetOncePerPeriod) {
  LevelBlock& lb = reset_play_scenario();
  // Period 4, amplitude 32 (x1), x base 12 and sign period 1; y base 0 and modulus 3.
  const int32_t quake[10] = {4, 32, 12, 0, 0, 1, 0, 3, 0, 2};
  for (int32_t i = 0; i < 10; ++i) lb.quake[i] = quake[i];
  play_state.gimmick_active[GIMMICK_QUAKE] = 1;
  const int32_t expect_x[] = {-3, -6, -9, -12, -6, 0, 6, 12, 6, 0};
  for (int32_t t = 0; t < 10; ++t) {
    play_state.t_time = t;
    quake_step();
    EXPECT_EQ(play_state.quake_x, expect_x[t]) << t;
  }
  // y: at T 8 the target is (8 mod 3) = 2, positive as 8 div (2 x 4) is odd; reached by T 11.
  for (int32_t t = 10; t < 12; ++t) {
    play_state.t_time = t;
    quake_step();
  }
  EXPECT_EQ(play_state.quake_target_y, 2);
  EXPECT_EQ(play_state.quake_y, 2);
  play_state.gimmick_active[GIMMICK_QUAKE] = 0;
  quake_step();
  EXPECT_EQ(play_state.quake_x, 0);
}

TEST(Gimmicks, AWholeFieldClearEmptiesEverythingTenFramesARow) {
  TempFolder dir;
  LevelBlock& lb = reset_play_scenario();
  lb.clear_field[0] = 0;
  lb.clear_field[1] = 19;
  lb.clear_field[2] = 0;
  lb.clear_field[3] = 9;
  lb.obstacle_flag[GIMMICK_CLEARFIELD] = 1;
  lb.spawn_delay = 5;
  start_game(dir);
  set_field({"1.........", "..........", "22......33", "4444444444"});
  play_state.field_cells[20][12] = 6;  // the hidden space goes too
  play_state.gimmick_active[GIMMICK_CLEARFIELD] = 1;
  app_state.scene_code = SCENE_APPEARANCE;
  play_one();
  EXPECT_EQ(bottom_rows(4), "..........\n..........\n..........\n..........\n");
  EXPECT_EQ(play_state.field_cells[20][12], 0);
  // Three rows had blocks: 30 frames of animation, the first counted in this frame.
  EXPECT_EQ(play_state.field_clear_frames, 29);
  EXPECT_EQ(play_state.explosion_cells[19][0].delay, 10);
  EXPECT_EQ(play_state.explosion_cells[18][9].delay, 20);
  EXPECT_EQ(play_state.explosion_cells[16][0].delay, 30);
  EXPECT_EQ(play_state.gimmick_active[GIMMICK_CLEARFIELD], 0);
  EXPECT_EQ(lb.obstacle_flag[GIMMICK_CLEARFIELD], 0);
  // The appearance delay waits for the animation: 30 frames, then ARE + 1 more.
  EXPECT_EQ(play_until(SCENE_SPAWN, 200), 29 + 6);
}

TEST(Gimmicks, ClearForBigKeepsOnlyWholeAlignedSquares) {
  LevelBlock& lb = reset_play_scenario();
  lb.clear_for_big[0] = 0;
  lb.clear_for_big[1] = 19;
  lb.clear_for_big[2] = 0;
  lb.clear_for_big[3] = 9;
  play_state.gimmick_active[GIMMICK_CLEARFORBIG] = 1;
  play_state.gimmick_active[GIMMICK_CLEARFIELD] = 1;  // clear for big goes first
  set_field({"...1......", "..........", "1122233.55", "11.2233..5"});
  EXPECT_EQ(run_clear_field(), 1);
  EXPECT_EQ(bottom_rows(4), "..........\n..........\n11..23....\n11..23....\n");
  EXPECT_EQ(play_state.gimmick_active[GIMMICK_CLEARFORBIG], 0);
  EXPECT_EQ(play_state.gimmick_active[GIMMICK_CLEARFIELD], 1);
}

TEST(Gimmicks, TheInitialFieldLoadsOnceAtTheLevelsFirstAppearanceDelay) {
  TempFolder dir;
  LevelBlock& lb = reset_play_scenario();
  std::string text;
  for (int32_t i = 0; i < 18; ++i) text += "\r\n";  // rows 0..17: empty lines change nothing
  text += "1 2 3 4 5 6 7 8 9 0\r\n8 8 8 99 8 -1 8 8 8 8\r\n";
  const std::string well = dir.write("well.txt", text);
  std::snprintf(lb.initial_field_path, sizeof lb.initial_field_path, "%s", well.c_str());
  start_game(dir);
  set_field({"..........", "...3.3...."});
  play_one();
  // Codes 0..24 replace cells; others (99, -1) leave them.
  EXPECT_EQ(bottom_rows(2), "123456789.\n8883838888\n");
  EXPECT_EQ(play_state.initial_field_loaded, 1);
  set_field({});
  play_one();
  EXPECT_EQ(bottom_rows(1), "..........\n");  // once per level
}

}  // namespace
