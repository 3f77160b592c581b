// The blend arithmetic of the canvas: one scaling pass for brightness and parameter, then a
// per-byte kernel per mode, written so that the compiler turns the loops into vector code.
#include "media/blend.h"

// The per-byte loops below are written for the vectoriser; make sure it runs on this file.
#pragma GCC optimize("O3")

#if defined(__SSE2__)
#include <emmintrin.h>  // the over, add and subtract kernels
#endif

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

#if defined(__SSE2__)
// div255(a × b) on eight 16-bit lanes: every step stays below 65536 (255 × 255 + 128 + 255).
inline __m128i product16(__m128i a, __m128i b) {
  const __m128i x = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// div255(a × b) on sixteen bytes.
inline __m128i product8(__m128i a, __m128i b) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(product16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)),
                          product16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)));
}
#endif

// out = div255(a × b) on every byte (out may be a).
void product_bytes(uint8_t* out, const uint8_t* a, const uint8_t* b, int32_t bytes) {
  int32_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= bytes; i += 16) {
    const __m128i av = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i bv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), product8(av, bv));
  }
#endif
  for (; i < bytes; ++i) out[i] = static_cast<uint8_t>(div255(static_cast<uint32_t>(a[i]) * b[i]));
}

void fill_factors(const BlendSetup& setup, int32_t bytes) {
  uint32_t pattern;
  std::memcpy(&pattern, setup.factor, 4);
  if (pattern == SCRATCH.factor_pattern && bytes <= SCRATCH.factor_bytes) return;
  for (int32_t i = 0; i < bytes; i += 4) std::memcpy(SCRATCH.factors + i, setup.factor, 4);
  SCRATCH.factor_pattern = pattern;
  SCRATCH.factor_bytes = bytes;
}

// S + D × (255 − source alpha) / 255 on every byte, the inverse alpha taken from each pixel.
void kernel_over(uint32_t* __restrict d, const uint32_t* __restrict s, int32_t n) {
  int32_t i = 0;
#if defined(__SSE2__)
  // Four pixels at a time; every step stays within 16 bits (255 × 255 + 128 + 254 < 65536).
  const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi32(-1);
  const __m128i alpha_bits = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
  // Four pixels from sv onto dv.
  auto over4 = [&](__m128i sv, __m128i dv) {
    __m128i a = _mm_srli_epi32(sv, 24);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
    const __m128i ia = _mm_xor_si128(_mm_or_si128(a, _mm_slli_epi32(a, 16)), ones);
    return _mm_adds_epu8(product8(dv, ia), sv);
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    // Four clear pixels leave the target as it is; four solid ones replace it (the sums
    // below give exactly that): overlays that are mostly clear or mostly solid go fast.
    const int32_t solid = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sv, alpha_bits), alpha_bits));
    if (solid == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF) continue;
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), over4(sv, dv));
  }
  // The last one to three pixels (short rows such as a letter's are mostly tail) go through
  // the same step, padded with clear pixels.
  if (i < n) {
    alignas(16) uint32_t sp[4] = {0, 0, 0, 0}, dp[4] = {0, 0, 0, 0};
    for (int32_t k = 0; k < n - i; ++k) sp[k] = s[i + k], dp[k] = d[i + k];
    _mm_store_si128(reinterpret_cast<__m128i*>(dp),
                    over4(_mm_load_si128(reinterpret_cast<const __m128i*>(sp)),
                          _mm_load_si128(reinterpret_cast<const __m128i*>(dp))));
    for (int32_t k = 0; k < n - i; ++k) d[i + k] = dp[k];
    i = n;
  }
#endif
  for (; i < n; ++i) {
    const uint32_t ia = 255u - (s[i] >> 24);
    uint32_t out = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
      const uint32_t v = ((s[i] >> shift) & 255u) + div255(((d[i] >> shift) & 255u) * ia);
      out |= (v > 255 ? 255 : v) << shift;
    }
    d[i] = out;
  }
}

// Add and subtract saturate at 255 and 0: the processor's saturating byte steps, 16 at a time.
void kernel_add(uint8_t* __restrict d, const uint8_t* __restrict s, int32_t bytes) {
  int32_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= bytes; i += 16) {
    const __m128i sum = _mm_adds_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sum);
  }
#endif
  for (; i < bytes; ++i) {
    uint32_t v = static_cast<uint32_t>(d[i]) + s[i];
    d[i] = static_cast<uint8_t>(v > 255 ? 255 : v);
  }
}

void kernel_subtract(uint8_t* __restrict d, const uint8_t* __restrict s, int32_t bytes) {
  int32_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= bytes; i += 16) {
    const __m128i rest = _mm_subs_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), rest);
  }
#endif
  for (; i < bytes; ++i) d[i] = static_cast<uint8_t>(d[i] > s[i] ? d[i] - s[i] : 0);
}

void kernel_multiply(uint8_t* __restrict d, const uint8_t* __restrict s, const uint8_t* __restrict ia, int32_t bytes) {
  int32_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= bytes; i += 16) {
    const __m128i m = _mm_adds_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(ia + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                     product8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i)), m));
  }
