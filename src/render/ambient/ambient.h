// The ten ambient backdrop effects: small particle systems that move the five images of the
// current mask set about the screen, painting the mask the backdrop blends its planes through.
#pragma once

#include <cstdint>  // int32_t

// Effect numbers: -1 is the title's own effect, 0..8 the levels' mask sets.
constexpr int32_t AMBIENT_DEFAULT_EFFECT = -1;
constexpr int32_t AMBIENT_EFFECTS = 9;

// Pool sizes, fixed for the whole run.
constexpr int32_t ROSETTE_COUNT = 10;   // effect 0
constexpr int32_t WANDERER_COUNT = 20;  // effect 1
constexpr int32_t DROP_COUNT = 50;      // effect 2
constexpr int32_t RISER_COUNT = 12;     // effect 3
constexpr int32_t SWIMMER_COUNT = 6;    // effect 3
constexpr int32_t FLAPPER_COUNT = 8;    // effect 4
constexpr int32_t TUMBLER_COUNT = 12;   // effect 5
constexpr int32_t STEM_COUNT = 40;      // effect 6
constexpr int32_t DRIFTER_COUNT = 10;   // effect 7
constexpr int32_t SEGMENT_COUNT = 40;   // effect 8
constexpr int32_t BLOSSOM_COUNT = 15;   // effect 8

// Frames of effect 2 run at start-up so that drops are already falling when it first shows.
constexpr int32_t DROP_WARM_UP_FRAMES = 300;

// Positions are screen pixels (y downwards), angles radians turning clockwise on screen.
struct Rosette {  // effect 0: a falling rosette of five petals
  double x, y, vy, scale;
  int32_t period;  // frames per turn of the petals
};
struct Wanderer {  // effect 1: drifts about with slowly changing speed and heading
  double x, y, speed, heading, turn_rate, turn_accel, speed_change, speed_accel, draw_scale;
  int32_t counter;  // frames since the last change of mind
};
struct Drop {  // effect 2: falls and splits in two at its split height
  double x, y, vx, vy, scale, split_height;
  int32_t active;
};
struct Riser {  // effect 3: rises with a wobble
  double x, y, heading, scale, spin, speed;
  int32_t period;  // frames per wobble
};
struct Swimmer {  // effect 3: darts leftwards and slows down
  double x, y, speed, top_speed, bottom_speed, scale, damping;
  int32_t image;  // mask image 1..3
};
struct Flapper {  // effect 4: flies rightwards on a wavy course, flapping
  double x, y, speed, heading, scale, turn_rate, flap_rate;
  int32_t counter, period;
};
struct Tumbler {  // effect 5: drifts down and to the left, tumbling
  double x, y, scale, speed, heading, spin;
  int32_t image, period;
};
struct Stem {  // effect 6: grows upwards from the bottom edge and branches
  double x, y, speed, heading, turn_rate, turn_accel, scale, scale_change, branch_height;
  int32_t active, mirror;
};
struct Drifter {  // effect 7: drifts towards the lower right, spinning
  double x, y, speed, heading, scale;
  int32_t period, direction, image;
};
constexpr int32_t SEGMENT_TRUNK = 0;
constexpr int32_t SEGMENT_TWIG = 1;
struct Segment {  // effect 8: one limb of the growing tree
  double x, y, length, width, length_growth, width_growth, angle;
  int32_t active, age, branch_age, branched, kind;
};
struct Blossom {  // effect 8: opens at the tip of a twig
  double x, y, scale, scale_growth, angle;
  int32_t active, mirror;
};

struct AmbientRecord {
  int32_t ambient_frame;  // the effects' shared clock t; advanced once per painted frame
  Rosette rosettes[ROSETTE_COUNT];
  Wanderer wanderers[WANDERER_COUNT];
  Drop drops[DROP_COUNT];
  Riser risers[RISER_COUNT];
  Swimmer swimmers[SWIMMER_COUNT];
  Flapper flappers[FLAPPER_COUNT];
  Tumbler tumblers[TUMBLER_COUNT];
  Stem stems[STEM_COUNT];
  Drifter drifters[DRIFTER_COUNT];
  Segment segments[SEGMENT_COUNT];
  Blossom blossoms[BLOSSOM_COUNT];
};
extern AmbientRecord ambient;

// Start-up: fills the pools of effects 0, 1, 3, 4, 5 and 7 with their first objects, runs
// effect 2 for DROP_WARM_UP_FRAMES frames without painting, empties effects 6 and 8, and sets
// the clock to 0. Every random number comes from the game's one generator, in a fixed order.
void init_ambient_effects();
// Paints one frame of effect e (-1..8; other numbers paint nothing) onto the current target
// with bilinear filtering, moving its pool on by one frame; the filter is nearest afterwards.
// The caller chooses the target, blend and brightness, and advances the clock afterwards.
void paint_ambient_effect(int32_t e);
// Moves the shared clock on by one frame (wrapping at the end of the 32-bit range).
void advance_ambient_frame();
