// The well: settled blocks, the active piece and its clones, ghosts, surface line, curtains.
#include "render/well.h"

#include <algorithm>  // std::max, std::min
#include <numbers>    // std::numbers::pi

#include "assets/assets.h"
#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/draw_shapes.h"
#include "media/images.h"
#include "play/play_state.h"
#include "play/shapes.h"          // shape_cell: the level's shape set
#include "render/render_state.h"
#include "render/view.h"
#include "save/system_save.h"     // DARKNESS

namespace {

constexpr int32_t FIELD_RING_ADD = 96;
constexpr int32_t PIECE_RING_ADD = 192;
constexpr double RING_SCALE = 0.4;

void clip_to_well() { canvas_set_clip(WELL_X, WELL_Y, WELL_X + WELL_WIDTH, WELL_Y + WELL_HEIGHT); }
void clip_to_screen() { canvas_set_clip(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT); }

int32_t clamp_type(int32_t type) { return std::clamp(type, 0, TETRIMINO_COUNT - 1); }

void draw_block(const CellRect& r, int32_t image) { draw_image_stretched(r.x1, r.y1, r.x2, r.y2, image, 1); }

// Copies of a piece are laid out every s cells from its own position. Only the copies whose
// 4 × 4 box can reach the well's clip are visited, so any clone count costs the same.
struct Span {
  int64_t first, last;  // piece positions, both included; first > last when empty
};

// The positions p = anchor + k·s for k in [-before, after] that lie in [lo, hi].
Span copy_span(int32_t anchor, int32_t before, int32_t after, int32_t s, int64_t lo, int64_t hi) {
  int64_t first = static_cast<int64_t>(anchor) - static_cast<int64_t>(before) * s;
  int64_t last = static_cast<int64_t>(anchor) + static_cast<int64_t>(after) * s;
  if (first < lo) first += ((lo - first + s - 1) / s) * s;
  if (last > hi) last -= ((last - hi + s - 1) / s) * s;
  return {first, last};
}

// Grid columns (and rows) whose cells can land inside the well's clip, widened by a box.
void visible_grid_span(int64_t* col_lo, int64_t* col_hi, int64_t* row_lo, int64_t* row_hi, int32_t s) {
  const ViewFlags& v = render.view;
  const int64_t hx = v.press_horizontal + 1, vy = v.press_vertical + 1;
  const int64_t left = WELL_X + 40 * v.press_horizontal + quake_offset_x();
  const int64_t top = WELL_Y + 80 * v.press_vertical + quake_offset_y();
  const int64_t box = 4 * static_cast<int64_t>(s) + 2;
  *col_lo = PLAY_LEFT + (WELL_X - left) * hx / CELL_PIXELS - box;
  *col_hi = PLAY_LEFT + (WELL_X + WELL_WIDTH - left) * hx / CELL_PIXELS + 2;
  const int64_t down_lo = (WELL_Y - top) * vy / CELL_PIXELS - 2;
  const int64_t down_hi = (WELL_Y + WELL_HEIGHT - top) * vy / CELL_PIXELS + 2;
  if (v.reverse_view[1] == 0) {
    *row_lo = VISIBLE_TOP + down_lo - box;
    *row_hi = VISIBLE_TOP + down_hi;
  } else {
    *row_lo = FLOOR_TOP - down_hi - box;
    *row_hi = FLOOR_TOP - down_lo;
  }
}

// Draws the active piece's copies: cells of the shape at rows shifted by d, each row drawn
// only from the top visible row down. Ghosts use the ghost cells and no overlay.
void draw_piece_copies(bool ghost, int32_t d) {
  const PlayState& p = play_state;
  const ViewFlags& v = render.view;
  const int32_t s = v.cell_scale;
  const int32_t type = clamp_type(p.piece_type);
  const CloneAlpha alpha = clone_alpha();
  const int32_t copy_alpha = (p.t_time % 2 == 0) ? alpha.even : alpha.odd;
  const int32_t colour = slot_colour(ghost ? SLOT_GHOST : SLOT_ACTIVE, type);
  const int32_t image = assets.img_block[block_cell(colour) + (ghost ? 8 : 0)];
  const bool special = !ghost && p.special_piece_countdown == 1;

  int64_t col_lo, col_hi, row_lo, row_hi;
  visible_grid_span(&col_lo, &col_hi, &row_lo, &row_hi, s);
  const Span xs = copy_span(p.piece_x, v.clone_extent[0], v.clone_extent[1], s, col_lo, col_hi);
  const Span ys = copy_span(p.piece_y, v.clone_extent[2], v.clone_extent[3], s, row_lo - d, row_hi - d);
  for (int64_t x = xs.first; x <= xs.last; x += s) {
    for (int64_t y = ys.first; y <= ys.last; y += s) {
      const bool real = x == p.piece_x && y == p.piece_y;
      canvas_set_blend(real ? BLEND_NONE : BLEND_ALPHA, real ? 255 : copy_alpha);
      for (int32_t r = 0; r < SHAPE_BOX; ++r) {
        const int32_t row = static_cast<int32_t>(y) + s * r + d;
        if (row < VISIBLE_TOP) continue;
        for (int32_t c = 0; c < SHAPE_BOX; ++c) {
          const int32_t value = shape_cell(type, p.piece_rotation, r, c);
          if (value == 0) continue;
          const CellRect rect = well_cell_rect(row, static_cast<int32_t>(x) + s * c, s);
          draw_block(rect, image);
          if (special && value == 2) {
            draw_special_overlay(rect.x1, rect.y1, rect.x2, rect.y2, assets.img_cascade_block,
                                 assets.img_effect_ring[0], rect.x1 + 8 * s, rect.y1 + 8 * s, RING_SCALE,
                                 render.piece_ring_frames, PIECE_RING_ADD);
          }
        }
      }
    }
  }
  canvas_set_blend(BLEND_NONE, 255);
}

// Whether the cell (grid row, column) holds a block whose hidden flag is clear. Blocks in
// the hidden rows above the well and walls never count.
bool shows_block(int32_t row, int32_t column) {
  if (!visible(row, column)) return false;
  return play_state.field_cells[row][column] > 0 &&
         play_state.cell_hidden[row - VISIBLE_TOP][column - PLAY_LEFT] == 0;
}

// The first and last play columns the alternate-hide view leaves showing.
void shown_columns(int32_t* first, int32_t* last) {
  const ViewFlags& v = render.view;
  *first = static_cast<int32_t>(std::max<int64_t>(PLAY_LEFT, int64_t{PLAY_LEFT} + v.hidden_columns_left));
  *last = static_cast<int32_t>(std::min<int64_t>(PLAY_RIGHT, int64_t{PLAY_RIGHT} - v.hidden_columns_right));
}

// A curtain darkens by multiply-alpha: D·((1 − a) + S·a). That factor is the same every
// frame, so it is made once as an image (255 − a grey, the curtain added at strength a, the
// kit's multiply-alpha arithmetic exactly) and each frame multiplies by it in one pass.
int32_t curtain_factor(int32_t which, int32_t source, int32_t strength) {
  CurtainFactor& f = render.curtain_factors[which];
  if (f.source == source && f.param == strength && image_slot(f.image) != nullptr) return f.image;
  image_release(f.image);
  f = {source, strength, IMAGE_INVALID};
  int32_t w = 0, h = 0;
  if (image_size(source, &w, &h) < 0) return IMAGE_INVALID;
  f.image = image_create(w, h, 0);
  const DrawState before = CANVAS.state;
  canvas_set_target(f.image);
  canvas_set_clip(0, 0, w, h);
  canvas_set_blend(BLEND_NONE, 255);
  draw_box(0, 0, w, h, make_colour(255 - strength, 255 - strength, 255 - strength), 1);
  canvas_set_blend(BLEND_ADD, strength);
  draw_image(0, 0, source, 0);
  canvas_set_target(IMAGE_BACK_BUFFER);
  CANVAS.state = before;
  return f.image;
}

}  // namespace

