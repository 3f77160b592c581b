// Effects anchored to the well's cells: explosions, lock flashes, cascade arrows, the
// confetti squares and the blackout spotlight.
#include <algorithm>  // std::min, std::clamp
#include <climits>    // INT32_MIN

#include "app/app_state.h"       // scene code: the active-piece phase
#include "assets/assets.h"
#include "media/canvas.h"
#include "media/draw_images.h"
#include "media/draw_shapes.h"
#include "media/images.h"
#include "play/play_frame.h"     // SCENE_ACTIVE_PIECE
#include "play/play_state.h"
#include "render/effects.h"
#include "render/render_state.h"
#include "render/view.h"

namespace {

constexpr int32_t EXPLOSION_FRAMES = 10;
constexpr int32_t SNOW_SQUARES_MAX = 4096;  // more would only repeat the walk
constexpr int32_t SNOW_RINGS_MAX = 64;

void clip_to_well() { canvas_set_clip(WELL_X, WELL_Y, WELL_X + WELL_WIDTH, WELL_Y + WELL_HEIGHT); }
void clip_to_screen() { canvas_set_clip(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT); }

// Counts down without ever wrapping around.
void count_down(int32_t* value) {
  // It stops at INT32_MIN, so a delay or timer that keeps being counted after zero stays negative.
  if (*value > INT32_MIN) *value -= 1;
}

// Left and top edge of the well's cell grid as pressed and shaken.
int32_t grid_left() { return WELL_X + 40 * render.view.press_horizontal + quake_offset_x(); }
// A vertical press moves the grid down 80 pixels and a horizontal press moves it right 40.
int32_t grid_top() { return WELL_Y + 80 * render.view.press_vertical + quake_offset_y(); }

// cleared_rows holds field rows, so the visible row is shifted by VISIBLE_TOP before comparing.
bool cleared_row(int32_t visible_row) {
  for (int32_t row : play_state.cleared_rows) {
    if (row == visible_row + VISIBLE_TOP) return true;
  }
  return false;
}

bool occupied(int32_t visible_row, int32_t column) {
  return play_state.field_cells[VISIBLE_TOP + visible_row][PLAY_LEFT + column] != CELL_EMPTY;
}

// The arrow over the gap from row g down to row last in column c.
void draw_arrow(int32_t c, int32_t g, int32_t last) {
  // The cell size is divided by these, so a pressed axis draws cells at half size.
  const int32_t h = render.view.press_horizontal + 1, v = render.view.press_vertical + 1;
  const int32_t x1 = grid_left() + CELL_PIXELS * c / h;
  const int32_t x2 = x1 + CELL_PIXELS / h;
  int32_t y1, y2;
  // When the view is upside down, rows count from the bottom. y1 then lies below y2 for the same
  // gap.
  if (render.view.reverse_view[1] == 0) {
    y1 = grid_top() + CELL_PIXELS * g / v;
    y2 = grid_top() + CELL_PIXELS * last / v + CELL_PIXELS / v;
  } else {
    y1 = grid_top() + CELL_PIXELS * (VISIBLE_ROWS - g) / v;
    y2 = grid_top() + CELL_PIXELS * (VISIBLE_ROWS - last - 1) / v;
  }
  draw_image_stretched(x1, y1, x2, y2, assets.img_cascade_arrow, 1);
}

// One step of the confetti walk with the grid's wrap: the row wraps at s12 rows carrying
// s15 columns, the column wraps at s13 columns carrying s14 rows.
void wrap_row(const int32_t* s, int64_t* r, int64_t* c) {
  // Example: with s[12] = 20, r = 23 becomes 3 and c gains s[15]. With r = −25 the remainder is
  // −5, still negative, so c loses s[15] instead.
  if (s[12] != 0 && (*r >= s[12] || *r < 0)) {
    *r = (s[12] + *r) % s[12];
    *c += *r < 0 ? -s[15] : s[15];
  }
}
void wrap_column(const int32_t* s, int64_t* r, int64_t* c) {
  if (s[13] != 0 && (*c >= s[13] || *c < 0)) {
    *c = (s[13] + *c) % s[13];
    *r += *c < 0 ? -s[14] : s[14];
  }
}

// This bounds the 64-bit pixel sums so the int32 casts stay in range.
int32_t clamp_coordinate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -(1 << 20), 1 << 20)); }