#endif
  for (; i < bytes; ++i) {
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

uint32_t blend_blank_bits(const BlendSetup& setup, int32_t target_has_alpha, int32_t source_opaque) {
  // Subtract never touches the target's alpha; add and screen keep a target without an alpha
  // channel at 255, where its alpha already is.
  if (setup.kernel == KERNEL_SUBTRACT ||
      (!target_has_alpha && (setup.kernel == KERNEL_ADD || setup.kernel == KERNEL_SCREEN))) {
    return 0x00FFFFFFu;
  }
  return source_opaque ? 0u : 0xFFFFFFFFu;
}

void blend_row(const BlendSetup& setup, uint32_t* dst, const uint32_t* src, int32_t n, SourceAlpha alpha) {
  if (n <= 0 || setup.no_effect) return;
  if (n > BLEND_MAX_ROW) n = BLEND_MAX_ROW;
  const int32_t bytes = n * 4;
  uint8_t* d = reinterpret_cast<uint8_t*>(dst);
  uint32_t* staged32 = reinterpret_cast<uint32_t*>(SCRATCH.source);
  const uint32_t* s32 = src;
  if (alpha == SOURCE_FORCE_OPAQUE) {
    for (int32_t i = 0; i < n; ++i) staged32[i] = src[i] | 0xFF000000u;
    s32 = staged32;
  }
  const bool opaque = alpha != SOURCE_ALPHA;

  // Opaque sources at full strength: no alpha to weigh, one pass each.
  if (opaque && !setup.scaled) {
    if (setup.kernel == KERNEL_OVER && !setup.invert) {
      std::memcpy(dst, s32, static_cast<size_t>(bytes));
      return;
    }
    if (setup.kernel == KERNEL_OVER) {
      for (int32_t i = 0; i < n; ++i) dst[i] = ~s32[i] | 0xFF000000u;
      return;
    }
    if (setup.kernel == KERNEL_MULTIPLY) {
      product_bytes(d, d, reinterpret_cast<const uint8_t*>(s32), bytes);
      return;
    }
    if (setup.kernel == KERNEL_ADD) {
      kernel_add(d, reinterpret_cast<const uint8_t*>(s32), bytes);
      return;
    }
  }

  // Stage the source when it must change: scaled, inverted, or without alpha for subtract.
  uint8_t* staged = SCRATCH.source;
  if (setup.scaled || setup.invert || setup.kernel == KERNEL_SUBTRACT) {
    if (setup.scaled) {
      fill_factors(setup, bytes);
      product_bytes(staged, reinterpret_cast<const uint8_t*>(s32), SCRATCH.factors, bytes);
    } else if (s32 != staged32) {
      std::memcpy(staged, s32, static_cast<size_t>(bytes));
    }
    s32 = staged32;
  }
  // 255 − source alpha on every byte of a pixel (only invert and multiply read it).
  uint32_t* ia32 = reinterpret_cast<uint32_t*>(SCRATCH.inverse);
  if (setup.invert || setup.kernel == KERNEL_MULTIPLY) {
    for (int32_t i = 0; i < n; ++i) ia32[i] = (255u - (s32[i] >> 24)) * 0x01010101u;
  }
  const uint8_t* ia = SCRATCH.inverse;
  if (setup.invert) {
    // Colour bytes become a − s = 255 − ia − s; the alpha byte keeps a.
    for (int32_t i = 0; i < bytes; ++i) {
      const int32_t v = 255 - ia[i] - staged[i];
      staged[i] = static_cast<uint8_t>(v < 0 ? 0 : v);
    }
    for (int32_t i = 0; i < n; ++i) staged32[i] = (staged32[i] & 0x00FFFFFFu) | ((255u - (ia32[i] & 255u)) << 24);
  }
  const uint8_t* s = reinterpret_cast<const uint8_t*>(s32);
  switch (setup.kernel) {
    case KERNEL_OVER: kernel_over(dst, s32, n); break;
    case KERNEL_MULTIPLY: kernel_multiply(d, s, ia, bytes); break;
    case KERNEL_ADD: kernel_add(d, s, bytes); break;
    case KERNEL_SCREEN: kernel_screen(d, s, bytes); break;
    default:
      // Subtract leaves the target's alpha alone.
      for (int32_t i = 0; i < n; ++i) staged32[i] &= 0x00FFFFFFu;
      kernel_subtract(d, s, bytes);
      break;
  }
}

void blend_solid_row(const BlendSetup& setup, uint32_t* dst, uint32_t colour, int32_t n) {
  if (n > BLEND_MAX_ROW) n = BLEND_MAX_ROW;
  if (colour != SCRATCH.solid_colour || n > SCRATCH.solid_count) {
    for (int32_t i = 0; i < n; ++i) SCRATCH.solid[i] = colour;
    SCRATCH.solid_colour = colour;
    SCRATCH.solid_count = n;
  }
  blend_row(setup, dst, SCRATCH.solid, n, (colour >> 24) == 255 ? SOURCE_OPAQUE : SOURCE_ALPHA);
}