void draw_special_overlay(double x1, double y1, double x2, double y2, int32_t overlay, int32_t ring, double cx,
                          double cy, double scale, int32_t frames, int32_t add) {
  draw_image_stretched(x1, y1, x2, y2, overlay, 1);
  const DrawState before = CANVAS.state;
  canvas_set_filter(FILTER_BILINEAR);
  canvas_set_blend(BLEND_ADD, add);
  draw_image_rotated(cx, cy, scale, frames * std::numbers::pi / 40.0, ring, 1, 0);
  canvas_set_blend(before.blend_mode, before.blend_param);
  canvas_set_filter(before.filter);
}

CloneAlpha clone_alpha() {
  const int32_t k = current_level_block().clone[4];
  if (k >= 0) return {255, std::min(k, 255)};
  const int32_t magnitude = k < -255 ? 255 : -k;
  return {255 - magnitude, 0};
}

void draw_field_blocks() {
  const PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  clip_to_well();
  int32_t first, last;
  shown_columns(&first, &last);
  bool special_met = false;
  for (int32_t row = VISIBLE_TOP; row <= VISIBLE_BOTTOM; ++row) {
    for (int32_t column = first; column <= last; ++column) {
      const int32_t code = p.field_cells[row][column];
      if (code < CELL_BLOCK_FIRST || code > CELL_CODE_MAX) continue;
      const int32_t colour = (code - 1) % 8;
      const CellRect rect = well_cell_rect(row, column, 1);
      if (lb.hide_field[colour] == 0 && p.cell_hidden[row - VISIBLE_TOP][column - PLAY_LEFT] == 0) {
        draw_block(rect, assets.img_block[block_cell(slot_colour(SLOT_FIELD, colour))]);
      }
      if (code >= CELL_CASCADE_FIRST) {
        const bool cascade = code < CELL_LEVELUP_FIRST;
        draw_special_overlay(rect.x1, rect.y1, rect.x2, rect.y2,
                             cascade ? assets.img_cascade_block : assets.img_levelup_block,
                             assets.img_effect_ring[cascade ? 0 : 1], rect.x1 + 8, rect.y1 + 8, RING_SCALE,
                             render.field_ring_frames, FIELD_RING_ADD);
        special_met = true;
      }
    }
  }
  // Rows the lift pushed up are walls inside the well: drawn across the whole row.
  const ViewFlags& v = render.view;
  const int32_t x1 = WELL_X + 40 * v.press_horizontal + quake_offset_x();
  const int32_t x2 = x1 + WELL_WIDTH / (v.press_horizontal + 1);
  const int32_t lift = assets.img_lift[v.reverse_view[1] != 0 ? 1 : 0];
  for (int32_t row = VISIBLE_TOP; row <= VISIBLE_BOTTOM; ++row) {
    if (p.field_cells[row][PLAY_LEFT] >= 0) continue;
    const CellRect rect = well_cell_rect(row, PLAY_LEFT, 1);
    draw_image_stretched(x1, rect.y1, x2, rect.y2, lift, 1);
  }
  render.field_ring_frames = special_met ? render.field_ring_frames + 1 : 0;
  clip_to_screen();
}

