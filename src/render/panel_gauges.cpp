// The score block of each board, the lock-delay, appearance-delay, point and cascade gauges
// along the well's edges, and the rank; the rolling score display.
#include <algorithm>  // std::clamp, std::min

#include "app/app_state.h"       // scene code: the display rolls only while a game runs
#include "assets/assets.h"
#include "course/course_data.h"
#include "media/canvas.h"
#include "media/cp932.h"
#include "media/draw_images.h"
#include "media/fonts.h"
#include "play/play_state.h"
#include "render/panel.h"
#include "render/render_state.h"
#include "save/system_save.h"

namespace {

constexpr int32_t DELAY_GAUGE_WIDTH = 83;
constexpr int32_t POINT_GAUGE_HEIGHT = 320;
constexpr int32_t CASCADE_GAUGE_WIDTH = 176;
constexpr int32_t CASCADE_SHEEN_PHASES = 40;
constexpr int32_t RANK_TEXT_BYTES = 96;

uint32_t highlight(int32_t flag) { return flag != 0 ? assets.colour_yellow : assets.colour_white; }

void roll_score_display() {
  PlayState& p = play_state;
  // Outside scene family 21 the display equals the score at once, so it rolls only while a game
  // runs.
  if (app_state.scene_code / 10 != 21) {
    p.score_display = p.score;
    return;
  }
  // Kept in int64 so that s - 100000 and the other bounds cannot wrap for scores near the int32
  // limits.
  const int64_t s = p.score;
  int64_t d = p.score_display;
  // The step depends on how far the display lags: 0 under a score of 5000 lags by more than 1000
  // but not 10000, so it gains 137 a frame; within 10 points it gains 1 a frame.
  if (d < s - 100000) {
    d += 11137;
  } else if (d < s - 10000) {
    d += 1137;
  } else if (d < s - 1000) {
    d += 137;
  } else if (d < s - 100) {
    d += 37;
  } else if (d < s - 10) {
    d += 7;
  } else if (d < s) {
    d += 1;
  }
  // No step can carry the display past the score, and a display already above the score drops to
  // it in one frame.
  if (d > s) d = s;
  p.score_display = static_cast<int32_t>(d);
}

void draw_simple_score_block() {
  const PlayState& p = play_state;
  const int32_t font = assets.font_large;
  const uint32_t white = assets.colour_white;
  // Elapsed time takes the score's row 103 unless the course records a highest score; then it
  // moves to row 238, below the line count.
  int32_t row = 103;
  if (course.course_header.rec_highest_score != 0) {
    draw_string(420, 103, "得点", white, font);
    draw_string_f(521, 103, highlight(p.new_best_score), font, "%9d", p.score_display);
    row = 238;
  }
  char clock[CLOCK_TEXT_BYTES];
  format_clock(p.t_time, CLOCK_CLAMPED, clock);
  draw_string(420, row, "経過時間", white, font);
  draw_string(532, row, clock, white, font);
  draw_string(420, 184, "テトリミノ", white, font);
  draw_string_f(554, 184, white, font, "%6d", p.t_tetrimino);
  draw_string(420, 211, "ライン", white, font);
  draw_string_f(554, 211, white, font, "%6d", p.t_line);
}

void draw_detail_score_block() {
  const PlayState& p = play_state;
  const int32_t font = assets.font_small;
  const uint32_t white = assets.colour_white;
  char clock[CLOCK_TEXT_BYTES];
  // Only the leftover-time row can be hidden, by the level's hide_text[3]; the other two time rows
  // always show.
  if (current_level_block().hide_text[3] == 0) {
    format_clock(p.leftover, CLOCK_CAPPED, clock);
    draw_string_f(10, 139, white, font, "余剰時間量　　　%s", clock);
  }
  format_clock(p.l_time, CLOCK_CAPPED, clock);
  draw_string_f(10, 157, white, font, "今節経過時間　　%s", clock);
  format_clock(p.t_time, CLOCK_CAPPED, clock);
  draw_string_f(10, 175, white, font, "合計経過時間　　%s", clock);

  draw_string(420, 103, "得点", white, font);
  // Drawn from the label's x: the full-width spaces push the score past the label, and only the
  // score takes the best-score colour.
  draw_string_f(420, 103, highlight(p.new_best_score), font, "　　　　　　　　%9d", p.score_display);
  draw_string_f(420, 139, white, font, "テトリミノ%6d /%6d", p.l_tetrimino, p.t_tetrimino);
  draw_string_f(420, 157, white, font, "ライン　　%6d /%6d", p.l_line, p.t_line);
  draw_string_f(420, 175, white, font, "ﾃﾄﾘﾐﾉ/分%4d  ﾗｲﾝ/分%3d", p.tetrimino_per_minute, p.line_per_minute);
  draw_string_f(420, 193, white, font, "テトリス　%6d /%6d", p.l_tetris, p.t_tetris);
  draw_string_f(420, 211, white, font, "Ｂ２Ｂ　　%6d /%6d", p.l_b2b, p.t_b2b);
  draw_string_f(420, 229, white, font, "Ｔスピン　%6d /%6d", p.l_tspin, p.t_tspin);
  draw_string_f(420, 247, white, font, "ＲＥＮ　　%6d /%6d", p.l_ren, p.t_ren);
}

// A delay gauge: the coloured bar cut to what is left of the delay, the moving sheen over it.
void draw_delay_gauge(int32_t timer, int32_t delay, int32_t x) {
  // Computed in int64 so timer * 83 cannot overflow; the caller ensures delay > 0. A timer of 10
  // with a delay of 20 gives 41 pixels.
  const int64_t width = static_cast<int64_t>(timer) * DELAY_GAUGE_WIDTH / delay;
  // Picks the colour by what is left: a delay of 30 gives cell 0 at 30, cell 1 at 20 and cell 2 at
  // 10.
  const int32_t cell = timer >= delay ? 0 : (timer >= delay / 2 ? 1 : 2);
  // The clip cuts both the bar and the sheen to the gauge's span and rows 426..432, with the right
  // edge capped at the screen width.
  canvas_set_clip(x, 426, static_cast<int32_t>(std::min<int64_t>(x + width, SCREEN_WIDTH)), 432);
  canvas_set_blend(BLEND_NONE, 255);
  draw_image(x, 426, assets.img_ldtare_color[cell], 1);
  canvas_set_blend(BLEND_MULTIPLY, 128);
  // The sheen advances two cells every three frames. The extra + cells and % cells on the next
  // line keep the index non-negative if the counter is negative.
  const int64_t sheen = (static_cast<int64_t>(render.frame_counter) * 2 / 3) % LDTARE_MASK_CELLS;
  draw_image(224, 426, assets.img_ldtare_mask[(sheen + LDTARE_MASK_CELLS) % LDTARE_MASK_CELLS], 1);
  canvas_set_blend(BLEND_NONE, 255);
  // Restores the full-screen clip so later drawing is not cut.
  canvas_set_clip(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

// The point gauge grows upward from the well's bottom left corner. A level whose goal is 0
// points shows it full.
void draw_point_gauge() {
  const PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  const int32_t goal = lb.point_max;
  int64_t height = POINT_GAUGE_HEIGHT;
  // With a goal of 1000, a point_display of 250 gives 80 pixels. A display past the goal is capped
  // at the full 320.
  if (goal > 0) height = std::min<int64_t>(static_cast<int64_t>(p.point_display) * POINT_GAUGE_HEIGHT / goal, POINT_GAUGE_HEIGHT);
  const int32_t h = static_cast<int32_t>(height);
  // The bar's top sits 416 - h up while under the goal. At or past the goal it is pinned at 96,
  // the well's top.
  const int32_t y = p.point_display < goal ? 416 - h : 96;
  const int64_t point = p.point;
  int32_t cell = 0;
  // The colour uses the real point, not the rolling display. With a goal of 1000 and bells {100,
  // 50}, a point of 920 gives cell 1 and 960 gives cell 2.
  if (point >= int64_t{goal} - lb.preliminary_bell[1]) {
    cell = 2;
  } else if (point >= int64_t{goal} - lb.preliminary_bell[0]) {
    cell = 1;
  }
  draw_image_part(224, y, 0, 0, 6, h, assets.img_point_color[cell], 1);
  canvas_set_blend(BLEND_MULTIPLY, 128);
  // The frame counter is taken as unsigned so the modulo never yields a negative cell.
  const int32_t sheen = static_cast<int32_t>((static_cast<uint32_t>(render.frame_counter)) % POINT_MASK_CELLS);
  draw_image_part(224, y, 0, 0, 6, h, assets.img_point_mask[sheen], 1);
  canvas_set_blend(BLEND_NONE, 255);
}

// The cascade gauge under the well: it slides toward the gauge's value, a pixel a frame up
// and three down, with a sheen running across it.
void draw_cascade_gauge() {
  const double gauge = play_state.cascade_gauge;
  // The value is clamped to 0..100 and truncated: 37.9 gives 37, and a target of 37 * 176 / 100 =
  // 65 pixels.
  const int32_t g = gauge >= 100.0 ? 100 : (gauge > 0.0 ? static_cast<int32_t>(gauge) : 0);
  const int32_t target = g * CASCADE_GAUGE_WIDTH / 100;
  // Colour image 1 shows at 100 and while shrinking; otherwise image 0 shows.
  int32_t full = g == 100 ? 1 : 0;
  int32_t& width = render.cascade_gauge_width;
  // The width persists between frames. A shrink of 3 can pass the target by up to 2 pixels; later
  // frames then climb back one at a time.
  if (width < target) {
    width += 1;
  } else if (width > target) {
    width = std::max(0, width - 3);
    full = 1;
  }
  canvas_set_clip(224, 442, 224 + width, SCREEN_HEIGHT);
  draw_image(224, 442, assets.img_cascade_color[full], 1);
  canvas_set_blend(BLEND_ADD, 128);
  // The additive sheen moves down 4 pixels a phase from y 402, visible only inside the clip from
  // row 442.
  draw_image(224, 402 + 4 * render.cascade_sheen_phase, assets.img_cascade_mask, 0);
  canvas_set_blend(BLEND_NONE, 255);
  canvas_set_clip(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  render.cascade_sheen_phase = (render.cascade_sheen_phase + 1) % CASCADE_SHEEN_PHASES;
}

void draw_rank(int32_t board) {
  const PlayState& p = play_state;
  const CourseHeader& h = course.course_header;
  // Nothing is drawn before a rank exists (rank < 0) or when the board is off.
  if (p.rank < 0 || board == BOARD_NONE) return;
  // A nonzero rank_form[3] hides the rank for games that did not start at level index 0.
  if (h.rank_form[3] != 0 && p.start_level_index != 0) return;
  const bool simple = board == BOARD_SIMPLE;
  const int32_t font = simple ? assets.font_large : assets.font_small;
  const int32_t row = simple ? 451 : 453;
  char name[RANK_TEXT_BYTES];
  // The index is capped to the last name. The stored name is CP932 and is converted to UTF-8
  // within the 96-byte buffer.
  cp932_to_utf8(h.rank_name[std::min(p.rank, RANK_COUNT - 1)], name, sizeof name);
  canvas_set_clip(224, 0, 400, SCREEN_HEIGHT);
  draw_string(230, row, "評価", assets.colour_white, font);
  // The full-width spaces shift the name past the 評価 label drawn at the same x.
  draw_string_f(230, row, highlight(p.new_best_rank), font, "　　 %s", name);
  canvas_set_clip(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

}  // namespace

void draw_gauges_and_score() {
  const PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  // Rolls the display first so both score blocks show this frame's value.
  roll_score_display();
  // At total time 0 the cascade gauge empties, so a new game does not inherit the last one's
  // width.
  if (p.t_time == 0) render.cascade_gauge_width = 0;
  const int32_t board = board_setting();
  if (board == BOARD_SIMPLE) draw_simple_score_block();
  if (board == BOARD_DETAIL) draw_detail_score_block();
  // Each delay gauge needs its timer running and a positive delay (the divisor) and must not be
  // hidden. The lock gauge sits at x 317, the appearance gauge at 224.
  if (p.lock_timer > 0 && lb.lock_delay > 0 && lb.hide_gage[0] == 0) draw_delay_gauge(p.lock_timer, lb.lock_delay, 317);
  if (p.are_timer > 0 && lb.spawn_delay > 0 && lb.hide_gage[1] == 0) draw_delay_gauge(p.are_timer, lb.spawn_delay, 224);
  // Requiring point_max >= 0 means draw_point_gauge never sees a negative goal.
  if (p.point_display > 0 && lb.point_max >= 0 && lb.hide_gage[2] == 0) draw_point_gauge();
  // While the setting is off, the gauge's width stays frozen.
  if (setting_value(SETTING_CASCADE_EFFECT) != 0) draw_cascade_gauge();
  draw_rank(board);
}
