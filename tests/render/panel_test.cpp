// The information panel: clock texts, countdown colours, the rolling displays, the gimmick
// list, the gain readout, the point pop-ups, the point and cascade gauges, and the boards'
// texts where a layout rule decides what shows.
#include <gtest/gtest.h>

#include <string>

#include "assets/assets.h"
#include "course/conditions.h"
#include "media/cp932.h"
#include "media/draw_images.h"
#include "media/fonts.h"
#include "render/panel.h"
#include "render_fixture.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFFu;
constexpr uint32_t YELLOW = 0xFFFFFF00u;
constexpr uint32_t RED = 0xFFFF0000u;

// The fixture puts the scene in SCENE_ACTIVE_PIECE, so the rolling displays step toward their
// values instead of snapping.
class PanelTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    app_state.scene_code = SCENE_ACTIVE_PIECE;
  }
  // Converts CP932 bytes into a 128-byte UTF-8 buffer so that the lists' texts compare against
  // UTF-8 literals.
  static std::string utf8(const char* cp932) {
    char out[128];
    cp932_to_utf8(cp932, out, sizeof out);
    return out;
  }
  // Renders each gimmick list line as "number text", so that a whole list compares as one vector
  // of strings.
  static std::vector<std::string> list_texts() {
    GimmickLine lines[GIMMICK_LINES_MAX];
    const int32_t n = gimmick_list_lines(lines, GIMMICK_LINES_MAX);
    std::vector<std::string> texts;
    for (int32_t i = 0; i < n; ++i) texts.push_back(std::to_string(lines[i].number) + " " + lines[i].text);
    return texts;
  }
};

TEST_F(PanelTest, ClockTextsCappedAndClamped) {
  struct Case {
    int64_t frames;
    const char* capped;
    const char* clamped;
  };
  // Frames are counted at 60 a second and shown as minutes:seconds:hundredths, with hundredths =
  // frames % 60 × 100 / 60. For example, 59 frames gives 98. Negative times read as zero. From
  // 359999 frames up, CAPPED prints 99:59:99, while CLAMPED formats 359999 frames normally as
  // 99:59:98.
  const Case cases[] = {
      {0, "00:00:00", "00:00:00"},         {59, "00:00:98", "00:00:98"},
      {61, "00:01:01", "00:01:01"},        {3600 * 12 + 60 * 34 + 30, "12:34:50", "12:34:50"},
      {-1, "00:00:00", "00:00:00"},        {359998, "99:59:96", "99:59:96"},
      {359999, "99:59:99", "99:59:98"},    {2147483647, "99:59:99", "99:59:98"},
  };
  for (const Case& c : cases) {
    char text[CLOCK_TEXT_BYTES];
    format_clock(c.frames, CLOCK_CAPPED, text);
    EXPECT_STREQ(text, c.capped) << c.frames;
    format_clock(c.frames, CLOCK_CLAMPED, text);
    EXPECT_STREQ(text, c.clamped) << c.frames;
  }
}

TEST_F(PanelTest, CountdownColoursAroundTheLastTenSeconds) {
  struct Case {
    int64_t remaining;
    uint32_t simple, detail;
  };
  // Exactly 600 frames left is still white on SIMPLE but already yellow on DETAIL.
  for (const Case& c : {Case{601, WHITE, WHITE}, Case{600, WHITE, YELLOW}, Case{599, YELLOW, YELLOW},
                        Case{1, YELLOW, YELLOW}, Case{0, RED, RED}, Case{-5, RED, RED}}) {
    // The alpha byte is forced on so only the colour counts. DETAIL takes elapsed frames and the
    // target, here elapsed = 5000 − remaining.
    EXPECT_EQ(simple_countdown_colour(c.remaining) | 0xFF000000u, c.simple) << c.remaining;
    EXPECT_EQ(detail_countdown_colour(5000 - c.remaining, 5000) | 0xFF000000u, c.detail) << c.remaining;
  }
}