struct Point {
  int32_t x, y;
};

// A light's centre in well pixels for a piece at grid (x, y) of a type.
Point light_centre(int32_t x, int32_t y, int32_t type) {
  const LevelBlock& lb = current_level_block();
  const ViewFlags& v = render.view;
  const int64_t s = v.cell_scale, f = v.reverse_view[1], h = v.press_horizontal + 1, vv = v.press_vertical + 1;
  // The shape set and piece type are clamped, so indexing shape_blackout stays inside the table
  // whatever the level and piece hold.
  const int32_t set = std::clamp(lb.use_shape, 0, SHAPE_SET_COUNT - 1);
  const int32_t t = std::clamp(type, 0, TETRIMINO_COUNT - 1);
  const int64_t ox = course.course_header.shape_blackout[set][0][t];
  const int64_t oy = course.course_header.shape_blackout[set][1][t];
  // flip is +1 normally and −1 when the view is upside down, which negates the vertical terms.
  const int64_t flip = 1 - 2 * f;
  const int64_t px = 16 * (int64_t{x} - PLAY_LEFT) / h + s * ox / h + lb.blackout[0] + 40 * v.press_horizontal +
                     quake_offset_x();
  // Upside down, the row is also shifted by s − 20 before it is negated, and the offsets oy and
  // blackout[1] are negated too. The result is in well-local pixels, not screen pixels.
  const int64_t py = 16 * (int64_t{y} - VISIBLE_TOP + (s - 20) * f) * flip / vv + (s * oy / vv) * flip +
                     80 * v.press_vertical + int64_t{lb.blackout[1]} * flip + quake_offset_y();
  return {clamp_coordinate(px), clamp_coordinate(py)};
}

void draw_light(Point centre, int32_t grey) {
  const LevelBlock& lb = current_level_block();
  // The oval is filled with grey, and that grey is the light's brightness: the mask is later
  // multiplied onto the well.
  draw_oval(centre.x, centre.y, lb.blackout[2], lb.blackout[3], make_colour(grey, grey, grey), 1, 1);
}

// The blackout's mask is kept from frame to frame and cleared to black before each use.
int32_t blackout_mask() {
  // The mask is made lazily and kept afterwards. It is made again only when its slot no longer
  // holds an image.
  if (image_slot(render.blackout_mask) == nullptr) render.blackout_mask = image_create(WELL_WIDTH, WELL_HEIGHT, 0);
  return render.blackout_mask;
}

}  // namespace

void draw_explosions() {
  PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  // While paused, the canvas brightness is neither changed nor restored.
  const bool paused = screen_paused();
  const int32_t h = render.view.press_horizontal + 1, v = render.view.press_vertical + 1;
  const bool upside_down = render.view.reverse_view[1] != 0;
  if (!paused) set_brightness_rgb(lb.explosion_bright);
  for (int32_t r = 0; r < VISIBLE_ROWS; ++r) {
    for (int32_t c = 0; c < PLAY_COLS; ++c) {
      ExplosionCell& e = p.explosion_cells[r][c];
      const int32_t d = e.delay;
      if (d > 0 && lb.hide_explosion == 0) {
        // The double modulo maps any colour value, negative ones included, to 0..7.
        const int32_t cell = block_cell(slot_colour(SLOT_FIELD, ((e.colour % 8) + 8) % 8));
        // A delay above 10 still shows the cleared block. Delays 10..1 pick explosion frames 0..9
        // via (10 − d) × 8 + cell.
        if (d > EXPLOSION_FRAMES) {
          const CellRect rect = well_cell_rect(r + VISIBLE_TOP, c + PLAY_LEFT, 1);
          draw_image_stretched(rect.x1, rect.y1, rect.x2, rect.y2, assets.img_block[cell], 1);
        } else {
          const int32_t rho = upside_down ? VISIBLE_ROWS - 1 - r : r;
          // Each explosion frame is 48 pixels (three cells) placed one cell up and left, so it is
          // centred on its cell. A pressed axis halves both figures.
          const int32_t x1 = grid_left() + (c - 1) * (CELL_PIXELS / h);
          const int32_t y1 = grid_top() + (rho - 1) * (CELL_PIXELS / v);
          const int32_t image = assets.img_explode[(EXPLOSION_FRAMES - d) * 8 + cell];
          draw_image_stretched(x1, y1, x1 + 48 / h, y1 + 48 / v, image, 1);
        }
      }
      // Delays run down on every call, including hidden, idle and negative cells.
      count_down(&e.delay);
    }
  }
  if (!paused) canvas_set_brightness(255, 255, 255);
}

