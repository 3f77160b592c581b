// The course's own layers: drawn at the ten slots of the play screen's layer order, each
// with its clip, blend, mirror, pivot and spin, and moved by its five motion channels.
#pragma once

#include <cstdint>  // int32_t

// Motion modes: what a channel does when its value passes a bound.
constexpr int32_t MOTION_FREE = 0;        // only the velocity returns to its initial value
constexpr int32_t MOTION_STOP = 1;        // stays at the bound
constexpr int32_t MOTION_WRAP = 2;        // jumps to the opposite bound
constexpr int32_t MOTION_BOUNCE = 3;      // stays at the bound, velocity turned inwards
constexpr int32_t MOTION_RANDOM = 4;      // jumps to a random value in range
constexpr int32_t MOTION_OSCILLATE = 5;   // no bounds: swings between them on a sine
constexpr int32_t MOTION_REFLECT = 6;     // stops and reflects the direction (x and y)
constexpr int32_t MOTION_STOP_SCATTER = 7;  // stops and re-randomises the other coordinate
constexpr int32_t MOTION_WRAP_SCATTER = 8;  // wraps and re-randomises the other coordinate

// Motion channels of a layer.
constexpr int32_t CHANNEL_DIRECTION = 0;  // angle of travel, radians
constexpr int32_t CHANNEL_SPEED = 1;      // pixels per frame along the direction
constexpr int32_t CHANNEL_SCALE = 2;
constexpr int32_t CHANNEL_X = 3;
constexpr int32_t CHANNEL_Y = 4;

// Draws every layer the current level shows whose draw pass is slot, at the game's t_time.
void draw_layers_at(int32_t slot);
// Draws layer n when its draw pass is slot, moving it first when its channels animate; the
// blend, clip and filter are at rest afterwards either way (the brightness is left alone).
void draw_layer_n(int32_t slot, int32_t n, int32_t frame);
// Moves channel c of layer n on by one step, handling its bound by the channel's mode.
void update_layer_motion(int32_t n, int32_t c);