// l_time 4400 of a 5000 target leaves exactly 600 frames, the one count where the two boards
// disagree. Those 600 frames read as "00:10:00", ten seconds.
TEST_F(PanelTest, BoardsColourTheTargetTimeAt600FramesLeft) {
  level().target_time = 5000;
  play_state.l_time = 4400;
  set_setting_value(SETTING_BOARD, BOARD_SIMPLE);
  draw_panel_texts();
  // SIMPLE: the remaining time "00:10:00" beside "目標まで", in white.
  EXPECT_GT(count_colour(WHITE, 114, 157, 214, 180), 0);
  EXPECT_EQ(count_colour(YELLOW, 114, 157, 214, 180), 0);
  canvas_clear();
  set_setting_value(SETTING_BOARD, BOARD_DETAIL);
  draw_panel_texts();
  // DETAIL: the target time point itself, after eight wide spaces, in yellow.
  EXPECT_GT(count_colour(YELLOW, 100, 121, 200, 136), 0);
  EXPECT_EQ(count_colour(WHITE, 100, 121, 200, 136), 0);
}

// A target of 99999 frames keeps the countdown white, so counting white pixels finds both the
// label and the time.
TEST_F(PanelTest, HideTextLeavesTheTimeBesideTheTargetLabel) {
  level().target_time = 99999;
  level().hide_text[2] = 1;
  set_setting_value(SETTING_BOARD, BOARD_SIMPLE);
  draw_panel_texts();
  EXPECT_EQ(count_colour(WHITE, 10, 157, 110, 180), 0);  // no "目標まで"
  EXPECT_GT(count_colour(WHITE, 114, 157, 214, 180), 0);  // the time stays
}

// point_max −1 marks an endless level. Its count reads "∞" and no point gauge is drawn. The gauge
// is the 6 × 320 strip at x 224–230, y 96–416.
TEST_F(PanelTest, EndlessLevelShowsInfinityAndNoPointGauge) {
  level().point_max = -1;
  play_state.point = play_state.point_display = 5;
  set_setting_value(SETTING_BOARD, BOARD_SIMPLE);
  draw_panel_texts();
  draw_gauges_and_score();
  const std::vector<uint32_t> drawn = frame();
  const std::vector<uint32_t> want = reference(
      [] { draw_string_f(92, 130, assets.colour_white, assets.font_large, "%4d /  ∞", 5); });
  canvas_clear();
  std::copy(drawn.begin(), drawn.end(), canvas_back_buffer());
  EXPECT_EQ(differing_in(want, 92, 130, 186, 152), 0);
  // differing_in compares only the box of the count text, so the rest of the panel does not
  // matter.
  EXPECT_EQ(count_colour(stand_in_colour('p', 0), 224, 96, 230, 416), 0);

  canvas_clear();
  // With a finite maximum, the same 5 of 10 points fill the gauge from its bottom up.
  level().point_max = 10;
  draw_gauges_and_score();
  EXPECT_EQ(count_colour(stand_in_colour('p', 0), 224, 256, 230, 416), 6 * 160);  // half of 320
  EXPECT_EQ(count_colour(stand_in_colour('p', 0), 224, 96, 230, 256), 0);
}

// The gauge's fill follows point_display, held at 100 so every case fills all 320 rows. Its colour
// cell follows point against the bells, counted as points left to point_max. For example, 69
// leaves 31, above the first bell of 30, so it gets cell 0. 70 leaves 30 and gets cell 1, and 90
// leaves 10, the second bell, and gets cell 2.
TEST_F(PanelTest, PointGaugeColourFollowsTheBells) {
  level().point_max = 100;
  level().preliminary_bell[0] = 30;
  level().preliminary_bell[1] = 10;
  play_state.point_display = 100;
  struct Case {
    int32_t point, cell;
  };
  for (const Case& c : {Case{69, 0}, Case{70, 1}, Case{89, 1}, Case{90, 2}}) {
    canvas_clear();
    play_state.point = c.point;
    draw_gauges_and_score();
    EXPECT_EQ(count_colour(stand_in_colour('p', c.cell), 224, 96, 230, 416), 6 * 320) << c.point;
  }
}

