// The view flags, the well cell rectangle and the block colours.
#include "render/view.h"

#include "app/app_state.h"       // pause state
#include "media/canvas.h"        // canvas_set_brightness
#include "play/play_state.h"     // gimmicks in force, quake offsets, random colour map
#include "render/render_state.h"
#include "save/system_save.h"    // the BLOCK setting

namespace {

// BLOCK 1 (WORLD) shows the colours in another order; BLOCK 0 (CLASSIC) as they are.
constexpr int32_t WORLD_BLOCK_CELLS[8] = {4, 1, 2, 5, 3, 0, 6, 7};

int32_t flag(bool on) { return on ? 1 : 0; }

// Maps any int, negatives included, into 0..7: for -3, -3 % 8 is -3, plus 8 is 5, and 5 % 8 is 5.
int32_t wrap8(int32_t c) { return ((c % 8) + 8) % 8; }

constexpr int32_t QUAKE_LIMIT = 4 * SCREEN_WIDTH;
// pause_state values from 60 up mean the resume countdown runs; values 1..59 are the open pause
// menu.
constexpr int32_t PAUSE_RESUME_FIRST = 60;

int32_t clamp_quake(int32_t q) { return q < -QUAKE_LIMIT ? -QUAKE_LIMIT : (q > QUAKE_LIMIT ? QUAKE_LIMIT : q); }

}  // namespace

// Each view flag is 1 only when its gimmick is in force and the level block's matching value is
// non-zero, so turning a gimmick off clears every flag it drives.
void compute_view_flags() {
  const LevelBlock& lb = current_level_block();
  ViewFlags& v = render.view;
  const bool press = gimmick_on(GIMMICK_PRESS);
  v.press_vertical = flag(press && lb.press[0] != 0);
  v.press_horizontal = flag(press && lb.press[1] != 0);
  const bool reverse = gimmick_on(GIMMICK_REVERSE);
  for (int32_t k = 0; k < 3; ++k) v.reverse_view[k] = flag(reverse && lb.reverse[k] != 0);
  const bool mono = gimmick_on(GIMMICK_MONOCHROME);
  const bool random = gimmick_on(GIMMICK_RANDOMCOLOR);
  for (int32_t k = 0; k < COLOUR_SLOTS; ++k) {
    v.monochrome_view[k] = flag(mono && lb.monochrome[k] != 0);
    v.random_colour_view[k] = flag(random && lb.random_color[k] != 0);
  }
  const bool clone = gimmick_on(GIMMICK_CLONE);
  for (int32_t k = 0; k < 4; ++k) v.clone_extent[k] = clone ? lb.clone[k] : 0;
  // Both sides are reset first, so the side not chosen by this frame's phase never keeps last
  // frame's count; only one side is ever hidden at a time.
  v.hidden_columns_left = 0;
  v.hidden_columns_right = 0;
  if (gimmick_on(GIMMICK_ALTERNATEHIDE) && lb.alternate_hide[0] != 0) {
    if (play_state.alternate_hide_phase == 0) {
      v.hidden_columns_left = lb.alternate_hide[1];
    } else {
      v.hidden_columns_right = lb.alternate_hide[2];
    }
  }
  v.cell_scale = gimmick_on(GIMMICK_BIG) ? 2 : 1;
}

bool dark_hides(int32_t k) {
  // The range test comes first so dark[k] is never read out of bounds.
  return k >= 0 && k < 11 && gimmick_on(GIMMICK_DARK) && current_level_block().dark[k] != 0;
}

bool well_scaled() {
  const ViewFlags& v = render.view;
  return v.cell_scale == 2 || v.press_horizontal != 0 || v.press_vertical != 0;
}

// A press divides the cell pitch by 2 and moves the origin by 40 or 80 pixels; with
// press_horizontal 1, column PLAY_LEFT+3 starts at left + 3·CELL_PIXELS/2.
CellRect well_cell_rect(int32_t row, int32_t column, int32_t size) {
  const ViewFlags& v = render.view;
  const int32_t h = v.press_horizontal, vp = v.press_vertical;
  const int32_t left = WELL_X + 40 * h + quake_offset_x();
  const int32_t top = WELL_Y + 80 * vp + quake_offset_y();
  CellRect r;
  r.x1 = left + ((column - PLAY_LEFT) * CELL_PIXELS) / (h + 1);
  r.x2 = left + ((column + size - PLAY_LEFT) * CELL_PIXELS) / (h + 1);
  if (v.reverse_view[1] == 0) {
    r.y1 = top + ((row - VISIBLE_TOP) * CELL_PIXELS) / (vp + 1);
    r.y2 = top + ((row + size - VISIBLE_TOP) * CELL_PIXELS) / (vp + 1);
  } else {
    r.y1 = top + ((FLOOR_TOP - row - size) * CELL_PIXELS) / (vp + 1);
    r.y2 = top + ((FLOOR_TOP - row) * CELL_PIXELS) / (vp + 1);
  }
  return r;
}

int32_t block_cell(int32_t colour) {
  const int32_t c = wrap8(colour);
  // Under WORLD, colour 0 uses cell 4, while -1 wraps to 7 and stays 7.
  return setting_value(SETTING_BLOCK_STYLE) == 1 ? WORLD_BLOCK_CELLS[c] : c;
}

int32_t slot_colour(int32_t slot, int32_t colour) {
  const ViewFlags& v = render.view;
  if (slot < 0 || slot >= COLOUR_SLOTS) return colour;
  // Monochrome is tested before the random map, so it wins when both are set.
  if (v.monochrome_view[slot] != 0) return 7;
  if (v.random_colour_view[slot] == 0) return colour;
  if (slot == SLOT_FIELD) return wrap8(colour + play_state.random_colour_map[SLOT_FIELD]);
  return play_state.random_colour_map[slot];
}

bool screen_paused() { return app_state.pause_state != 0; }
// Every resuming value is also paused, since 60 and above is non-zero.
bool screen_resuming() { return app_state.pause_state >= PAUSE_RESUME_FIRST; }

int32_t quake_offset_x() { return clamp_quake(play_state.quake_x); }
int32_t quake_offset_y() { return clamp_quake(play_state.quake_y); }

// rgb must point to at least three values.
void set_brightness_rgb(const int32_t* rgb) { canvas_set_brightness(rgb[0], rgb[1], rgb[2]); }
