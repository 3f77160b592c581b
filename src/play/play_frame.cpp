// The play state machine: conditional blocks, the phase table with its same-frame chaining,
// spawn, post-lock and appearance phases, the end phases, frame bookkeeping, level advance.
#include "play/play_frame.h"

#include "app/app_state.h"          // scene_code
#include "course/conditions.h"      // update_conditional_blocks, clauses_hold
#include "course/course_data.h"     // level values and course switches
#include "course/data_files.h"      // load_initial_field
#include "media/clock.h"            // clock_ms for the level start stamp
#include "media/random.h"           // random_int
#include "sound/sound_control.h"    // start_level_music, stop_music, stop_se
#include "sound/sound_requests.h"   // request_se, request_voice
#include "play/gimmicks.h"
#include "play/locking.h"           // clear_rows, collapse_rows
#include "play/piece_control.h"     // spawn_piece, control_active_piece, place_spawn_preview
#include "play/piece_order.h"       // refill_bag, advance_queue, redraw_random_colours
#include "play/play_state.h"
#include "play/scoring.h"           // score_lock, rank_now, career totals
#include "save/course_record.h"     // records at level advance and game end
#include "save/system_save.h"       // career totals, write_system_save

// Shared with other code: this file reads career_category for the career piece count and sets
// backgrounds_stale when a level change alters any of the three back numbers.
PlayFlow play_flow;

