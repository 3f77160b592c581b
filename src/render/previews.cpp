// The hold box and next 1..3.
#include "render/previews.h"

#include <algorithm>  // std::clamp, std::min

#include "assets/assets.h"
#include "media/canvas.h"
#include "media/draw_images.h"
#include "play/play_state.h"
#include "play/shapes.h"          // shape_cell
#include "render/render_state.h"
#include "render/view.h"
#include "render/well.h"          // draw_special_overlay

namespace {

constexpr int32_t PREVIEW_Y = 48;
// Left x of each preview box, all sharing the top y PREVIEW_Y.
constexpr int32_t HOLD_X = 202, NEXT_1_X = 288, NEXT_2_X = 362, NEXT_3_X = 420;
// Additive strength given to the rings on special cells.
constexpr int32_t RING_ADD = 192;
constexpr int32_t RING_GROW_FRAMES = 40;

// Checks the SHAPE_BOX columns of the piece's rotation-0 row for any cell.
bool row_has_cell(int32_t type, int32_t row) {
  for (int32_t c = 0; c < SHAPE_BOX; ++c) {
    if (shape_cell(type, 0, row, c) != 0) return true;
  }
  return false;
}

// One preview at base x. ring_scale < 0 draws no special overlay.
void draw_preview(int32_t type, int32_t base_x, bool large, int32_t slot, double ring_scale) {
  // Clamping keeps a queue or hold value outside 0..TETRIMINO_COUNT-1 from indexing out of range.
  const int32_t t = std::clamp(type, 0, TETRIMINO_COUNT - 1);
  const PreviewLayout layout = preview_layout(t, large);
  const int32_t z = layout.cell;
  const int32_t image = assets.img_block[block_cell(slot_colour(slot, t))];
  // With previews turned over, row i is drawn at height - 1 - i, so the first row lands lowest.
  const bool upside_down = render.view.reverse_view[2] != 0;
  // 16-pixel cells are drawn unscaled with nearest filtering; 12- and 9-pixel cells are stretched
  // with bilinear filtering.
  canvas_set_filter(z == 16 ? FILTER_NEAREST : FILTER_BILINEAR);
  for (int32_t i = 0; i < layout.height; ++i) {
    const int32_t row = layout.top + i;
    const int32_t y = PREVIEW_Y + z * (upside_down ? layout.height - 1 - i : i);
    for (int32_t j = 0; j < SHAPE_BOX; ++j) {
      const int32_t value = shape_cell(t, 0, row, j);
      if (value == 0) continue;
      const int32_t x = base_x + z * j;
      if (z == 16) {
        draw_image(x, y, image, 1);
      } else {
        draw_image_stretched(x, y, x + z, y + z, image, 1);
      }
      // Cells of value 2 get the cascade-block image and the ring, centred on the cell.
      if (ring_scale >= 0 && value == 2) {
        draw_special_overlay(x, y, x + z, y + z, assets.img_cascade_block, assets.img_effect_ring[0],
                             x + z / 2.0, y + z / 2.0, ring_scale, render.preview_ring_frames, RING_ADD);
      }
    }
  }
}

bool shuttered(int32_t k) { return gimmick_on(GIMMICK_SHUTTER) && current_level_block().shutter[k] != 0; }

// The ring of a next preview grows to full size over its first 40 frames.
double growing_ring(double full) {
  // With a full scale of 0.4, frame 20 gives 0.2; from frame 40 on, the ring stays at 0.4.
  const int32_t frames = std::min(render.preview_ring_frames, RING_GROW_FRAMES);
  return full * frames / RING_GROW_FRAMES;
}

}  // namespace

// Top is the first of rows 0..2 holding a cell (else 3); bottom is the last of rows 3..1 (else 0).
// Cells only in rows 1 and 2 give a height of 2, so 16-pixel cells when large and 12 when small.
PreviewLayout preview_layout(int32_t type, bool large) {
  PreviewLayout l;
  l.top = 3;
  for (int32_t r = 0; r <= 2; ++r) {
    if (row_has_cell(type, r)) {
      l.top = r;
      break;
    }
  }
  l.bottom = 0;
  for (int32_t r = 3; r >= 1; --r) {
    if (row_has_cell(type, r)) {
      l.bottom = r;
      break;
    }
  }
  l.height = l.bottom - l.top + 1;
  if (large) {
    l.cell = l.height < 3 ? 16 : (l.height == 3 ? 12 : 9);
  } else {
    l.cell = l.height < 4 ? 12 : 9;
  }
  return l;
}

void draw_hold_and_next() {
  const PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  const bool paused = screen_paused();
  const int32_t special = p.special_piece_countdown;
  // Counts frames while a special piece is pending, even under pause, and restarts from 0 once the
  // countdown is 0.
  render.preview_ring_frames = special != 0 ? render.preview_ring_frames + 1 : 0;

  if (!paused) set_brightness_rgb(lb.hold_bright);
  if (p.hold_piece >= 0 && !shuttered(0) && lb.hide_hold == 0) {
    // The hold ring has a fixed size above countdown 4. Countdowns 2, 3 and 4 ring next 1, 2 and 3
    // respectively, growing in.
    draw_preview(p.hold_piece, HOLD_X, true, SLOT_HOLD, special > 4 ? 0.4 : -1.0);
  }
  if (!paused) set_brightness_rgb(lb.next_bright);
  if (!shuttered(1) && lb.hide_next[0] == 0) {
    draw_preview(p.next_queue[0], NEXT_1_X, true, SLOT_NEXT_1, special == 2 ? growing_ring(0.4) : -1.0);
  }
  if (!shuttered(2) && lb.hide_next[1] == 0) {
    draw_preview(p.next_queue[1], NEXT_2_X, false, SLOT_NEXT_2, special == 3 ? growing_ring(0.3) : -1.0);
  }
  if (!shuttered(3) && lb.hide_next[2] == 0) {
    draw_preview(p.next_queue[2], NEXT_3_X, false, SLOT_NEXT_3, special == 4 ? growing_ring(0.3) : -1.0);
  }
  if (!paused) canvas_set_brightness(255, 255, 255);
  // Returns to nearest filtering after the stretched previews switched to bilinear.
  canvas_set_filter(FILTER_NEAREST);
}
