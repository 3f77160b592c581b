// What a scoring lock shows: the clear-kind words with the REN number and the point and score
// gains beside the well (or the level's time bonus), and the "+N" pop-ups rising over it.
#include <algorithm>  // std::min

#include "assets/assets.h"
#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/fonts.h"
#include "play/play_frame.h"     // play_flow: the pop-ups play asked for
#include "play/play_state.h"
#include "render/panel.h"
#include "render/render_state.h"
#include "save/system_save.h"

namespace {

// Cells of the clear words.
constexpr int32_t WORD_MINI = 0;
constexpr int32_t WORD_B2B = 5;
constexpr int32_t WORD_TSPIN = 6;
constexpr int32_t WORD_REN = 7;
constexpr int32_t WORD_LEVEL_BONUS = 8;
constexpr int32_t WORD_WIDTH_STEP = 126;
constexpr int32_t POPUP_FRAMES = 30;
constexpr int32_t POPUP_FADE_FRAMES = 10;

// Play counts its pop-up requests; a new one becomes a pop-up of the lock's point gain. A
// count that went back (play's hand-off started afresh) is only taken up.
void take_popup_requests() {
  const int32_t asked = play_flow.point_popups;
  const bool fresh = asked > render.popups_taken;
  render.popups_taken = asked;
  if (fresh) add_point_popup(play_flow.popup_column, play_flow.popup_row, play_state.point_gain);
}

}  // namespace

void draw_gain_readout() {
  PlayState& p = play_state;
  const int32_t font = assets.font_small;
  const uint32_t white = assets.colour_white;
  if (p.gain_display_frames < 1) {
    if (p.level_bonus_frames >= 1) {
      draw_image(420, 286, assets.img_word[WORD_LEVEL_BONUS], 1);
      draw_string_f(420, 340, white, font, "スコア　 +%d", p.level_bonus);
      p.level_bonus_frames -= 1;
    }
    return;
  }
  const int32_t kind = p.clear_kind;
  const int32_t lines = std::min(kind & 7, 4);
  const int32_t b = (kind >> 3) & 1, t = (kind >> 4) & 1, mini = (kind >> 5) & 1, ren = (kind >> 6) & 1;
  if (b) draw_image(420, 286, assets.img_word[WORD_B2B], 1);
  if (t) draw_image(420 + WORD_WIDTH_STEP * b, 286, assets.img_word[WORD_TSPIN], 1);
  if (lines != 0) {
    const int32_t cell = (t && mini) ? WORD_MINI : lines;
    draw_image(b != t ? 546 : 420, (b && t) ? 304 : 286, assets.img_word[cell], 1);
  }
  if (ren) {
    const int32_t x = 420 + WORD_WIDTH_STEP * (b == t ? 1 : 0);
    const int32_t y = (b || t) ? 304 : 286;
    draw_image(x, y, assets.img_word[WORD_REN], 1);
    draw_string_f(x + 37, y, assets.colour_violet, assets.font_small_plain, "%d", p.ren_chain - 1);
    draw_string_f(x + 36, y, white, assets.font_small_plain, "%d", p.ren_chain - 1);
  }
  if (p.point_gain > 0) draw_string_f(420, 322, white, font, "ポイント +%d", p.point_gain);
  if (p.score_gain > 0) draw_string_f(420, 340, white, font, "スコア　 +%d", p.score_gain);
  p.gain_display_frames -= 1;
}

void add_point_popup(int32_t column, int32_t row, int32_t value) {
  for (PointPopup& popup : render.point_popups) {
    if (popup.frames == 0) {
      popup = {POPUP_FRAMES, column, row, value};
      return;
    }
  }
}

void draw_point_popups() {
  take_popup_requests();
  const int32_t size = setting_value(SETTING_SHOW_ADD_PT);
  if (size < 1 || size > 3) return;
  const int32_t fonts[3] = {assets.font_small_plain, assets.font_medium_plain, assets.font_large_plain};
  for (PointPopup& popup : render.point_popups) {
    if (popup.frames <= 0) continue;
    if (popup.frames < POPUP_FADE_FRAMES) canvas_set_blend(BLEND_ALPHA, popup.frames * 255 / POPUP_FADE_FRAMES);
    const int64_t x = 270 + 13 * static_cast<int64_t>(popup.column);
    const int64_t y = 66 + 16 * static_cast<int64_t>(popup.row) + popup.frames;
    draw_string_f(static_cast<int32_t>(x), static_cast<int32_t>(y), assets.colour_white, fonts[size - 1], "+%d",
                  popup.value);
    popup.frames -= 1;
    canvas_set_blend(BLEND_NONE, 255);
  }
}