TEST_F(PanelTest, RollingDisplaysCountUpWhileAGameRuns) {
  struct Case {
    int32_t display, value, point_next, score_next;
  };
  level().point_max = 600;  // counting down by 10 a frame
  // Each case starts from the display it sets, so the cases do not carry over. Larger gaps take
  // larger steps, and point steps stay below score steps. A display above its value comes down:
  // point moves 70 → 60 while score goes straight to 50, and a gap of 5 closes in one frame.
  const Case cases[] = {
      {0, 200000, 1113, 11137}, {0, 20000, 1113, 1137}, {0, 2000, 113, 137}, {0, 200, 13, 37},
      {0, 20, 3, 7},            {0, 5, 1, 1},           {50, 50, 50, 50},    {70, 50, 60, 50},
      {55, 50, 50, 50},
  };
  for (const Case& c : cases) {
    play_state.point_display = c.display;
    play_state.score_display = c.display;
    play_state.point = c.value;
    play_state.score = c.value;
    draw_panel_texts();
    draw_gauges_and_score();
    EXPECT_EQ(play_state.point_display, c.point_next) << c.display << " toward " << c.value;
    EXPECT_EQ(play_state.score_display, c.score_next) << c.display << " toward " << c.value;
  }
  // With no game running, both displays jump to their values. The 50 is left over from the last
  // case's point and score.
  app_state.scene_code = SCENE_GAME_OVER_WAIT;  // no game running: both snap
  play_state.point_display = play_state.score_display = 0;
  draw_panel_texts();
  draw_gauges_and_score();
  EXPECT_EQ(play_state.point_display, 50);
  EXPECT_EQ(play_state.score_display, 50);
}

// Fifteen gimmicks are switched on, but the hidden quake drops out, leaving fourteen. The list
// shows ten of them, and the eleventh line counts the remaining 14 − 10 = 4.
TEST_F(PanelTest, LongGimmickListEndsWithTheCountOfTheRest) {
  const int32_t switched_on[] = {GIMMICK_BIG, GIMMICK_SHADOW, GIMMICK_SUDDENAPPEAR, GIMMICK_RANDOMCOLOR,
                                 GIMMICK_MONOCHROME, GIMMICK_REVERSE, GIMMICK_DARK, GIMMICK_ALTERNATEHIDE,
                                 GIMMICK_SNOW, GIMMICK_PRESS, GIMMICK_QUAKE, GIMMICK_BLACKOUT,
                                 GIMMICK_CASCADE, GIMMICK_ZEROGRAVITY, GIMMICK_DROPEFFECT};
  for (int32_t k : switched_on) level().obstacle_flag[k] = 1;
  level().hide_obstacle[GIMMICK_QUAKE] = 1;  // hidden: not listed, not counted
  const std::vector<std::string> texts = list_texts();
  ASSERT_EQ(texts.size(), 11U);
  EXPECT_EQ(texts[0], "1 ビッグ");
  EXPECT_EQ(texts[9], "10 無圧縮");
  EXPECT_EQ(texts[10], "11 その他4種類の妨害");

  // Dropping two and making one course-wide leaves 14 − 3 = 11 lines, which fit without a summary
  // line.
  level().obstacle_flag[GIMMICK_BIG] = 0;
  level().obstacle_flag[GIMMICK_SHADOW] = 0;
  course.course_header.natural_obstacle[GIMMICK_DARK] = 1;  // in force all course: not listed
  // Eleven left: they all fit.
  EXPECT_EQ(list_texts().size(), 11U);
  EXPECT_EQ(list_texts().back(), "11 視覚効果無し");
}