namespace {

// Sound-effect slots the play state machine asks for.
constexpr int32_t SE_CLOSE = 10;
constexpr int32_t SE_SINGLE = 11;
constexpr int32_t SE_GAMEOVER = 15;
constexpr int32_t SE_GAMECLEAR = 16;
constexpr int32_t SE_LEVELUP = 17;
constexpr int32_t SE_WARNING = 21;
constexpr int32_t SE_OBSTACLE = 22;
constexpr int32_t SE_NOTICE_0 = 23;
constexpr int32_t SE_NOTICE_1 = 24;

// Bits of obstacle_notice_flags, each set at most once per level: WARNED after the warning sound,
// STARTED once l_time reaches obstacle_start, one per preliminary bell. advance_level clears them
// all, or sets WARNED and STARTED together when the new level's obstacle_start is 0.
constexpr int32_t NOTICE_WARNED = 1, NOTICE_STARTED = 2, NOTICE_BELL_0 = 4, NOTICE_BELL_1 = 8;
// The warning may sound from obstacle_start - 300 to obstacle_start - 1: with an obstacle start of
// 1000 that is l_time 700..999.
constexpr int32_t WARNING_LEAD_FRAMES = 300;
constexpr int32_t LEVEL_BANNER_FRAMES = 100;
constexpr int32_t LEVEL_BONUS_FRAMES = 120;
constexpr int32_t FIELD_CLEAR_TICK = 10;

// True when the level's obstacle_flag has any non-zero entry, that is, some gimmick is set to
// start with the obstacle.
bool any_timed_gimmick(const LevelBlock& lb) {
  for (int32_t k = 0; k < GIMMICK_COUNT; ++k) {
    if (lb.obstacle_flag[k] != 0) return true;
  }
  return false;
}

void clear_hidden_cells() {
  for (auto& row : play_state.cell_hidden) {
    for (int32_t& cell : row) cell = 0;
  }
}

// 200: the level's clock stamp, garbage timers and music.
void level_begin() {
  // Both garbage timers load from their second value; frame_bookkeeping counts each down only
  // while its first value is 0.
  PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  p.level_start_ms = clock_ms();
  p.copy_garbage_timer = lb.copy_garbage[1];
  p.random_garbage_timer = lb.random_garbage[1];
  start_level_music();
}

// 210: returns the next scene code.
int32_t spawn_phase() {
  PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  // Any grace left from the previous piece is dropped before the game can end or a new piece
  // appears.
  p.infinity_extension = 0;
  // advance_level sets course_complete when it runs past the last level, so the game clears here
  // before a piece is drawn.
  if (p.course_complete) return SCENE_GAME_CLEAR;
  // A new bag goes into next_queue[7..13] whenever t_tetrimino is a multiple of 7; at 0 this fills
  // the second bag behind the one start_generator dealt.
  if (p.t_tetrimino % BAG_SIZE == 0) refill_bag();
  p.piece_type = p.next_queue[0];

  update_hidden_cells();
  run_rise_events();
  if (p.gimmick_active[GIMMICK_RANDOMCOLOR]) redraw_random_colours();
  // The lift is undone only on the first spawn of a fresh level.
  if (p.lift_rows != 0 && p.level_fresh) undo_lift();
  lift_step_if_due();

  // A blocked spawn ends the game before any counter or the queue moves.
  if (!spawn_piece()) return SCENE_GAME_OVER;

  p.t_tetrimino += 1;
  p.l_tetrimino += 1;
  add_career_total(play_flow.career_category, CAREER_PIECES, 1);
  p.rand_tetrimino = random_int(9999);
  alternate_hide_step();
  push_rate(p.spawn_expiry);
  advance_queue();

  const bool colour_sound = p.gimmick_active[GIMMICK_RANDOMCOLOR] && lb.random_color[0] != 0;
  // The spawn sound slot is the piece type, or random colour entry 0 when #RANDOMCOLOR is active
  // and the level switches that entry on.
  request_se(colour_sound ? p.random_colour_map[0] : p.piece_type);
  p.just_spawned = 1;
  p.level_fresh = 0;
  return SCENE_ACTIVE_PIECE;
}

// 212: returns the next scene code (212 again when a cascade chain step starts).
int32_t line_clear_phase() {
  PlayState& p = play_state;
  // The timer is decremented before the test, so a delay of N reaches collapse_rows on the (N+1)th
  // call; a delay of 0 collapses on the first. collapse_rows reloads the timer when a cascade
  // chain step fills rows again.
  p.line_clear_timer -= 1;
  if (p.line_clear_timer >= 0) return SCENE_LINE_CLEAR;
  request_se(SE_CLOSE);
  return collapse_rows() > 0 ? SCENE_LINE_CLEAR : SCENE_POST_LOCK;
}

// 213: the obstacle start, the gimmicks' recompute and the two preliminary bells.
void post_lock_phase() {
  PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  // STARTED is set once, whether or not a sound plays; the obstacle sound also stops the warning
  // and needs a timed gimmick and a start after frame 0.
  if (!(p.obstacle_notice_flags & NOTICE_STARTED) && p.l_time >= lb.obstacle_start) {
    p.obstacle_notice_flags |= NOTICE_STARTED;
    if (any_timed_gimmick(lb) && lb.obstacle_start > 0) {
      stop_se(SE_WARNING);
      request_se(SE_OBSTACLE);
    }
  }
  recompute_gimmicks();
  // The 64-bit casts keep goal - bell from overflowing with extreme course values. Bell 1 is
  // tested first and marks both bells: with goal 1000, bell_0 300 and bell_1 100, points going
  // from 600 to 950 in one lock sound only NOTICE_1.
  const int32_t goal = lb.point_max, bell_0 = lb.preliminary_bell[0], bell_1 = lb.preliminary_bell[1];
  if (!(p.obstacle_notice_flags & NOTICE_BELL_1) && static_cast<int64_t>(p.point) >= static_cast<int64_t>(goal) - bell_1 &&
      bell_1 < goal && p.point < goal) {
    p.obstacle_notice_flags |= NOTICE_BELL_0 | NOTICE_BELL_1;
    request_se(SE_NOTICE_1);
  }
  if (!(p.obstacle_notice_flags & NOTICE_BELL_0) && static_cast<int64_t>(p.point) >= static_cast<int64_t>(goal) - bell_0 &&
      bell_0 < goal && p.point < goal) {
    p.obstacle_notice_flags |= NOTICE_BELL_0;
    request_se(SE_NOTICE_0);
  }
}

// The clear-field animation: a tick sound every ten frames while it counts down.
void count_field_clear() {
  PlayState& p = play_state;
  // The tick is tested before the decrement: starting at 30, ticks sound at 30, 20 and 10.
  if (p.field_clear_frames % FIELD_CLEAR_TICK == 0) request_se(SE_SINGLE);
  p.field_clear_frames -= 1;
}

// 214: returns the next scene code.
int32_t appearance_phase() {
  PlayState& p = play_state;
  // The preview shows the queue's front every frame, with the rotation of the rotation actions
  // held now.
  p.piece_type = p.next_queue[0];
  p.last_shift_direction = 0;
  p.tspin_flag = 0;
  place_spawn_preview();

  if (p.field_clear_frames > 0) {
    count_field_clear();
    return SCENE_APPEARANCE;
  }
  // run_clear_field may start the clear-field animation, which then holds the appearance phase
  // until it has counted down.
  if (run_clear_field() && p.field_clear_frames > 0) {
    count_field_clear();
    return SCENE_APPEARANCE;
  }

  const LevelBlock& lb = current_level_block();
  if (p.gimmick_active[GIMMICK_LEVELUP] && clauses_hold(lb.level_up_clause)) {
    // A non-zero second value empties the points before the level advances.
    if (lb.level_up[1] != 0) p.point = 0;
    advance_level(lb.level_up[0]);
  }
  if (p.levelup_block_cleared) {
    advance_level(1);
    p.levelup_block_cleared = 0;
  }
  // initial_field_loaded is cleared by advance_level, so each level's initial field loads once,
  // after its level-up.
  if (!p.initial_field_loaded) {
    load_initial_field(current_level_block().initial_field_path);
    p.initial_field_loaded = 1;
  }
  // The wait timer stops at INT32_MIN instead of wrapping; the appearance delay counts only once
  // it has dropped below the level's spawn delay.
  if (p.level_wait_timer > INT32_MIN) p.level_wait_timer -= 1;
  if (p.level_wait_timer < current_level_block().spawn_delay) p.are_timer -= 1;
  return p.are_timer < 0 ? SCENE_SPAWN : SCENE_APPEARANCE;
}

// 220 and 230: records, music, rank, the record file.
void end_phase(bool cleared) {
  PlayState& p = play_state;
  const CourseHeader& h = course.course_header;
  // A fastest time counts only for a cleared game started at level index 0.
  if (cleared && h.rec_fastest_time && p.t_time < course_record_value(RECORD_FASTEST_TIME) &&
      p.start_level_index == 0) {
    set_course_record_value(RECORD_FASTEST_TIME, p.t_time);
    p.new_best_time = 1;
  }
  stop_music();
  request_se(cleared ? SE_GAMECLEAR : SE_GAMEOVER);
  p.quake_x = p.quake_y = p.quake_target_x = p.quake_target_y = 0;
  // Gimmicks whose natural_obstacle entry is 0 are switched off at the end.
  for (int32_t k = 0; k < GIMMICK_COUNT; ++k) {
    if (h.natural_obstacle[k] == 0) p.gimmick_active[k] = 0;
  }
  // With rank_form[2] set, a game over ranks 0.
  p.rank = (!cleared && h.rank_form[2] != 0) ? 0 : compute_rank();
  if (cleared) {
    if (p.rank > course_record_value(RECORD_BEST_RANK) && h.rec_max_rank &&
        (h.rank_form[3] == 0 || p.start_level_index == 0)) {
      set_course_record_value(RECORD_BEST_RANK, p.rank);
      p.new_best_rank = 1;
    }
    // The count comes from a file and may already stand at the limit: it stops there.
    const int32_t clears = course_record_value(RECORD_CLEAR_COUNT);
    if (h.rec_clear_times && clears < INT32_MAX) set_course_record_value(RECORD_CLEAR_COUNT, clears + 1);
  }
  clear_hidden_cells();
  write_course_record();
  // end_pause counts from this zero.
  p.end_frames = 0;
}

// 221 and 231: returns the next scene code.
int32_t end_pause(int32_t code) {
  // After END_PAUSE_FRAMES frames the scene moves on to code + 1.
  play_state.end_frames += 1;
  return play_state.end_frames > END_PAUSE_FRAMES ? code + 1 : code;
}

// After every running phase, in this order.
void frame_bookkeeping() {
  PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  // Rates are recounted once per second, on the last frame of each second.
  if (p.t_time % FRAMES_PER_SECOND == FRAMES_PER_SECOND - 1) recount_rates();

  if (!(p.obstacle_notice_flags & NOTICE_WARNED) &&
      static_cast<int64_t>(lb.obstacle_start) - WARNING_LEAD_FRAMES <= p.l_time && p.l_time < lb.obstacle_start) {
    for (int32_t k = 0; k < GIMMICK_COUNT; ++k) {
      if (lb.obstacle_flag[k] != 0 && p.gimmick_active[k] == 0) {
        p.obstacle_notice_flags |= NOTICE_WARNED;
        request_se(SE_WARNING);
        break;
      }
    }
  }

  quake_step();
  // A timer counts down only while its first value is 0, and stops at 0.
  if (p.copy_garbage_timer > 0 && lb.copy_garbage[0] == 0) p.copy_garbage_timer -= 1;
  if (p.random_garbage_timer > 0 && lb.random_garbage[0] == 0) p.random_garbage_timer -= 1;

  for (int32_t r = 0; r < VISIBLE_ROWS; ++r) {
    for (int32_t c = 0; c < PLAY_COLS; ++c) {
      const int32_t code = p.field_cells[VISIBLE_TOP + r][PLAY_LEFT + c];
      // cell_age is indexed from the visible top-left corner, while field_cells carries the
      // VISIBLE_TOP and PLAY_LEFT offsets; ages of block and obstacle cells stop at INT32_MAX.
      if (code >= CELL_BLOCK_FIRST && code <= CELL_OBSTACLE && p.cell_age[r][c] < INT32_MAX) p.cell_age[r][c] += 1;
    }
  }
  p.l_time += 1;
  const int32_t warned = p.obstacle_notice_flags & NOTICE_WARNED;
  // warning_frames grows by one per frame from the warning until the obstacle starts, then stays
  // 0.
  p.warning_frames = (p.obstacle_notice_flags & NOTICE_STARTED) ? 0 : p.warning_frames + warned;
  p.t_time += 1;
}

}  // namespace

