// The game's one palette: every colour the generated images use comes from here, so the
// night sky, the glows, the plates and the blocks speak one visual language.
#pragma once

#include <cstdint>  // int32_t

struct Rgb {
  double r, g, b;  // 0..1
};

// A colour from 0xRRGGBB.
constexpr Rgb rgb(uint32_t hex) {
  return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0};
}
// a + (b - a) * t, per channel.
constexpr Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
constexpr Rgb scaled(Rgb a, double f) { return {a.r * f, a.g * f, a.b * f}; }

namespace palette {

// The night: from the deep top of the sky to the violet haze at the horizon.
constexpr Rgb NIGHT_DEEP = rgb(0x060818);
constexpr Rgb NIGHT = rgb(0x0B1030);
constexpr Rgb NIGHT_BLUE = rgb(0x151848);
constexpr Rgb DUSK_VIOLET = rgb(0x2A1656);
constexpr Rgb HAZE = rgb(0x3A1450);
constexpr Rgb GROUND = rgb(0x12061E);

// Light: the cool glow of the title, the grid's violet, the soft white of starlight.
constexpr Rgb GLOW = rgb(0x6EA0FF);
constexpr Rgb GLOW_SOFT = rgb(0xA8D8FF);
constexpr Rgb GRID = rgb(0x7860FF);
constexpr Rgb STAR = rgb(0xC8D2FF);
constexpr Rgb ICE = rgb(0xE8F4FF);
constexpr Rgb WHITE = rgb(0xFFFFFF);

// Plates and frames: dark glass with a lit rim.
constexpr Rgb GLASS = rgb(0x0E1230);
constexpr Rgb GLASS_LIGHT = rgb(0x232A5C);
constexpr Rgb RIM = rgb(0x8CA8FF);
constexpr Rgb RIM_DIM = rgb(0x3A4690);
constexpr Rgb STEEL = rgb(0x5A6488);

// Accents: warm for warnings and records, violet for the highlight.
constexpr Rgb AMBER = rgb(0xFFC040);
constexpr Rgb EMBER = rgb(0xFF6A30);
constexpr Rgb ALARM = rgb(0xFF3048);
constexpr Rgb MINT = rgb(0x40F0C0);
constexpr Rgb VIOLET = rgb(0xB070FF);

// The seven piece colours in piece order (t, j, l, z, s, i, o), then the obstacle grey.
// Apart from hue they differ in lightness within the blue group (j, t, i) and the warm group
// (z, l, s, o), which is what a player who cannot tell red from green still sees.
constexpr Rgb PIECE[8] = {
    rgb(0xA850FA),  // t violet, between the two blues in lightness
    rgb(0x1E46E6),  // j deep blue, the darkest blue
    rgb(0xF06E14),  // l orange
    rgb(0xEB2337),  // z red, the darkest of the warm colours
    rgb(0x3CC85A),  // s green, lighter than orange, darker than yellow
    rgb(0x3CD7FA),  // i cyan, the lightest blue
    rgb(0xFFF078),  // o yellow, the lightest of all
    rgb(0x8C92A8),  // obstacle grey, hatched
};

}  // namespace palette
