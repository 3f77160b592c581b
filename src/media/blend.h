// The blend arithmetic: turns the drawing state's blend mode, parameter and brightness into
// a setup, and lays rows of premultiplied source pixels onto a target row by its formula.
#pragma once

#include <cstdint>  // int32_t, uint8_t, uint32_t

// Longest row a single blend call takes (targets are never wider).
constexpr int32_t BLEND_MAX_ROW = 4096;

enum BlendKernel : int32_t { KERNEL_OVER, KERNEL_ADD, KERNEL_SUBTRACT, KERNEL_MULTIPLY, KERNEL_SCREEN };

struct BlendSetup {
  int32_t kernel;      // BlendKernel
  int32_t invert;      // 1: source colours are inverted before the kernel
  int32_t scaled;      // 1: some factor is below 255
  int32_t no_effect;   // 1: the draw cannot change any pixel (skip it)
  uint8_t factor[4];   // per byte of a pixel in memory: blue, green, red, alpha
};

// The setup for the current drawing state (formulas in canvas.h).
BlendSetup blend_setup_current();
// The setup for a given mode, parameter and brightness (for tests and the current state).
BlendSetup blend_setup_for(int32_t mode, int32_t param, int32_t r, int32_t g, int32_t b);

// The bits of a source pixel that must all be zero for the blend to leave the target as it
// is: the colour bits where adding, screening or subtracting no colour changes nothing, all
// bits for sources with alpha (a clear pixel changes nothing under any mode), and none for
// opaque sources otherwise (0: every pixel counts).
uint32_t blend_blank_bits(const BlendSetup& setup, int32_t target_has_alpha, int32_t source_opaque);

// What a row's source alpha bytes hold.
enum SourceAlpha : int32_t {
  SOURCE_ALPHA,          // the alpha to blend with
  SOURCE_FORCE_OPAQUE,   // anything: the source is drawn as if every alpha were 255
  SOURCE_OPAQUE,         // 255 everywhere already (images without alpha, solid colours)
};

// Blends n premultiplied source pixels onto dst (n <= BLEND_MAX_ROW).
void blend_row(const BlendSetup& setup, uint32_t* dst, const uint32_t* src, int32_t n, SourceAlpha alpha);
// Blends n pixels of one premultiplied colour onto dst.
void blend_solid_row(const BlendSetup& setup, uint32_t* dst, uint32_t colour, int32_t n);