void recount_rates() {
  PlayState& p = play_state;
  // Walking back from head, the count stops at the first entry whose expiry is not after t_time,
  // or after RATE_RING_SIZE entries.
  auto count = [&p](const RateRing& ring) {
    int32_t n = 0;
    int32_t i = ring.head;
    while (n < RATE_RING_SIZE && ring.expiry[i] > p.t_time) {
      ++n;
      i = i == 0 ? RATE_RING_SIZE - 1 : i - 1;
    }
    return n;
  };
  p.tetrimino_per_minute = count(p.spawn_expiry);
  p.line_per_minute = count(p.line_expiry);
}

void advance_level(int32_t n) {
  PlayState& p = play_state;
  const CourseHeader& h = course.course_header;
  const LevelBlock& old = current_level_block();
  // Finishing within the target time adds the spared frames to leftover and fills the cascade
  // gauge by cascade_rate * 24 / 100: a rate of 50 adds 12.0.
  if (p.l_time <= old.target_time && old.target_time > 0) {
    p.leftover += old.target_time - p.l_time;
    cascade_gauge_add(old.cascade_rate * 24 / 100.0);
  }
  if (old.point_max >= 0 && old.target_time > 0 && p.l_time > 0) {
    double ratio = static_cast<double>(old.target_time) / p.l_time;
    if (ratio > 10.0) ratio = 10.0;
    // The bonus is score_base * point_max * (target_time / l_time), with the ratio capped at 10:
    // target 3600, l_time 1800, score_base 10 and point_max 100 give 2000. It is capped at
    // INT32_MAX and only a positive bonus is paid.
    const double bonus = static_cast<double>(old.score_base) * old.point_max * ratio;
    const int32_t whole = bonus >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(bonus);
    if (whole > 0) {
      p.score = saturate(static_cast<int64_t>(p.score) + whole);
      p.level_bonus = whole;
      p.level_bonus_frames = LEVEL_BONUS_FRAMES;
    }
  }
  clear_hidden_cells();

  // Counted in 64 bits. Past the last level the level stays and the per-level counters stay as
  // they are.
  if (static_cast<int64_t>(p.level) + n > course.last_level) {
    p.course_complete = 1;  // the next spawn phase ends the game as cleared
  } else {
    const int32_t before = p.level;
    p.level_wait_timer = old.level_up_wait_time;
    // Points above the old level's maximum carry over: 130 of 100 leaves 30; a shortfall leaves 0.
    p.point = p.point - old.point_max > 0 ? p.point - old.point_max : 0;
    // A negative level-up value cannot take the game before its first level.
    p.level = p.level + n < 0 ? 0 : p.level + n;
    p.level_start_ms = clock_ms();
    const LevelBlock& lb = current_level_block();
    // The old level's block is looked up by the saved index, because current_level_block now
    // follows the new level.
    const LevelBlock& previous = course.level_blocks[before];
    for (int32_t i = 0; i < 3; ++i) {
      if (lb.back_number[i] != previous.back_number[i]) play_flow.backgrounds_stale = 1;
    }
    // With rank_form[1] set, the rank and the best-rank record update at each level change.
    if (h.rank_form[1] != 0) {
      p.rank = compute_rank();
      if (p.rank > course_record_value(RECORD_BEST_RANK) && h.rec_max_rank) {
        set_course_record_value(RECORD_BEST_RANK, p.rank);
        p.new_best_rank = 1;
      }
    }
    p.point_display = lb.point_max;
    start_level_music();

    p.l_tetrimino = p.l_line = p.l_tetris = p.l_b2b = p.l_tspin = p.l_maxren = p.l_ren = 0;
    p.l_time = 0;
    p.rand_level = random_int(9999);
    p.level_fresh = 1;
    p.warning_frames = 0;
    p.initial_field_loaded = 0;
    p.level_banner_frames = LEVEL_BANNER_FRAMES;
    for (int32_t& applied : p.block_applied) applied = 0;

    recompute_gimmicks();
    p.obstacle_notice_flags = lb.obstacle_start == 0 ? NOTICE_WARNED | NOTICE_STARTED : 0;
    if (!p.gimmick_active[GIMMICK_QUAKE]) p.quake_x = p.quake_y = p.quake_target_x = p.quake_target_y = 0;
    p.copy_garbage_timer = lb.copy_garbage[1];
    p.random_garbage_timer = lb.random_garbage[1];
    if (p.level > course_record_value(RECORD_MAX_LEVEL) && h.rec_max_level) {
      set_course_record_value(RECORD_MAX_LEVEL, p.level);
      p.new_best_level = 1;
      if (h.rec_max_point) {
        set_course_record_value(RECORD_MAX_POINT, p.point);
        p.new_best_point = 1;
      }
    }
    request_se(SE_LEVELUP);
  }
  // The best score is checked on every call, including the one that completes the course.
  if (h.rec_highest_score && p.score > course_record_value(RECORD_BEST_SCORE)) {
    set_course_record_value(RECORD_BEST_SCORE, p.score);
    p.new_best_score = 1;
  }
  write_course_record();
  write_system_save();
}

