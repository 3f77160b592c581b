// Scoring a lock: the counting steps in their fixed order, points towards the level goal,
// the score, live rank and records, voice choice, and the cascade gauge.
#include "play/scoring.h"

#include <cstdint>  // INT32_MAX, INT32_MIN

#include "course/course_data.h"  // point tables, level goal, record switches, rank rule
#include "course/conditions.h"   // compute_rank
#include "media/random.h"        // rand_line
#include "sound/sound_requests.h"  // request_se, request_voice
#include "play/shapes.h"         // cell_scale
#include "save/system_save.h"    // career totals
#include "play/play_frame.h"  // advance_level, play_flow
#include "play/locking.h"     // cascade_gauge_add
#include "play/play_state.h"
#include "save/course_record.h"  // live records

namespace {

constexpr int32_t SE_SINGLE = 11;
constexpr int32_t SE_REN_FIRST = 25;  // REN r sounds at slot 25 + r
// REN sounds are capped here, so every REN from 24 upwards reuses slot 49.
constexpr int32_t SE_REN_LAST = 49;
// The clear-gain display runs this many frames, and a level-bonus display with fewer frames left
// is cut to 0.
constexpr int32_t CLEAR_DISPLAY_FRAMES = 120;

// Career totals go to the row of the title item the game was started from.
void add_career(int32_t total, int32_t amount) { add_career_total(play_flow.career_category, total, amount); }

// The factor is a percentage of the level's cascade_rate: with a rate of 40 and a factor of 7.5,
// the gauge gains 3.0.
void gauge_add_rate(double factor) { cascade_gauge_add(current_level_block().cascade_rate * factor / 100.0); }

// The voice that announces a clear, or -1: doubles and up, T-spins, back-to-back clears.
int32_t voice_slot(int32_t lines) {
  const PlayState& p = play_state;
  // Traces: a T-spin double gives v = 8 and slot 6; a back-to-back T-spin double gives v = 12 and
  // slot 10, because back-to-back replaces the T-spin offset; a zero-line T-spin gives 6 - 1 = 5
  // and slot 3; a plain single gives v = 1 and no voice.
  int32_t v = p.tspin_flag ? lines + 6 : lines;
  if (p.b2b_chain >= 2 && lines >= 1) v = lines + 10;
  if (p.tspin_mini_flag || (p.tspin_flag && lines == 0)) v -= 1;
  return v >= 2 && v <= 14 ? v - 2 : -1;
}

int32_t clear_points(int32_t lines) {
  const PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  int64_t points = lb.line_clear_point[lines];
  if (p.b2b_chain >= 2 && lines >= 1) points += lb.back_to_back_point[lines - 1];
  // tspin_point[0] is the zero-line T-spin, [1] the mini and [2..4] T-spin singles to triples; a
  // T-spin with four lines adds nothing from this table.
  if (p.tspin_flag && lines == 0) {
    points += lb.tspin_point[0];
  } else if (p.tspin_mini_flag) {
    points += lb.tspin_point[1];
  } else if (p.tspin_flag && lines <= 3) {
    points += lb.tspin_point[lines + 1];
  }
  // ren_chain has already been raised by score_lock for this clear, so the first clear of a chain
  // (ren_chain 1) earns no REN points.
  if (p.ren_chain >= 2 && lines >= 1) points += lb.ren_point[lines - 1];
  return saturate(points);
}

void raise_live_records() {
  PlayState& p = play_state;
  const CourseHeader& h = course.course_header;
  // Best rank is recorded only when the course header asks for it, and max point only while on the
  // recorded max level. Best score is checked on every call.
  if (h.rec_max_rank && p.rank > course_record_value(RECORD_BEST_RANK)) {
    set_course_record_value(RECORD_BEST_RANK, p.rank);
    p.new_best_rank = 1;
  }
  if (p.level == course_record_value(RECORD_MAX_LEVEL) && p.point > course_record_value(RECORD_MAX_POINT) &&
      h.rec_max_point) {
    set_course_record_value(RECORD_MAX_POINT, p.point);
    p.new_best_point = 1;
  }
  if (p.score > course_record_value(RECORD_BEST_SCORE)) {
    set_course_record_value(RECORD_BEST_SCORE, p.score);
    p.new_best_score = 1;
  }
}

}  // namespace