void draw_lock_flashes() {
  PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  const uint32_t colour = make_colour(lb.flash_color[0], lb.flash_color[1], lb.flash_color[2]);
  const int32_t h = render.view.press_horizontal + 1, v = render.view.press_vertical + 1;
  clip_to_well();
  for (int32_t i = 0; i < LOCK_FLASH_MAX; ++i) {
    LockFlash& flash = p.lock_flash[i];
    if (flash.frames <= 0) continue;
    // A flash beyond flash_max, or on a level with no flash time, is dropped instead of drawn.
    if (lb.flash_time <= 0 || i >= lb.flash_max) {
      flash.frames = 0;
      continue;
    }
    // Capping at flash_time keeps the alpha at or below flash_intensity. For example, intensity
    // 200, time 10 and 5 frames left give alpha 100.
    flash.frames = std::min(flash.frames, lb.flash_time);
    const int64_t alpha = int64_t{lb.flash_intensity} * flash.frames / lb.flash_time;
    canvas_set_blend(BLEND_ALPHA, static_cast<int32_t>(std::clamp<int64_t>(alpha, 0, 255)));
    const CellRect rect = well_cell_rect(flash.row + VISIBLE_TOP, flash.column + PLAY_LEFT, 1);
    draw_box(rect.x1, rect.y1, rect.x1 + CELL_PIXELS / h, rect.y1 + CELL_PIXELS / v, colour, lb.flash_fill != 0);
    flash.frames -= 1;
  }
  canvas_set_blend(BLEND_NONE, 255);
  clip_to_screen();
}

void draw_cascade_arrows() {
  const PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  // Under zero gravity, no arrows are drawn when no block was cleared by the cascade, the clear
  // was short of zero_gravity[0] lines, and either zero_gravity[1] is 0 or no chain is running.
  if (gimmick_on(GIMMICK_ZEROGRAVITY) && p.cascade_block_cleared == 0 && p.last_clear_lines < lb.zero_gravity[0] &&
      (lb.zero_gravity[1] == 0 || p.cascade_chain == 0)) {
    return;
  }
  // The clear count is capped at 4 to index cascade[0..3].
  const int32_t n = std::min(p.last_clear_lines, 4);
  if (n <= 0) return;
  // depth is the visible row where the scan of each column stops. It is the lowest cleared row
  // plus the per-size cascade offset.
  const int64_t depth = int64_t{p.lowest_cleared_row} - VISIBLE_TOP + lb.cascade[n - 1];
  if (depth < 0) return;
  canvas_set_filter(FILTER_BILINEAR);
  for (int32_t c = 0; c < PLAY_COLS; ++c) {
    bool in_blocks = false, in_gap = false;
    int32_t gap_top = 0;
    // Each column is scanned top down. A run of blocks followed by empty cells opens a gap, and
    // the next block closes it with an arrow. For example, a block at row 3, empty rows 4–6 and a
    // block at row 7 give an arrow over 4..6, unless rows 4 and 6 were both cleared.
    for (int32_t j = 0; j <= VISIBLE_ROWS; ++j) {
      if (occupied(j, c)) {
        if (in_gap && !(cleared_row(j - 1) && cleared_row(gap_top))) draw_arrow(c, gap_top, j - 1);
        in_blocks = true;
        in_gap = false;
      } else if (in_blocks) {
        in_blocks = false;
        in_gap = true;
        gap_top = j;
      }
      // The scan stops after the row at depth has been checked.
      if (j >= depth) break;
    }
  }
  canvas_set_filter(FILTER_NEAREST);
}

