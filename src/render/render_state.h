// The drawing side's own state: the per-frame view flags, the frame counter and the ring
// counters, the menu cursor glow, the panel's pop-ups and gauge, the drop particles and the
// course's text resources. Drawing writes only this and the display countdowns it consumes.
#pragma once

#include <cstdint>  // int32_t, uint64_t

// ---------------------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------------------

// The well on screen: 10 columns × 20 rows of 16-pixel cells.
constexpr int32_t WELL_X = 240;
constexpr int32_t WELL_Y = 96;
constexpr int32_t WELL_WIDTH = 160;
constexpr int32_t WELL_HEIGHT = 320;
constexpr int32_t CELL_PIXELS = 16;

// Drawing slots of the colour overrides: the active piece, hold, next 1..3, ghost, field.
enum ColourSlot : int32_t {
  SLOT_ACTIVE = 0,
  SLOT_HOLD = 1,
  SLOT_NEXT_1 = 2,
  SLOT_NEXT_2 = 3,
  SLOT_NEXT_3 = 4,
  SLOT_GHOST = 5,
  SLOT_FIELD = 6,
  COLOUR_SLOTS = 7
};

constexpr int32_t POINT_POPUP_COUNT = 20;
constexpr int32_t DROP_PARTICLE_COUNT = 100;
constexpr int32_t DROP_KINDS = 8;
constexpr int32_t DROP_VARIANTS = 3;
constexpr int32_t DROP_IMAGE_COUNT = 18;  // kinds 1, 2: one variant; 3, 4: two; 5..8: three
constexpr int32_t COURSE_LINE_IMAGES = 4;  // genre, subtitle, artist, subartist

// ---------------------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------------------

// Derived afresh at the start of every frame from the gimmicks in force and the level.
struct ViewFlags {
  int32_t press_vertical;    // the 20 rows squeezed into 160 pixels
  int32_t press_horizontal;  // the 10 columns squeezed into 80 pixels
  int32_t reverse_view[3];   // [1] the well upside down, [2] the previews upside down
  int32_t monochrome_view[COLOUR_SLOTS];
  int32_t random_colour_view[COLOUR_SLOTS];
  int32_t clone_extent[4];   // copies to the left, right, up and down
  int32_t hidden_columns_left;
  int32_t hidden_columns_right;
  int32_t cell_scale;        // 2 in big mode
};

// A floating "+N" over the well after a scoring lock.
struct PointPopup {
  int32_t frames;  // 0 = free
  int32_t column;  // the locked piece's box, relative to the visible well
  int32_t row;
  int32_t value;
};

// One falling sprite of the drop effect.
struct DropParticle {
  int32_t active;
  int32_t kind;     // 1..8
  int32_t variant;  // 0..2
  double x, y, phase, direction, rotation, spin, speed, scale;
};

// A curtain image turned into the factor its darkening multiplies by, for one DARKNESS.
struct CurtainFactor {
  int32_t source;  // the curtain image it was made from
  int32_t param;   // the multiply-alpha strength it stands for
  int32_t image;   // (1 − a) + S·a as an opaque image
};

// The course's fonts and title card, rebuilt at each course start.
struct CourseText {
  int32_t course_font_countdown;
  int32_t course_font_ready;
  int32_t course_font_banner;
  int32_t img_course_lines[COURSE_LINE_IMAGES];
  int32_t img_course_title;
};

struct RenderState {
  ViewFlags view;
  int32_t frame_counter;  // +1 at the end of every composed frame, whatever the screen

  // Rings turning on special blocks: in the field, on the active piece, in the previews.
  int32_t field_ring_frames;
  int32_t piece_ring_frames;
  int32_t preview_ring_frames;

  int32_t cursor_glow_x, cursor_glow_y;  // where the menu glow is now

  PointPopup point_popups[POINT_POPUP_COUNT];
  int32_t popups_taken;  // pop-up requests of play already turned into pop-ups

  int32_t cascade_gauge_width;  // pixels of the cascade gauge shown now, 0..176
  int32_t cascade_sheen_phase;  // 0..39

  DropParticle drops[DROP_PARTICLE_COUNT];
  int32_t drop_accumulator;
  uint64_t drop_random;  // the drop effect's own generator, apart from the game's
  int32_t drop_images[DROP_IMAGE_COUNT];

  CourseText course_text;
  int32_t blackout_mask;  // the blackout's light mask, kept from frame to frame
  CurtainFactor curtain_factors[2];  // field and next curtain
};

// ---------------------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------------------

extern RenderState render;

// ---------------------------------------------------------------------------------------
// Functions
// ---------------------------------------------------------------------------------------

// Everything back to its start: counters 0, the glow at (224, 96), no pop-ups, no particles,
// no course fonts or title card. Releases nothing (for start and for tests).
void reset_render_state();
