// The backdrop behind every screen: the black plane with its cross-fade, the mask the ambient
// effect paints, and the white plane blended through it.
#pragma once

#include <cstdint>  // int32_t

// The two screen-sized images the composite keeps from frame to frame.
struct BackdropRecord {
  int32_t mask_image;   // the ambient effect's painting: black where nothing was painted
  int32_t white_image;  // the white plane with its tint and cross-fade, when it needs one
  int32_t mask_black;   // 1 while the mask image holds nothing painted
};
extern BackdropRecord backdrop;

// Draws the backdrop into the back buffer; each flag, when non-zero, leaves out the black
// plane, the white plane or the ambient effect. With the ANIMATION setting on, the screen
// becomes black × (1 − mask) + white × mask, where the ambient effect paints the mask; the
// background view 2, or both planes hidden, shows the mask itself. Counts the planes' fades
// down by one.
void draw_backdrop(int32_t hide_black, int32_t hide_white, int32_t hide_effect);

// True when draw_backdrop with these flags, in the present state, writes every pixel of the
// screen opaquely, so whatever the screen held before cannot show: a frame that starts with
// it need not be cleared first.
bool backdrop_covers_screen(int32_t hide_black, int32_t hide_white);

// The blend of a black and a white plane through a mask into the screen, per channel:
// screen = [black × (255 − mask) / 255] + [white × mask / 255], capped at 255, with
// [x / 255] rounded to nearest, halves up; where the mask is black that is the black plane
// itself. black may be the screen (a plane already drawn there) and black or white may be
// null (a hidden plane is black). All are 640 × 480 pixels; the result is opaque and the
// mask is left black.
void blend_planes_through_mask(uint32_t* screen, const uint32_t* black, const uint32_t* white, uint32_t* mask);