void draw_snow() {
  const LevelBlock& lb = current_level_block();
  const int32_t* s = lb.snow;
  const int64_t t = play_state.t_time;
  const uint32_t colour = make_colour(lb.snow_color[0], lb.snow_color[1], lb.snow_color[2]);
  clip_to_well();
  // The row starts from time / s[4] plus s[6]. Adding s[8] before the modulo keeps small negative
  // offsets positive: t/s[4] = 0, s[6] = −2 and s[8] = 20 give 18.
  int64_t r = (s[4] != 0 ? t / s[4] : 0) + s[6] + s[8];
  if (s[8] != 0) r %= s[8];
  int64_t c = 0;
  wrap_row(s, &r, &c);
  // When s[5] is set, the column starts from time alone. Otherwise it starts from what wrap_row
  // carried.
  if (s[5] != 0) c = t / s[5];
  c += int64_t{s[7]} + s[9];
  if (s[9] != 0) c %= s[9];
  wrap_column(s, &r, &c);
  // Both counts are capped, so course values cannot make one frame draw unboundedly many boxes.
  const int32_t squares = std::min(s[3], SNOW_SQUARES_MAX);
  const int32_t rings = std::min(s[1], SNOW_RINGS_MAX);
  const int64_t size = s[0], left = WELL_X + quake_offset_x(), top = WELL_Y + quake_offset_y();
  for (int32_t i = 0; i < squares; ++i) {
    // The first s[2] steps of the walk are taken without drawing.
    if (i >= s[2]) {
      const int32_t x1 = clamp_coordinate(left + c * size), y1 = clamp_coordinate(top + r * size);
      const int32_t x2 = clamp_coordinate(left + (c + 1) * size), y2 = clamp_coordinate(top + (r + 1) * size);
      canvas_set_blend(BLEND_ALPHA, 255);
      draw_box(x1, y1, x2, y2, colour, 1);
      for (int32_t j = 1; j <= rings; ++j) {
        // The rings fade outward in equal steps. With 3 rings the step is 255/4 = 63, giving
        // alphas 192, 129 and 66.
        canvas_set_blend(BLEND_ALPHA, 255 - j * (255 / (rings + 1)));
        draw_box(x1 - j, y1 - j, x2 + j, y2 + j, colour, 0);
      }
    }
    // Each step moves s[10] rows and then s[11] columns, wrapping after each move.
    r += s[10];
    wrap_row(s, &r, &c);
    c += s[11];
    wrap_column(s, &r, &c);
  }
  canvas_set_blend(BLEND_NONE, 255);
  clip_to_screen();
}

void draw_blackout() {
  const PlayState& p = play_state;
  const LevelBlock& lb = current_level_block();
  const bool controlling = app_state.scene_code == SCENE_ACTIVE_PIECE;
  const Point active = light_centre(p.piece_x, p.piece_y, p.piece_type);
  const Point last = light_centre(p.last_lock_x, p.last_lock_y, p.last_lock_type);
  const int32_t mask = blackout_mask();
  canvas_set_target(mask);
  // Clearing to black darkens everything outside the ovals once the mask is multiplied in.
  canvas_clear();
  canvas_set_clip(0, 0, WELL_WIDTH, WELL_HEIGHT);
  canvas_set_blend(BLEND_NONE, 255);
  if (controlling) {
    draw_light(active, lb.blackout[4]);
  } else if (lb.blackout[4] <= lb.blackout[5]) {
    draw_light(active, lb.blackout[4]);
    draw_light(last, lb.blackout[5]);
  } else {
    draw_light(last, lb.blackout[5]);
    draw_light(active, lb.blackout[4]);
  }
  canvas_set_target(IMAGE_BACK_BUFFER);
  clip_to_well();
  // Multiplying leaves the well untouched where the mask is white, dims it where it is grey, and
  // blacks it out where it is black.
  canvas_set_blend(BLEND_MULTIPLY, 255);
  draw_image(WELL_X, WELL_Y, mask, 0);
  canvas_set_blend(BLEND_NONE, 255);
  const uint32_t white = make_colour(255, 255, 255);
  if (lb.blackout[6] != 0) {
    // The light centres are well-local, so WELL_X and WELL_Y are added for the outlines drawn on
    // the back buffer.
    draw_oval(active.x + WELL_X, active.y + WELL_Y, lb.blackout[2], lb.blackout[3], white, 0, 1);
  }
  // The last-locked outline is drawn only when its light was drawn, that is, outside active-piece
  // control.
  if (lb.blackout[7] != 0 && !controlling) {
    draw_oval(last.x + WELL_X, last.y + WELL_Y, lb.blackout[2], lb.blackout[3], white, 0, 1);
  }
  clip_to_screen();
}