void draw_active_piece() {
  const PlayState& p = play_state;
  render.piece_ring_frames = p.special_piece_countdown != 0 ? render.piece_ring_frames + 1 : 0;
  clip_to_well();
  if (current_level_block().hide_tetrimino[clamp_type(p.piece_type)] == 0) draw_piece_copies(false, 0);
  canvas_set_blend(BLEND_NONE, 255);
  clip_to_screen();
}

void draw_ghost(int32_t d) {
  const bool paused = screen_paused();
  clip_to_well();
  if (!paused) set_brightness_rgb(current_level_block().ghost_bright);
  draw_piece_copies(true, d);
  if (!paused) canvas_set_brightness(255, 255, 255);
  clip_to_screen();
}

void draw_surface_line() {
  const PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  const ViewFlags& v = render.view;
  const uint32_t colour = make_colour(lb.surface_color[0], lb.surface_color[1], lb.surface_color[2]);
  const int32_t* thick = lb.surface_thickness;
  const bool upside_down = v.reverse_view[1] != 0;
  clip_to_well();
  int32_t first, last;
  shown_columns(&first, &last);
  for (int32_t row = VISIBLE_TOP; row <= VISIBLE_BOTTOM; ++row) {
    for (int32_t column = first; column <= last; ++column) {
      if (p.field_cells[row][column] != CELL_EMPTY) continue;
      const CellRect rect = well_cell_rect(row, column, 1);
      const int32_t x1 = rect.x1, y1 = rect.y1;
      const int32_t xr = x1 - 1 + CELL_PIXELS / (v.press_horizontal + 1);
      const int32_t yb = y1 - 1 + CELL_PIXELS / (v.press_vertical + 1);
      if (shows_block(row - 1, column)) {
        const int32_t y = upside_down ? yb : y1;
        draw_line(x1, y, xr + 1, y, colour, thick[0]);
      }
      if (shows_block(row + 1, column)) {
        const int32_t y = upside_down ? y1 : yb;
        draw_line(x1, y, xr + 1, y, colour, thick[1]);
      }
      if (shows_block(row, column - 1)) draw_line(x1, y1, x1, yb + 1, colour, thick[2]);
      if (shows_block(row, column + 1)) draw_line(xr, y1, xr, yb + 1, colour, thick[3]);
    }
  }
  clip_to_screen();
}

void draw_curtains() {
  const LevelBlock& lb = current_level_block();
  // The saved setting is read unchecked: a value beyond 0..100 darkens as the nearer end.
  const int32_t strength = std::clamp(setting_value(SETTING_DARKNESS), 0, 100) * 255 / 100;
  canvas_set_brightness(255, 255, 255);
  canvas_set_blend(BLEND_MULTIPLY, 255);
  if (lb.hide_curtain[0] == 0) draw_image(WELL_X, WELL_Y, curtain_factor(0, assets.img_field_curtain, strength), 0);
  if (lb.hide_curtain[1] == 0) draw_image(196, 16, curtain_factor(1, assets.img_next_curtain, strength), 0);
  canvas_set_blend(BLEND_NONE, 255);
}
