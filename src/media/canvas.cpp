// The canvas: the back buffer, the drawing state with its resting values, and clearing the
// target. The draws themselves live in draw_images, draw_shapes and fonts.
#include "media/canvas.h"

#include <algorithm>  // fill_n

#include "media/images.h"  // image_surface for off-screen targets

namespace {
// Values follow DrawState's field order: blend none with parameter 255, brightness 255 on each
// channel, nearest filtering, a full-screen clip and the back buffer as target.
constexpr DrawState RESTING_STATE = {BLEND_NONE, 255, 255, 255, 255, FILTER_NEAREST,
                                     0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, IMAGE_BACK_BUFFER};

// Clamps to 0..255: 300 gives 255 and -4 gives 0.
int32_t clamp_byte(int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
}  // namespace

// The canvas starts at rest with a back buffer of all-zero pixels.
CanvasRecord CANVAS = {RESTING_STATE, {}};

uint32_t* canvas_back_buffer() { return CANVAS.back_buffer; }

int32_t canvas_clear() {
  Surface target = canvas_target_surface();
  if (!target.pixels) return -1;
  // Targets with alpha clear to transparent black (0); others keep their alpha byte at 0xFF, as
  // Surface requires.
  const uint32_t fill = target.has_alpha ? 0u : 0xFF000000u;
  // Filled row by row through stride, so pixels between width and stride are left untouched.
  for (int32_t y = 0; y < target.height; ++y) {
    std::fill_n(target.pixels + static_cast<int64_t>(y) * target.stride, target.width, fill);
  }
  return 0;
}

DrawState canvas_resting_state() { return RESTING_STATE; }

int32_t canvas_at_rest() {
  const DrawState& s = CANVAS.state;
  const DrawState& r = RESTING_STATE;
  // Compares every field of DrawState one by one; 1 only when all match.
  return s.blend_mode == r.blend_mode && s.blend_param == r.blend_param &&
                 s.bright_r == r.bright_r && s.bright_g == r.bright_g && s.bright_b == r.bright_b &&
                 s.filter == r.filter && s.clip_x1 == r.clip_x1 && s.clip_y1 == r.clip_y1 &&
                 s.clip_x2 == r.clip_x2 && s.clip_y2 == r.clip_y2 && s.target == r.target
             ? 1
             : 0;
}

void canvas_rest() { CANVAS.state = RESTING_STATE; }

void canvas_set_blend(int32_t mode, int32_t param) {
  // The mode is stored as given; numbers outside the table are handled when the setup is built.
  CANVAS.state.blend_mode = mode;
  CANVAS.state.blend_param = clamp_byte(param);
}

void canvas_set_brightness(int32_t r, int32_t g, int32_t b) {
  CANVAS.state.bright_r = clamp_byte(r);
  CANVAS.state.bright_g = clamp_byte(g);
  CANVAS.state.bright_b = clamp_byte(b);
}

void canvas_set_filter(int32_t filter) {
  CANVAS.state.filter = filter == FILTER_BILINEAR ? FILTER_BILINEAR : FILTER_NEAREST;
}

// Stored unclipped, even with x2 < x1; canvas_effective_clip cuts it to the target at each draw.
void canvas_set_clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  CANVAS.state.clip_x1 = x1;
  CANVAS.state.clip_y1 = y1;
  CANVAS.state.clip_x2 = x2;
  CANVAS.state.clip_y2 = y2;
}

int32_t canvas_set_target(int32_t target) {
  // The handle is stored even when invalid, so later draws find no pixels and draw nothing.
  CANVAS.state.target = target;
  return image_surface(target).pixels ? 1 : -1;
}

Surface canvas_target_surface() { return image_surface(CANVAS.state.target); }

// Clamps the low edges to 0 and the high edges to the target's size: clip (-10, 0)-(700, 480) on a
// 640 x 480 target gives (0, 0)-(640, 480). The result can still be empty, so callers test x1 < x2
// and y1 < y2.
void canvas_effective_clip(const Surface& target, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2) {
  const DrawState& s = CANVAS.state;
  *x1 = s.clip_x1 < 0 ? 0 : s.clip_x1;
  *y1 = s.clip_y1 < 0 ? 0 : s.clip_y1;
  *x2 = s.clip_x2 > target.width ? target.width : s.clip_x2;
  *y2 = s.clip_y2 > target.height ? target.height : s.clip_y2;
}

// The alpha byte stays 0: make_colour(300, 128, -1) gives 0x00FF8000.
uint32_t make_colour(int32_t r, int32_t g, int32_t b) {
  return (static_cast<uint32_t>(clamp_byte(r)) << 16) | (static_cast<uint32_t>(clamp_byte(g)) << 8) |
         static_cast<uint32_t>(clamp_byte(b));
}