int32_t score_lock(int32_t rows) {
  PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  const int32_t s = cell_scale();
  // Cleared grid rows are divided by the cell scale: with a scale of 2, six rows count as 3 lines.
  int32_t lines = rows / s;
  if (lines > 4) lines = 4;
  if (lines < 0) lines = 0;
  // The mini flag survives only single-line clears.
  if (lines != 1) p.tspin_mini_flag = 0;

  // Garbage timers counted in pieces fall by one per lock ...
  if (lb.copy_garbage[0] == 1) p.copy_garbage_timer -= 1;
  if (lb.random_garbage[0] == 1) p.random_garbage_timer -= 1;
  // These snapshots are taken after the drop, so a clear raises the lowered value: with lowered 4,
  // 3 lines and a cap of 8, the timer becomes 7.
  const int32_t copy_lowered = p.copy_garbage_timer, random_lowered = p.random_garbage_timer;

  if (p.tspin_flag) {
    p.t_tspin += 1;
    p.l_tspin += 1;
    gauge_add_rate(7.5);
    add_career(CAREER_TSPINS, 1);
  }

  p.last_clear_lines = lines;
  if (lines == 0) {
    p.ren_chain = 0;
  } else {
    request_se(SE_SINGLE + lines - 1);
    // ... and rise again by the lines cleared, so clearing delays the garbage.
    if (lb.copy_garbage[0] == 1) {
      p.copy_garbage_timer = copy_lowered + lines < lb.copy_garbage[1] ? copy_lowered + lines : lb.copy_garbage[1];
    }
    if (lb.random_garbage[0] == 1) {
      p.random_garbage_timer =
          random_lowered + lines < lb.random_garbage[1] ? random_lowered + lines : lb.random_garbage[1];
    }
    p.t_line += lines;
    p.l_line += lines;
    add_career(CAREER_LINES, lines);
    p.rand_line = random_int(9999);
    if (lines == 4) {
      p.t_tetris += 1;
      p.l_tetris += 1;
      add_career(CAREER_TETRISES, 1);
      gauge_add_rate(15.0);
    }
    // Only tetrises and T-spin clears keep back-to-back going; any other clear resets it.
    // Zero-line locks never reach this branch.
    if (!p.tspin_flag && lines != 4) {
      p.b2b_chain = 0;
    } else {
      p.b2b_chain += 1;
      if (p.b2b_chain >= 2) {
        p.t_b2b += 1;
        p.l_b2b += 1;
        add_career(CAREER_B2B, 1);
        gauge_add_rate(7.5);
      }
    }
    // ren is the chain before this clear: on the third clear in a row ren is 2, which plays slot
    // 27 and can raise max REN to 2.
    const int32_t ren = p.ren_chain;
    p.ren_chain = ren + 1;
    if (p.ren_chain >= 2) {
      p.t_ren += 1;
      p.l_ren += 1;
      add_career(CAREER_RENS, 1);
      gauge_add_rate(2.5);
      request_se(SE_REN_FIRST + ren < SE_REN_LAST ? SE_REN_FIRST + ren : SE_REN_LAST);
      if (p.t_maxren < ren) p.t_maxren = ren;
      if (p.l_maxren < ren) p.l_maxren = ren;
    }
    // One expiry stamp is pushed per cleared line.
    for (int32_t i = 0; i < lines; ++i) push_rate(p.line_expiry);
  }

  const int32_t voice = voice_slot(lines);
  if (voice >= 0) request_voice(voice);

  // Points towards the level goal; what passes the goal is carried into the next level at
  // that level's score rate.
  const int32_t point_before = p.point, score_before = p.score;
  int64_t points = clear_points(lines);
  bool level_ends = false;
  const int32_t goal = lb.point_max;
  // A negative goal means the level has no point goal.
  if (goal >= 0 && p.point + points >= goal) {
    // When this clear kind may not end the level, the gain stops one short: at goal 100 and point
    // 95, a gain of 10 becomes 4.
    if (lb.progress_condition[lines] == 0) {
      points = static_cast<int64_t>(goal) - p.point - 1;
    } else {
      level_ends = true;
      const int64_t to_goal = static_cast<int64_t>(goal) - p.point;
      if (p.level < course.last_level && p.level + 1 < LEVEL_COUNT) {
        const int64_t excess = p.point + points - goal;
        // The excess is scored at the next level's score base. At point 95, a gain of 10, goal 100
        // and bases 1 and 2, the score gains 5 × 2 and then 5 × 1. On the last level the excess is
        // dropped.
        p.score = saturate(p.score + excess * course.level_blocks[p.level + 1].score_base);
        p.point = saturate(p.point + excess);
      }
      points = to_goal;
    }
  }
  const int64_t new_point = p.point + points;
  // A negative total is floored at 0.
  p.point = new_point > 0 ? saturate(new_point) : 0;
  p.score = saturate(p.score + static_cast<int64_t>(lb.score_base) * points);

  if (course.course_header.rank_form[1] != 0) p.rank = compute_rank();
  raise_live_records();

  const int32_t b2b_shown = p.b2b_chain >= 2 && lines >= 1 ? 1 : 0;
  const int32_t ren_shown = p.ren_chain >= 2 ? 1 : 0;
  // The clear kind packs lines into bits 0..2, back-to-back into bit 3, T-spin into bit 4, mini
  // into bit 5 and REN into bit 6. With 0/1 flags, a back-to-back T-spin double gives 2 + 8 × 3 =
  // 26.
  const int32_t kind = lines + 8 * (b2b_shown + 2 * (p.tspin_flag + 2 * (p.tspin_mini_flag + 2 * ren_shown)));
  // A zero-line lock with no T-spin, mini or REN gives kind 0 and shows no pop-up.
  if (kind > 0) {
    p.point_gain = p.point - point_before;
    p.score_gain = p.score - score_before;
    p.gain_display_frames = CLEAR_DISPLAY_FRAMES;
    p.clear_kind = kind;
    play_flow.point_popups += 1;
    play_flow.popup_column = p.piece_x - PLAY_LEFT;
    play_flow.popup_row = p.piece_y - VISIBLE_TOP;
    if (p.level_bonus_frames < CLEAR_DISPLAY_FRAMES) p.level_bonus_frames = 0;
  }

  // The level advances last, after the rank, the records and the gain display are set.
  if (level_ends) advance_level(1);
  return rows;
}
