// The blend arithmetic of the canvas: one scaling pass for brightness and parameter, then a
// per-byte kernel per mode, written so that the compiler turns the loops into vector code.
#include "media/blend.h"

#include <cstring>  // memcpy

#include "media/canvas.h"  // CANVAS, BLEND_* numbers

namespace {

struct BlendScratch {
  uint8_t source[BLEND_MAX_ROW * 4];   // the staged source bytes
  uint8_t inverse[BLEND_MAX_ROW * 4];  // 255 − source alpha, repeated on every byte
  uint8_t factors[BLEND_MAX_ROW * 4];  // the factor pattern, repeated
  uint32_t solid[BLEND_MAX_ROW];       // a row of one colour
  uint32_t factor_pattern;             // the pattern factors[] holds
  int32_t factor_bytes;                // how many bytes of factors[] hold it
  uint32_t solid_colour;
  int32_t solid_count;
};
BlendScratch SCRATCH = {};

// x / 255 rounded to nearest, halves up, for x <= 255 × 255.
inline uint32_t div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

int32_t clamp_byte(int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

void fill_factors(const BlendSetup& setup, int32_t bytes) {
  uint32_t pattern;
  std::memcpy(&pattern, setup.factor, 4);
  if (pattern == SCRATCH.factor_pattern && bytes <= SCRATCH.factor_bytes) return;
  for (int32_t i = 0; i < bytes; i += 4) std::memcpy(SCRATCH.factors + i, setup.factor, 4);
  SCRATCH.factor_pattern = pattern;
  SCRATCH.factor_bytes = bytes;
}

void kernel_over(uint8_t* __restrict d, const uint8_t* __restrict s, const uint8_t* __restrict ia, int32_t bytes) {
  for (int32_t i = 0; i < bytes; ++i) {
    uint32_t v = s[i] + div255(static_cast<uint32_t>(d[i]) * ia[i]);
    d[i] = static_cast<uint8_t>(v > 255 ? 255 : v);
  }
}

void kernel_add(uint8_t* __restrict d, const uint8_t* __restrict s, int32_t bytes) {
  for (int32_t i = 0; i < bytes; ++i) {
    uint32_t v = static_cast<uint32_t>(d[i]) + s[i];
    d[i] = static_cast<uint8_t>(v > 255 ? 255 : v);
  }
}

void kernel_subtract(uint8_t* __restrict d, const uint8_t* __restrict s, int32_t bytes) {
  for (int32_t i = 0; i < bytes; ++i) d[i] = static_cast<uint8_t>(d[i] > s[i] ? d[i] - s[i] : 0);
}

void kernel_multiply(uint8_t* __restrict d, const uint8_t* __restrict s, const uint8_t* __restrict ia, int32_t bytes) {
  for (int32_t i = 0; i < bytes; ++i) {
    uint32_t m = static_cast<uint32_t>(s[i]) + ia[i];
    m = m > 255 ? 255 : m;
    d[i] = static_cast<uint8_t>(div255(d[i] * m));
  }
}

void kernel_screen(uint8_t* __restrict d, const uint8_t* __restrict s, int32_t bytes) {
  for (int32_t i = 0; i < bytes; ++i) {
    uint32_t v = static_cast<uint32_t>(d[i]) + s[i] - div255(static_cast<uint32_t>(d[i]) * s[i]);
    d[i] = static_cast<uint8_t>(v);
  }
}

}  // namespace

BlendSetup blend_setup_for(int32_t mode, int32_t param, int32_t r, int32_t g, int32_t b) {
  BlendSetup setup = {};
  int32_t p = clamp_byte(param);
  switch (mode) {
    case BLEND_NONE: setup.kernel = KERNEL_OVER; p = 255; break;
    case BLEND_ADD: setup.kernel = KERNEL_ADD; break;
    case BLEND_SUBTRACT: setup.kernel = KERNEL_SUBTRACT; break;
    case BLEND_MULTIPLY: setup.kernel = KERNEL_MULTIPLY; p = 255; break;
    case BLEND_SCREEN: setup.kernel = KERNEL_SCREEN; break;
    case BLEND_INVERT: setup.kernel = KERNEL_OVER; setup.invert = 1; break;
    case BLEND_MULTIPLY_ALPHA: setup.kernel = KERNEL_MULTIPLY; break;
    default: setup.kernel = KERNEL_OVER; break;  // 1 alpha, and every unknown number
  }
  setup.factor[0] = static_cast<uint8_t>(div255(static_cast<uint32_t>(clamp_byte(b) * p)));
  setup.factor[1] = static_cast<uint8_t>(div255(static_cast<uint32_t>(clamp_byte(g) * p)));
  setup.factor[2] = static_cast<uint8_t>(div255(static_cast<uint32_t>(clamp_byte(r) * p)));
  setup.factor[3] = static_cast<uint8_t>(p);
  setup.scaled = (setup.factor[0] & setup.factor[1] & setup.factor[2] & setup.factor[3]) != 255;
  // With a zero parameter the source alpha becomes 0 and every kernel leaves D as it was.
  setup.no_effect = p == 0;
  return setup;
}

BlendSetup blend_setup_current() {
  const DrawState& s = CANVAS.state;
  return blend_setup_for(s.blend_mode, s.blend_param, s.bright_r, s.bright_g, s.bright_b);
}

void blend_row(const BlendSetup& setup, uint32_t* dst, const uint32_t* src, int32_t n, int32_t force_opaque) {
  if (n <= 0 || setup.no_effect) return;
  if (n > BLEND_MAX_ROW) n = BLEND_MAX_ROW;
  const int32_t bytes = n * 4;
  const uint8_t* s = reinterpret_cast<const uint8_t*>(src);
  uint8_t* staged = SCRATCH.source;
  // Stage the source when it must change: forced opaque, scaled, inverted or alpha-less.
  const bool stage = force_opaque || setup.scaled || setup.invert || setup.kernel == KERNEL_SUBTRACT;
  if (stage) {
    if (force_opaque) {
      uint32_t* out = reinterpret_cast<uint32_t*>(staged);
      for (int32_t i = 0; i < n; ++i) out[i] = src[i] | 0xFF000000u;
    } else {
      std::memcpy(staged, src, static_cast<size_t>(bytes));
    }
    if (setup.scaled) {
      fill_factors(setup, bytes);
      const uint8_t* f = SCRATCH.factors;
      for (int32_t i = 0; i < bytes; ++i) staged[i] = static_cast<uint8_t>(div255(static_cast<uint32_t>(staged[i]) * f[i]));
    }
    if (setup.invert) {
      for (int32_t i = 0; i < bytes; i += 4) {
        const uint8_t a = staged[i + 3];
        for (int32_t c = 0; c < 3; ++c) staged[i + c] = static_cast<uint8_t>(staged[i + c] < a ? a - staged[i + c] : 0);
      }
    }
    s = staged;
  }
  uint8_t* d = reinterpret_cast<uint8_t*>(dst);
  if (setup.kernel == KERNEL_OVER || setup.kernel == KERNEL_MULTIPLY) {
    uint8_t* ia = SCRATCH.inverse;
    for (int32_t i = 0; i < bytes; i += 4) {
      const uint8_t v = static_cast<uint8_t>(255 - s[i + 3]);
      ia[i] = v;
      ia[i + 1] = v;
      ia[i + 2] = v;
      ia[i + 3] = v;
    }
    if (setup.kernel == KERNEL_OVER) {
      kernel_over(d, s, ia, bytes);
    } else {
      kernel_multiply(d, s, ia, bytes);
    }
    return;
  }
  if (setup.kernel == KERNEL_ADD) {
    kernel_add(d, s, bytes);
  } else if (setup.kernel == KERNEL_SCREEN) {
    kernel_screen(d, s, bytes);
  } else {
    // Subtract leaves the target's alpha alone.
    for (int32_t i = 3; i < bytes; i += 4) staged[i] = 0;
    kernel_subtract(d, s, bytes);
  }
}

void blend_solid_row(const BlendSetup& setup, uint32_t* dst, uint32_t colour, int32_t n) {
  if (n > BLEND_MAX_ROW) n = BLEND_MAX_ROW;
  if (colour != SCRATCH.solid_colour || n > SCRATCH.solid_count) {
    for (int32_t i = 0; i < n; ++i) SCRATCH.solid[i] = colour;
    SCRATCH.solid_colour = colour;
    SCRATCH.solid_count = n;
  }
  blend_row(setup, dst, SCRATCH.solid, n, 0);
}