// The level-up line comes first, with level_up[0] as its amount. Each clause with a valid variable
// then takes its own indented line: label, comparison glyph and a value in that variable's form.
// L_TIME 3600 frames prints as the clock "01:00:00", SCOREPPM adds "ppm", and RANK prints a name
// from the course header. The clause with variable −1 is skipped with no gap in the numbering, and
// BIG follows last.
TEST_F(PanelTest, LevelUpConditionsTakeALineEach) {
  level().obstacle_flag[GIMMICK_LEVELUP] = 1;
  level().obstacle_flag[GIMMICK_BIG] = 1;
  level().level_up[0] = 2;
  level().level_up_clause[0] = {VAR_L_TIME, CMP_GREATER_EQUAL, 3600};
  level().level_up_clause[1] = {-1, CMP_EQUAL, 4};  // ignored
  level().level_up_clause[2] = {VAR_SCOREPPM, CMP_LESS, 250000};
  level().level_up_clause[3] = {VAR_RANK, CMP_EQUAL, 7};
  level().level_up_clause[4] = {VAR_T_LINE, CMP_NOT_EQUAL, 40};
  course.course_header.rank_form[0] = 3;
  std::snprintf(course.course_header.rank_name[3], SHORT_TEXT_BYTES, "S");
  const std::string sign_ge = utf8(comparison_glyphs[CMP_GREATER_EQUAL]);
  const std::vector<std::string> want = {
      "1 レベル進行 +2",
      "2 　" + utf8(variable_labels[VAR_L_TIME]) + sign_ge + "01:00:00",
      "3 　" + utf8(variable_labels[VAR_SCOREPPM]) + utf8(comparison_glyphs[CMP_LESS]) + "250000ppm",
      "4 　" + utf8(variable_labels[VAR_RANK]) + utf8(comparison_glyphs[CMP_EQUAL]) + "S",
      "5 　" + utf8(variable_labels[VAR_T_LINE]) + utf8(comparison_glyphs[CMP_NOT_EQUAL]) + "40",
      "6 ビッグ",
  };
  EXPECT_EQ(list_texts(), want);
}

