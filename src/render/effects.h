// The play effects and the visual side of the gimmicks, laid over and around the well:
// explosions, lock flashes, cascade arrows, confetti, the blackout spotlight, the banners,
// the BOOST strip, the alternate-hide markers, press plates, shutters and the hold cover,
// and the falling sprites of the drop effect.
#pragma once

#include <cstdint>  // int32_t

// --- over the well (effects_well.cpp) ------------------------------------------------------
// Cleared blocks waiting for their turn, then ten frames of explosion each; every cell's
// delay runs down by one per call.
void draw_explosions();
// The glow of freshly locked cells; their timers run down by one per call.
void draw_lock_flashes();
// During the line-clear delay of a cascade: arrows over the gaps the blocks will fall through.
void draw_cascade_arrows();
// #SNOW: a chain of squares walking over the well's grid, with glow rings.
void draw_snow();
// #BLACKOUT: the well dark but for ovals of light on the active and the last locked piece.
void draw_blackout();

// --- gimmick marks (effects_gimmicks.cpp) ---------------------------------------------------
// "！Warning！" while obstacles are announced, and the blinking "LEVEL" banner (its countdown
// runs down by one per call).
void draw_banners();
void draw_boost_strip();
void draw_flipflop_markers();
void draw_press_plates();
void draw_shutters();
void draw_hold_cover();

// --- drop effect (drop_effect.cpp) ----------------------------------------------------------
// Loads the 18 sprite images and empties the particle pool; run at every game start.
void reset_drop_effect();
// Spawns, moves and draws the falling sprites of #DROPEFFECT.
void draw_drop_effect();