void play_frame() {
  update_conditional_blocks();
  int32_t& code = app_state.scene_code;
  // Only these scenes run frame_bookkeeping; the end scenes freeze the timers.
  const bool running = code == SCENE_LEVEL_BEGIN || (code >= SCENE_SPAWN && code < SCENE_GAME_OVER);
  if (code >= SCENE_SPAWN && code < SCENE_GAME_OVER) play_state.rand_frame = random_int(9999);

  switch (code) {
    // The level's first frame runs level_begin, post_lock_phase and appearance_phase in turn, so
    // its appearance delay already starts counting.
    case SCENE_LEVEL_BEGIN:
      level_begin();
      code = SCENE_POST_LOCK;
      post_lock_phase();
      code = SCENE_APPEARANCE;
      code = appearance_phase();
      break;
    case SCENE_SPAWN:
      // A piece that spawns gets its first control in the same frame; a blocked spawn or a
      // completed course leaves through break.
      code = spawn_phase();
      if (code != SCENE_ACTIVE_PIECE) break;
      [[fallthrough]];
    case SCENE_ACTIVE_PIECE: {
      const int32_t rows = control_active_piece();
      if (rows == PIECE_STILL_ACTIVE) break;
      // The lock's three steps: count and score, empty the full rows, then the delay.
      const int32_t cleared = clear_rows(score_lock(rows));
      code = cleared > 0 ? SCENE_LINE_CLEAR : SCENE_POST_LOCK;
      // The line-clear delay's first frame is this lock frame.
      if (code == SCENE_LINE_CLEAR) code = line_clear_phase();
      break;
    }
    case SCENE_LINE_CLEAR:
      code = line_clear_phase();
      break;
    case SCENE_POST_LOCK:
      post_lock_phase();
      code = SCENE_APPEARANCE;
      code = appearance_phase();
      break;
    case SCENE_APPEARANCE:
      code = appearance_phase();
      break;
    case SCENE_GAME_OVER:
    case SCENE_GAME_CLEAR:
      end_phase(code == SCENE_GAME_CLEAR);
      // The end scene runs end_phase once, then counts its first pause frame in the same frame.
      code = end_pause(code + 1);
      break;
    case SCENE_GAME_OVER_PAUSE:
    case SCENE_GAME_CLEAR_PAUSE:
      code = end_pause(code);
      break;
    case SCENE_GAME_OVER_WAIT:
    case SCENE_GAME_CLEAR_WAIT:
      // Only a press this frame (hold count 1) of decide or cancel leaves for title entry.
      if (play_state.input.decide == 1 || play_state.input.cancel == 1) code = SCENE_TITLE_ENTRY;
      break;
    default:
      break;
  }
  if (running) frame_bookkeeping();
}