// Each case clears the level block, switches on one gimmick and sets its values. The list must
// then hold exactly that one numbered line. An empty text, as for clones without a count or the
// unnamed gimmick 27, still takes line "1 ". For the lift, 600 frames print as 10 seconds.
TEST_F(PanelTest, GimmickLinesByTheirValues) {
  struct Case {
    const char* name;
    int32_t gimmick;
    void (*set)(LevelBlock&);
    const char* text;
  };
  const Case cases[] = {
      {"whole well clear", GIMMICK_CLEARFIELD, [](LevelBlock& l) { l.clear_field[1] = 19, l.clear_field[3] = 9; }, "地形消去"},
      {"partial clear", GIMMICK_CLEARFIELD, [](LevelBlock& l) { l.clear_field[1] = 18, l.clear_field[3] = 9; },
       "部分的地形消去"},
      {"landing ghost only", GIMMICK_EXORCISE, [](LevelBlock& l) { l.exorcise[1] = 1; }, "除霊 着地霊のみ"},
      {"no hold", GIMMICK_NOHOLD, [](LevelBlock& l) { l.no_hold = -1; }, "ホールド使用不可"},
      {"hold limit", GIMMICK_NOHOLD, [](LevelBlock& l) { l.no_hold = 3; }, "ホールド制限 3ミノ"},
      {"boost with lock delay", GIMMICK_BOOST, [](LevelBlock& l) { l.boost[0] = 5, l.boost[1] = 1, l.boost[2] = 4, l.boost[3] = 20; },
       "第15段 1/4G LDT20F"},
      {"boost from a row", GIMMICK_BOOST, [](LevelBlock& l) { l.boost[0] = 8, l.boost[1] = 20, l.boost[2] = 1, l.boost[3] = -1; },
       "第12段から 20G"},
      {"copy rise by pieces", GIMMICK_COPYGARBAGE, [](LevelBlock& l) { l.copy_garbage[0] = 1, l.copy_garbage[1] = 7, l.copy_garbage[2] = 2; },
       "複写隆起 2段/7Q"},
      {"random rise by frames", GIMMICK_RANDOMGARBAGE, [](LevelBlock& l) { l.random_garbage[1] = 600, l.random_garbage[2] = 1; },
       "乱雑隆起 1段/600F"},
      {"shutters", GIMMICK_SHUTTER, [](LevelBlock& l) { l.shutter[0] = 1, l.shutter[2] = 1; }, "シャッター H 2"},
      {"no shutter", GIMMICK_SHUTTER, [](LevelBlock&) {}, "ノンシャッター"},
      {"lift", GIMMICK_LIFT, [](LevelBlock& l) { l.lift[0] = 600, l.lift[1] = 4; }, "リフト 10秒で4段"},
      {"press sideways", GIMMICK_PRESS, [](LevelBlock& l) { l.press[1] = 1; }, "左右圧縮"},
      {"zero gravity 3", GIMMICK_ZEROGRAVITY, [](LevelBlock& l) { l.zero_gravity[0] = 3; }, "無重力 要3ライン以上"},
      {"full zero gravity", GIMMICK_ZEROGRAVITY, [](LevelBlock& l) { l.zero_gravity[0] = 9; }, "完全無重力"},
      {"clones", GIMMICK_CLONE, [](LevelBlock& l) { l.clone[0] = 1, l.clone[2] = 2, l.clone[3] = -1; }, "影身 2↑ 1←"},
      {"clones without count", GIMMICK_CLONE, [](LevelBlock&) {}, ""},
      {"drop effect", GIMMICK_DROPEFFECT, [](LevelBlock& l) { l.drop_effect[0] = 7; }, "視覚効果 深海魚"},
      {"chaos drop effect", GIMMICK_DROPEFFECT, [](LevelBlock& l) { l.drop_effect[0] = -1; }, "視覚効果 混沌"},
      {"no drop effect", GIMMICK_DROPEFFECT, [](LevelBlock& l) { l.drop_effect[0] = 9; }, "視覚効果無し"},
      {"unnamed gimmick", 27, [](LevelBlock&) {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelBlock& l = level();
    l = LevelBlock{};
    l.obstacle_flag[c.gimmick] = 1;
    c.set(l);
    EXPECT_EQ(list_texts(), std::vector<std::string>{std::string("1 ") + c.text});
  }
}

// clear_kind is a set of bits, and the words fill three places in order: (420, 286), then (546,
// 286), then (420, 304). In these cases, bit 8 gives cell 5, bit 16 cell 6 and bit 64 cell 7. With
// bit 32 set, cell 0 takes the third place and no cell 2 is drawn, so the mini double shows three
// words.
TEST_F(PanelTest, GainWordsLandWhereTheClearKindPutsThem) {
  struct Word {
    int32_t cell, x, y;
  };
  struct Case {
    const char* name;
    int32_t kind;
    std::vector<Word> words;
  };
  const Case cases[] = {
      {"single", 1, {{1, 420, 286}}},
      {"back-to-back T-spin mini double", 2 | 8 | 16 | 32, {{5, 420, 286}, {6, 546, 286}, {0, 420, 304}}},
      {"T-spin double", 2 | 16, {{6, 420, 286}, {2, 546, 286}}},
      {"back-to-back tetris", 4 | 8, {{5, 420, 286}, {4, 546, 286}}},
      {"single with REN", 1 | 64, {{1, 420, 286}, {7, 546, 286}}},
      {"T-spin with REN", 1 | 16 | 64, {{6, 420, 286}, {1, 546, 286}, {7, 420, 304}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas_clear();
    play_state.clear_kind = c.kind;
    play_state.gain_display_frames = 120;
    play_state.ren_chain = 3;
    draw_gain_readout();
    int32_t words_seen = 0;
    for (int32_t cell = 0; cell < WORD_CELLS; ++cell) words_seen += count_colour(stand_in_colour('w', cell), 0, 0, 640, 480) > 0;
    EXPECT_EQ(words_seen, static_cast<int32_t>(c.words.size()));
    for (const Word& w : c.words) {
      EXPECT_EQ(at(w.x, w.y), stand_in_colour('w', w.cell)) << w.cell;
      EXPECT_EQ(at(w.x + 80, w.y + 17), stand_in_colour('w', w.cell)) << w.cell;  // words overlap further right
    }
    // Each draw takes one frame off the gain readout.
    EXPECT_EQ(play_state.gain_display_frames, 119);
  }
}

// Once the gain frames reach 0, the level bonus takes the first word place as cell 8. It also adds
// the score line at (420, 340) and counts its own frames down by one.
TEST_F(PanelTest, LevelBonusShowsOnceTheGainsAreDone) {
  play_state.gain_display_frames = 0;
  play_state.level_bonus_frames = 2;
  play_state.level_bonus = 1234;
  draw_gain_readout();
  EXPECT_EQ(at(420, 286), stand_in_colour('w', 8));
  EXPECT_EQ(play_state.level_bonus_frames, 1);
  const std::vector<uint32_t> drawn = frame();
  const std::vector<uint32_t> want =
      reference([] { draw_string(420, 340, "スコア　 +1234", assets.colour_white, assets.font_small); });
  std::copy(drawn.begin(), drawn.end(), canvas_back_buffer());
  EXPECT_EQ(differing_in(want, 420, 340, 640, 360), 0);
}

// Raising point_popups starts a popup that lives thirty frames. It is drawn at y = 66 + frames
// left, rising one pixel a frame from 96 to 67 above the top-left cell. Over its last nine frames
// it fades with alpha frames_left × 255 / 10, so 5 frames left gives 127.
TEST_F(PanelTest, PopupRisesFromThePieceBoxAndFades) {
  set_setting_value(SETTING_SHOW_ADD_PT, 1);
  play_flow.point_popups += 1;  // a lock in the top-left corner asked for one
  play_flow.popup_column = 0;
  play_flow.popup_row = 0;
  play_state.point_gain = 40;
  for (int32_t frame_left = 30; frame_left >= 1; --frame_left) {
    canvas_clear();
    draw_point_popups();
    const std::vector<uint32_t> drawn = frame();
    const std::vector<uint32_t> want = reference([frame_left] {
      if (frame_left < 10) canvas_set_blend(BLEND_ALPHA, frame_left * 255 / 10);
      draw_string(270, 66 + frame_left, "+40", assets.colour_white, assets.font_small_plain);
      canvas_set_blend(BLEND_NONE, 255);
    });
    std::copy(drawn.begin(), drawn.end(), canvas_back_buffer());
    ASSERT_EQ(differing(want), 0) << frame_left;
    ASSERT_TRUE(canvas_at_rest());
  }
  canvas_clear();
  draw_point_popups();  // gone after thirty frames
  EXPECT_EQ(count_colour(0xFF000000u, 0, 0, 640, 480), 640 * 480);
}

// The drawn width slides toward the width the gauge value asks for. From 86 it moves one pixel up,
// and from 100 it moves three pixels down. Each draw also advances the sheen phase.
TEST_F(PanelTest, CascadeGaugeSlidesTowardTheGauge) {
  set_setting_value(SETTING_CASCADE_EFFECT, 1);
  play_state.t_time = 10;
  play_state.cascade_gauge = 50.0;  // 88 pixels
  render.cascade_gauge_width = 86;
  draw_gauges_and_score();
  EXPECT_EQ(render.cascade_gauge_width, 87);
  EXPECT_EQ(render.cascade_sheen_phase, 1);
  render.cascade_gauge_width = 100;
  draw_gauges_and_score();
  EXPECT_EQ(render.cascade_gauge_width, 97);
  play_state.t_time = 0;  // a new game empties it
  draw_gauges_and_score();
  EXPECT_EQ(render.cascade_gauge_width, 1);
}

// With no board, draw_panel_texts leaves the screen all black. The gauges still draw, and rank 0
// puts no white in the rank strip.
TEST_F(PanelTest, WithoutABoardOnlyGaugesReadoutAndPopupsShow) {
  set_setting_value(SETTING_BOARD, BOARD_NONE);
  level().point_max = 10;
  level().obstacle_flag[GIMMICK_BIG] = 1;
  play_state.point = play_state.point_display = 10;
  play_state.rank = 0;
  draw_panel_texts();
  EXPECT_EQ(count_colour(0xFF000000u, 0, 0, 640, 480), 640 * 480);
  draw_gauges_and_score();
  EXPECT_GT(count_colour(stand_in_colour('p', 2), 224, 96, 230, 416), 0);
  EXPECT_EQ(count_colour(WHITE, 224, 440, 400, 480), 0);  // no rank
}

}  // namespace
