// Resampling of turned (rotated or sheared) images: only the pixels of each target row that
// the image reaches, and of those only the ones near the pixels that can change the target.
#include "media/turned_images.h"

#if defined(__SSE2__)
#include <emmintrin.h>  // the bilinear weighing
#endif

#include <cmath>    // fabs
#include <cstring>  // memcpy
#include <initializer_list>  // the rectangle's corners

#include "media/lit_rows.h"  // lit spans, kept for pixels drawn again

namespace {

struct TurnedImagesRecord {
  uint32_t row_buffer[BLEND_MAX_ROW];
};
TurnedImagesRecord TURNED = {};

struct AffineSampler {
  const uint32_t* pixels;  // the part's top-left pixel
  int32_t stride, width, height;
  uint32_t or_mask;        // 0xFF000000 draws the image opaque
  bool bilinear;
  // Where samples can change the target, by the sample's first tap (x0, y0): only inside
  // box_left <= x0 < box_right, box_top <= y0 < box_bottom. At most where a sample still
  // touches the part; smaller where the part has blank regions.
  int32_t box_left, box_right, box_top, box_bottom;
  // A grey picture's colour bytes (width a row), weighed instead of its pixels when adding.
  const uint8_t* grey;
};

// The part's pixel at (x, y); transparent outside it.
inline uint32_t fetch(const AffineSampler& s, int64_t x, int64_t y) {
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  return s.pixels[y * s.stride + x] | s.or_mask;
}

#if defined(__SSE2__)
// The four pixels weighed by fx, fy (0..255, in 1/256 steps): first down, then across, each
// step keeping 8 bits, on all four bytes at once.
// The top pair and bottom pair of pixels (16-bit lanes: left pixel low, right pixel high)
// weighed by fx, fy. a·(256 − f) + b·f = (a << 8) + (b − a)·f is exact in 16-bit lanes.
inline uint32_t weigh(__m128i top, __m128i bottom, uint32_t fx, uint32_t fy) {
  const __m128i down = _mm_srli_epi16(
      _mm_add_epi16(_mm_slli_epi16(top, 8), _mm_mullo_epi16(_mm_sub_epi16(bottom, top), _mm_set1_epi16(static_cast<int16_t>(fy)))), 8);
  const __m128i right = _mm_srli_si128(down, 8);
  const __m128i across = _mm_srli_epi16(
      _mm_add_epi16(_mm_slli_epi16(down, 8), _mm_mullo_epi16(_mm_sub_epi16(right, down), _mm_set1_epi16(static_cast<int16_t>(fx)))), 8);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(across, across)));
}

inline uint32_t bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fx, uint32_t fy) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<int64_t>(static_cast<uint64_t>(p10) << 32 | p00)), zero);
  const __m128i bottom = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<int64_t>(static_cast<uint64_t>(p11) << 32 | p01)), zero);
  return weigh(top, bottom, fx, fy);
}
#else
// a + (b − a) × f / 256 on every byte (two bytes at a time in 32-bit lanes).
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
  const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
  return rb | ag;
}
inline uint32_t bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fx, uint32_t fy) {
  return lerp(lerp(p00, p01, fy), lerp(p10, p11, fy), fx);
}
#endif

// A fixed-point step along a row of samples (1/65536 of a pixel), with its inverse for
// first guesses.
struct Step {
  int64_t step;
  double per_step;  // 1 / step, or 0 for no step
};
Step make_step(int64_t step) { return {step, step != 0 ? 1.0 / static_cast<double>(step) : 0.0}; }

// The least whole i with i·b >= a, for b > 0 and per_b its inverse: the truncated real
// quotient, a step up (without a branch) when it falls short, and exact steps for what the
// rounding of the quotient leaves.
inline int64_t least_reaching(int64_t a, int64_t b, double per_b) {
  int64_t i = static_cast<int64_t>(static_cast<double>(a) * per_b);
  i += i * b < a;
  while (i * b < a) ++i;
  while ((i - 1) * b >= a) --i;
  return i;
}

// Narrows [*lo, *hi) to the i with 0 <= start + i·step < limit (a single run, as the sum is
// linear in i). |start| and limit stay below 2^47 (positions under 10^9 pixels), so no
// product overflows.
void inside_run(int64_t start, Step s, int64_t limit, int32_t* lo, int32_t* hi) {
  if (*lo >= *hi) return;
  if (s.step == 0) {
    if (start < 0 || start >= limit) *hi = *lo;
    return;
  }
  int64_t from = 0, to = 0;
  if (s.step > 0) {
    from = least_reaching(-start, s.step, s.per_step);       // start + i·step >= 0
    to = least_reaching(limit - start, s.step, s.per_step);  // start + i·step >= limit
  } else {
    from = least_reaching(start - limit + 1, -s.step, -s.per_step);  // start + i·step <= limit - 1
    to = least_reaching(start + 1, -s.step, -s.per_step);            // start + i·step <= -1
  }
  if (from > *lo) *lo = from >= *hi ? *hi : static_cast<int32_t>(from);
  if (to < *hi) *hi = to <= *lo ? *lo : static_cast<int32_t>(to);
}

// Sets the sampler's box around the source pixels holding any of the key bits in the rows
// row_from..row_to-1 (the draw reads no other), from each row's lit columns given by
// span(y, &from, &to): a sample is lit when one of the pixels it weighs is (nearest filtering
// weighs one, bilinear the four from (x0, y0) to (x0 + 1, y0 + 1)). Returns false when no
// pixel is lit.
template <typename Span>
bool box_around_lit(AffineSampler& s, int32_t row_from, int32_t row_to, Span span) {
  int32_t left = UNLIT_FROM, right = UNLIT_TO, top = UNLIT_FROM, bottom = UNLIT_TO;
  for (int32_t y = row_from; y < row_to; ++y) {
    int32_t from = 0, to = 0;
    span(y, &from, &to);
    if (from >= to) continue;
    left = from < left ? from : left;
    right = to > right ? to : right;
    top = y < top ? y : top;
    bottom = y + 1;
  }
  // Bilinear samples reach one column right and one row down of their first tap.
  const int32_t reach = s.bilinear ? 1 : 0;
  s.box_left = left - reach;
  s.box_right = right;
  s.box_top = top - reach;
  s.box_bottom = bottom;
  return left < right;
}

// Where samples go: into the row buffer for the blend, or, for the add blend, added straight
// onto the target row (scaled by the blend factors first when they are below 255): the
// same bytes the blend would give, without the trip through the buffer.
enum SinkKind : int32_t { SINK_STORE, SINK_ADD, SINK_ADD_SCALED };
struct SampleSink {
  uint32_t* to;          // the row buffer, or the target row when adding
  bool dark_is_nothing;  // adding: the opaque mask added leaves the target as it is
  uint8_t factor[4];     // adding scaled: per byte of a pixel in memory, as in BlendSetup
};

// Bilinear samples of n points whose four pixels are known to lie inside the part.
template <SinkKind KIND, bool GREY>
void sample_inside(const AffineSampler& s, int64_t u, int64_t v, int64_t du, int64_t dv, const SampleSink& sink,
                   int32_t n) {
  // Local copies: the compiler cannot tell that writing the samples leaves them alone.
  const uint32_t* const pixels = s.pixels;
  const int64_t stride = s.stride;
  const uint32_t or_mask = s.or_mask;
  uint32_t* const out = sink.to;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(or_mask));
  uint32_t factors;
  std::memcpy(&factors, sink.factor, 4);
  const __m128i factor = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(factors)), zero);
  const __m128i half = _mm_set1_epi16(128);
  // Samples in 16-bit lanes (two, or the low one), stored or added at out + i.
  auto emit = [&](__m128i lanes, int32_t i, bool both) {
    __m128i bytes;
    if constexpr (KIND == SINK_STORE) {
      bytes = _mm_packus_epi16(lanes, lanes);
    } else {
      if constexpr (KIND == SINK_ADD_SCALED) {
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(lanes, factor), half);
        lanes = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
      }
      const __m128i d = both ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + i))
                             : _mm_cvtsi32_si128(static_cast<int>(out[i]));
      bytes = _mm_adds_epu8(d, _mm_packus_epi16(lanes, lanes));
    }
    if (both) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), bytes);
    } else {
      out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(bytes));
    }
  };
  // A left and right pixel pair, with the opaque mask, widened to 16-bit lanes.
  auto widen = [&](__m128i pair) { return _mm_unpacklo_epi8(_mm_or_si128(pair, opaque), zero); };
  auto load = [](const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
  // The same arithmetic as weigh(): down by fy, then (below) across by fx, two samples at once.
  auto down = [&](__m128i top, __m128i bottom, __m128i fy) {
    top = widen(top);
    bottom = widen(bottom);
    return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(top, 8), _mm_mullo_epi16(_mm_sub_epi16(bottom, top), fy)), 8);
  };
  const __m128i byte = _mm_set1_epi32(255);
  // Pixels whose colour bits (and, drawn with transparency, alpha) are all zero weigh to
  // exactly the opaque mask: the dark background of soft shapes costs no arithmetic.
  const __m128i kept_bits = _mm_andnot_si128(opaque, _mm_set1_epi32(-1));
  const __m128i dark_lanes = _mm_unpacklo_epi8(opaque, zero);
  const bool skip_dark = KIND != SINK_STORE && sink.dark_is_nothing;
  int32_t i = 0;
  // Pixel offsets y0 · stride + x0 of samples at once (every factor below 2^15).
  const __m128i to_offset = _mm_set_epi16(static_cast<int16_t>(stride), 1, static_cast<int16_t>(stride), 1,
                                          static_cast<int16_t>(stride), 1, static_cast<int16_t>(stride), 1);

  // Four samples at a time, the positions u and v of each in 32-bit lanes: inside the part
  // they stay below 2^28, and so do three steps, so four fit in a lane too.
  if (n >= 4) {
    __m128i us = _mm_set_epi32(static_cast<int32_t>(u + 3 * du), static_cast<int32_t>(u + 2 * du),
                               static_cast<int32_t>(u + du), static_cast<int32_t>(u));
    __m128i vs = _mm_set_epi32(static_cast<int32_t>(v + 3 * dv), static_cast<int32_t>(v + 2 * dv),
                               static_cast<int32_t>(v + dv), static_cast<int32_t>(v));
    const __m128i step_u = _mm_set1_epi32(static_cast<int32_t>(4 * du));
    const __m128i step_v = _mm_set1_epi32(static_cast<int32_t>(4 * dv));
    const __m128i high_word = _mm_set1_epi32(static_cast<int32_t>(0xFFFF0000u));
    const uint32_t* const below = pixels + stride;
    // The four samples' pixel offsets y0 · stride + x0 (to_offsets: the stride and 1 in turn).
    auto offsets_of = [&](__m128i to_offsets, int64_t (&o)[4]) {
      const __m128i xy = _mm_or_si128(_mm_srli_epi32(us, 16), _mm_and_si128(vs, high_word));
      const __m128i offsets = _mm_madd_epi16(xy, to_offsets);
      const int64_t low = _mm_cvtsi128_si64(offsets), high = _mm_cvtsi128_si64(_mm_unpackhi_epi64(offsets, offsets));
      o[0] = static_cast<int32_t>(low);
      o[1] = low >> 32;
      o[2] = static_cast<int32_t>(high);
      o[3] = high >> 32;
    };
    // All four samples dark: the opaque mask, or nothing where adding it changes nothing.
    auto emit_dark = [&](int32_t at) {
      if constexpr (KIND == SINK_STORE) {
        out[at] = out[at + 1] = out[at + 2] = out[at + 3] = or_mask;
      } else if (!skip_dark) {
        emit(dark_lanes, at, true);
        emit(dark_lanes, at + 2, true);
      }
    };
    if constexpr (GREY) {
      // Grey pixels drawn opaque: their colour bytes weighed, the left and right pixel of a
      // sample in the two words of its lane, all four samples at once; the sample is that
      // byte three times, opaque.
      const __m128i whole_weight = _mm_set1_epi32(256);
      const uint8_t* const grey = s.grey;
      const uint8_t* const grey_below = grey + s.width;
      const __m128i to_grey_offset = _mm_set_epi16(static_cast<int16_t>(s.width), 1, static_cast<int16_t>(s.width), 1,
                                                   static_cast<int16_t>(s.width), 1, static_cast<int16_t>(s.width), 1);
      // The bytes of a left and right pixel as one word.
      auto pair = [](const uint8_t* p) {
        uint16_t w;
        std::memcpy(&w, p, 2);
        return static_cast<int>(w);
      };
      for (; i + 3 < n; i += 4, us = _mm_add_epi32(us, step_u), vs = _mm_add_epi32(vs, step_v)) {
        int64_t o[4];
        offsets_of(to_grey_offset, o);
        // The four samples' top pairs, then their bottom pairs.
        __m128i taps = _mm_cvtsi32_si128(pair(grey + o[0]));
        taps = _mm_insert_epi16(taps, pair(grey + o[1]), 1);
        taps = _mm_insert_epi16(taps, pair(grey + o[2]), 2);
        taps = _mm_insert_epi16(taps, pair(grey + o[3]), 3);
        taps = _mm_insert_epi16(taps, pair(grey_below + o[0]), 4);
        taps = _mm_insert_epi16(taps, pair(grey_below + o[1]), 5);
        taps = _mm_insert_epi16(taps, pair(grey_below + o[2]), 6);
        taps = _mm_insert_epi16(taps, pair(grey_below + o[3]), 7);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(taps, zero)) == 0xFFFF) {
          emit_dark(i);
          continue;
        }
        const __m128i top = _mm_unpacklo_epi8(taps, zero), bottom = _mm_unpackhi_epi8(taps, zero);
        // Down by fy as weigh() does; across as a·(256 − fx) + b·fx, the same value.
        const __m128i fy_raw = _mm_and_si128(_mm_srli_epi32(vs, 8), byte);
        const __m128i fy = _mm_or_si128(fy_raw, _mm_slli_epi32(fy_raw, 16));
        const __m128i down = _mm_srli_epi16(
            _mm_add_epi16(_mm_slli_epi16(top, 8), _mm_mullo_epi16(_mm_sub_epi16(bottom, top), fy)), 8);
        const __m128i fx = _mm_and_si128(_mm_srli_epi32(us, 8), byte);
        const __m128i weights = _mm_or_si128(_mm_sub_epi32(whole_weight, fx), _mm_slli_epi32(fx, 16));
        const __m128i g = _mm_srli_epi32(_mm_madd_epi16(down, weights), 8);
        __m128i bytes =
            _mm_or_si128(_mm_or_si128(g, _mm_slli_epi32(g, 8)), _mm_or_si128(_mm_slli_epi32(g, 16), opaque));
        if constexpr (KIND == SINK_ADD_SCALED) {
          auto scale = [&](__m128i lanes) {
            const __m128i x = _mm_add_epi16(_mm_mullo_epi16(lanes, factor), half);
            return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
          };
          bytes = _mm_packus_epi16(scale(_mm_unpacklo_epi8(bytes, zero)), scale(_mm_unpackhi_epi8(bytes, zero)));
        }
        __m128i* const to = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(to, _mm_adds_epu8(_mm_loadu_si128(to), bytes));
      }
    } else {
      // Each sample weighed in its own lanes with the same arithmetic as weigh(); the opaque
      // mask is laid on the weighed samples rather than on their pixels, which gives the same
      // bytes (pixels all opaque weigh to opaque, and the channels never mix).
      // A fraction in both words of its 32-bit lane.
      auto doubled_fraction = [&](__m128i at) {
        const __m128i f = _mm_and_si128(_mm_srli_epi32(at, 8), byte);
        return _mm_or_si128(f, _mm_slli_epi32(f, 16));
      };
      // One sample's pixel pairs weighed down by its fy (in every lane).
      auto weigh_down = [&](int64_t at, __m128i fy) {
        const __m128i top = _mm_unpacklo_epi8(load(pixels + at), zero);
        const __m128i bottom = _mm_unpacklo_epi8(load(below + at), zero);
        return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(top, 8), _mm_mullo_epi16(_mm_sub_epi16(bottom, top), fy)),
                              8);
      };
      // Two samples weighed down, weighed across by their fx (each in its sample's lanes).
      auto weigh_across = [&](__m128i first, __m128i second, __m128i fx) {
        const __m128i left = _mm_unpacklo_epi64(first, second), right = _mm_unpackhi_epi64(first, second);
        __m128i lanes = _mm_or_si128(
            _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(left, 8), _mm_mullo_epi16(_mm_sub_epi16(right, left), fx)), 8),
            dark_lanes);
        if constexpr (KIND == SINK_ADD_SCALED) {
          const __m128i x = _mm_add_epi16(_mm_mullo_epi16(lanes, factor), half);
          lanes = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        }
        return lanes;
      };
      for (; i + 3 < n; i += 4, us = _mm_add_epi32(us, step_u), vs = _mm_add_epi32(vs, step_v)) {
        int64_t o[4];
        offsets_of(to_offset, o);
        const __m128i any = _mm_or_si128(_mm_or_si128(_mm_or_si128(load(pixels + o[0]), load(below + o[0])),
                                                      _mm_or_si128(load(pixels + o[1]), load(below + o[1]))),
                                         _mm_or_si128(_mm_or_si128(load(pixels + o[2]), load(below + o[2])),
                                                      _mm_or_si128(load(pixels + o[3]), load(below + o[3]))));
        if (_mm_cvtsi128_si64(_mm_and_si128(any, kept_bits)) == 0) {
          emit_dark(i);
          continue;
        }
        const __m128i fx = doubled_fraction(us), fy = doubled_fraction(vs);
        const __m128i d0 = weigh_down(o[0], _mm_shuffle_epi32(fy, 0x00));
        const __m128i d1 = weigh_down(o[1], _mm_shuffle_epi32(fy, 0x55));
        const __m128i d2 = weigh_down(o[2], _mm_shuffle_epi32(fy, 0xAA));
        const __m128i d3 = weigh_down(o[3], _mm_shuffle_epi32(fy, 0xFF));
        const __m128i bytes = _mm_packus_epi16(weigh_across(d0, d1, _mm_unpacklo_epi32(fx, fx)),
                                               weigh_across(d2, d3, _mm_unpackhi_epi32(fx, fx)));
        __m128i* const to = reinterpret_cast<__m128i*>(out + i);
        if constexpr (KIND == SINK_STORE) {
          _mm_storeu_si128(to, bytes);
        } else {
          _mm_storeu_si128(to, _mm_adds_epu8(_mm_loadu_si128(to), bytes));
        }
      }
    }
  }

  // The rest in pairs: the positions (u, u + du, v, v + dv) in 32-bit lanes, for their fractions.
  __m128i at = _mm_set_epi32(static_cast<int32_t>(v + (i + 1) * dv), static_cast<int32_t>(v + i * dv),
                             static_cast<int32_t>(u + (i + 1) * du), static_cast<int32_t>(u + i * du));
  const __m128i step = _mm_set_epi32(static_cast<int32_t>(2 * dv), static_cast<int32_t>(2 * dv),
                                     static_cast<int32_t>(2 * du), static_cast<int32_t>(2 * du));
  for (; i + 1 < n; i += 2, at = _mm_add_epi32(at, step)) {
    const __m128i whole = _mm_srli_epi32(at, 16);  // x0 x0' y0 y0'
    const __m128i offsets = _mm_madd_epi16(_mm_shufflelo_epi16(_mm_packs_epi32(whole, whole), 0xD8), to_offset);
    const uint32_t* p1 = pixels + _mm_cvtsi128_si32(offsets);
    const uint32_t* p2 = pixels + _mm_cvtsi128_si32(_mm_srli_si128(offsets, 4));
    const __m128i t1 = load(p1), b1 = load(p1 + stride), t2 = load(p2), b2 = load(p2 + stride);
    const __m128i any = _mm_and_si128(_mm_or_si128(_mm_or_si128(t1, b1), _mm_or_si128(t2, b2)), kept_bits);
    if (_mm_cvtsi128_si64(any) == 0) {
      if constexpr (KIND == SINK_STORE) {
        out[i] = out[i + 1] = or_mask;
      } else {
        if (!skip_dark) emit(dark_lanes, i, true);
      }
      continue;
    }
    // The fractions as words fx1 fx2 fy1 fy2 (twice), each spread over the lanes it weighs.
    const __m128i f = _mm_and_si128(_mm_srli_epi32(at, 8), byte);
    const __m128i words = _mm_packs_epi32(f, f);
    const __m128i fy1 = _mm_shuffle_epi32(_mm_shufflelo_epi16(words, 0xAA), 0);
    const __m128i fy2 = _mm_shuffle_epi32(_mm_shufflelo_epi16(words, 0xFF), 0);
    const __m128i fx = _mm_shufflehi_epi16(_mm_shufflelo_epi16(words, 0x00), 0x55);
    const __m128i first = down(t1, b1, fy1);
    const __m128i second = down(t2, b2, fy2);
    const __m128i left = _mm_unpacklo_epi64(first, second), right = _mm_unpackhi_epi64(first, second);
    emit(_mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(left, 8), _mm_mullo_epi16(_mm_sub_epi16(right, left), fx)), 8), i,
         true);
  }
  if (i < n) {
    u += i * du;
    v += i * dv;
    const uint32_t* p = pixels + (v >> 16) * stride + (u >> 16);
    const uint32_t w = weigh(widen(load(p)), widen(load(p + stride)), static_cast<uint32_t>(u >> 8) & 255u,
                             static_cast<uint32_t>(v >> 8) & 255u);
    emit(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(w)), zero), i, false);
  }
#else
  // Without vector code the samples always go through the row buffer.
  static_assert(KIND == SINK_STORE);
  for (int32_t i = 0; i < n; ++i, u += du, v += dv) {
    const uint32_t* p = pixels + (v >> 16) * stride + (u >> 16);
    out[i] = bilinear(p[0] | or_mask, p[1] | or_mask, p[stride] | or_mask, p[stride + 1] | or_mask,
                      static_cast<uint32_t>(u >> 8) & 255u, static_cast<uint32_t>(v >> 8) & 255u);
  }
#endif
}

// The nearest whole number, halves away from zero, for |x| < 2^53 (llround without the
// library call): x minus its truncation is exact in that range.
inline int64_t round_half_away(double x) {
  int64_t t = static_cast<int64_t>(x);
  const double rest = x - static_cast<double>(t);
  if (rest >= 0.5) ++t;
  if (rest <= -0.5) --t;
  return t;
}

}  // namespace

void draw_turned_mapping(const TurnedImage& image, const double inv[6], int32_t left, int32_t top, int32_t x1,
                         int32_t y1, const Surface& target, const BlendSetup& setup) {
  // Bilinear samples touch the part from one pixel left of and above it.
  const int32_t reach = image.bilinear ? 1 : 0;
  AffineSampler s = {image.pixels, image.stride, image.width, image.height, image.or_mask, image.bilinear,
                     -reach,       image.width,  -reach,      image.height, nullptr};
  // Regions of the image that cannot change the target (black under add, clear under any
  // mode) are left out of every row.
  const uint32_t blank = blend_blank_bits(setup, target.has_alpha, s.or_mask != 0);
  // Add, the blend of glows and soft shapes, is done by the sampler itself (with vector code).
  SinkKind add_kind = SINK_STORE;
#if defined(__SSE2__)
  if (setup.kernel == KERNEL_ADD && !setup.invert) add_kind = setup.scaled ? SINK_ADD_SCALED : SINK_ADD;
#endif
  if (blank != 0 && image.may_skip_blank) {
    // The image rows the target rectangle reaches: its corners bound every sample centre, and
    // two rows more each way cover the filter's reach and the rounding of the steps.
    double v_min = 1e300, v_max = -1e300;
    for (const int32_t x : {left, x1}) {
      for (const int32_t y : {top, y1}) {
        const double v = inv[3] * x + inv[4] * y + inv[5];
        v_min = v < v_min ? v : v_min;
        v_max = v > v_max ? v : v_max;
      }
    }
    int32_t row_from = 0, row_to = s.height;
    if (v_min - 2 > 0) row_from = v_min - 2 < s.height ? static_cast<int32_t>(v_min - 2) : s.height;
    if (v_max + 2 < s.height) row_to = v_max + 2 > row_from ? static_cast<int32_t>(v_max + 2) : row_from;
    const LitRows* kept = lit_rows_kept(s.pixels, s.stride, s.width, s.height, image.stamp, blank);
    bool lit = false;
    if (kept) {
      lit = box_around_lit(s, row_from, row_to, [&](int32_t y, int32_t* from, int32_t* to) {
        *from = kept->from[y];
        *to = kept->to[y];
      });
      // Grey opaque images added (the backdrop's masks) are weighed one colour byte at a time.
      if (add_kind != SINK_STORE && s.bilinear && s.or_mask == 0xFF000000u) s.grey = kept->grey;
    } else {
      lit = box_around_lit(s, row_from, row_to, [&](int32_t y, int32_t* from, int32_t* to) {
        lit_span(s.pixels + static_cast<int64_t>(y) * s.stride, s.width, blank, from, to);
      });
    }
    if (!lit) return;
  }
  uint32_t* row_buffer = TURNED.row_buffer;
  const int64_t du = round_half_away(inv[0] * 65536.0), dv = round_half_away(inv[3] * 65536.0);
  const Step across = make_step(du), down = make_step(dv);
  // Whether the samples that can change the target may have pixels outside the part across
  // or down; an image with a blank border keeps them all inside.
  const bool u_may_leave = s.box_left < 0 || s.box_right > s.width - 1;
  const bool v_may_leave = s.box_top < 0 || s.box_bottom > s.height - 1;
  SampleSink add_sink = {nullptr, !target.has_alpha || s.or_mask == 0, {}};
  std::memcpy(add_sink.factor, setup.factor, 4);
  const int32_t n = x1 - left;
  for (int32_t y = top; y < y1; ++y) {
    // Every row's positions step from the rectangle's left column, in 1/65536 of a pixel.
    const double yc = y + 0.5;
    const double u0 = inv[0] * (left + 0.5) + inv[1] * yc + inv[2];
    const double v0 = inv[3] * (left + 0.5) + inv[4] * yc + inv[5];
    if (!(std::fabs(u0) < 1e9 && std::fabs(v0) < 1e9)) continue;
    int64_t u = round_half_away(u0 * 65536.0), v = round_half_away(v0 * 65536.0);
    uint32_t* const row = target.pixels + static_cast<int64_t>(y) * target.stride + left;
    if (s.bilinear) {
      u -= 32768;
      v -= 32768;
    }
    // Only the samples from first to end - 1, whose first tap lies in the box, can change the target.
    int32_t first = 0, end = n;
    inside_run(u - (static_cast<int64_t>(s.box_left) << 16), across,
               static_cast<int64_t>(s.box_right - s.box_left) << 16, &first, &end);
    inside_run(v - (static_cast<int64_t>(s.box_top) << 16), down,
               static_cast<int64_t>(s.box_bottom - s.box_top) << 16, &first, &end);
    if (first == end) continue;
    if (s.bilinear) {
      // Samples whose four pixels all lie inside the part form one run; they need no edge rules.
      int32_t lo = first, hi = end;
      if (u_may_leave) inside_run(u, across, static_cast<int64_t>(s.width - 1) << 16, &lo, &hi);
      if (v_may_leave) inside_run(v, down, static_cast<int64_t>(s.height - 1) << 16, &lo, &hi);
      auto at_edge = [&](int32_t i) {
        const int64_t x0 = (u + i * du) >> 16, y0 = (v + i * dv) >> 16;
        // All four pixels outside the part: transparent, no weighing.
        if (x0 < -1 || y0 < -1 || x0 >= s.width || y0 >= s.height) {
          row_buffer[i] = 0;
          return;
        }
        const uint32_t fx = static_cast<uint32_t>((u + i * du) >> 8) & 255u;
        const uint32_t fy = static_cast<uint32_t>((v + i * dv) >> 8) & 255u;
        const uint32_t p00 = fetch(s, x0, y0), p10 = fetch(s, x0 + 1, y0);
        const uint32_t p01 = fetch(s, x0, y0 + 1), p11 = fetch(s, x0 + 1, y0 + 1);
        row_buffer[i] = (p00 | p10 | p01 | p11) == 0 ? 0 : bilinear(p00, p10, p01, p11, fx, fy);
      };
      for (int32_t i = first; i < lo; ++i) at_edge(i);
      const int32_t past = hi > lo ? hi : lo;
      for (int32_t i = past; i < end; ++i) at_edge(i);
      if (add_kind != SINK_STORE) {
        // The edges through the blend, the inside added on the spot.
        if (lo > first) blend_row(setup, row + first, row_buffer + first, lo - first, SOURCE_ALPHA);
        if (end > past) blend_row(setup, row + past, row_buffer + past, end - past, SOURCE_ALPHA);
        SampleSink sink = add_sink;
        sink.to = row + lo;
        const int64_t ul = u + lo * du, vl = v + lo * dv;
        if (add_kind == SINK_ADD) {
          if (s.grey) {
            sample_inside<SINK_ADD, true>(s, ul, vl, du, dv, sink, hi - lo);
          } else {
            sample_inside<SINK_ADD, false>(s, ul, vl, du, dv, sink, hi - lo);
          }
        } else if (s.grey) {
          sample_inside<SINK_ADD_SCALED, true>(s, ul, vl, du, dv, sink, hi - lo);
        } else {
          sample_inside<SINK_ADD_SCALED, false>(s, ul, vl, du, dv, sink, hi - lo);
        }
        continue;
      }
      const SampleSink sink = {row_buffer + lo, false, {}};
      sample_inside<SINK_STORE, false>(s, u + lo * du, v + lo * dv, du, dv, sink, hi - lo);
    } else {
      for (int32_t i = first; i < end; ++i) row_buffer[i] = fetch(s, (u + i * du) >> 16, (v + i * dv) >> 16);
    }
    blend_row(setup, row + first, row_buffer + first, end - first, SOURCE_ALPHA);
  }
}
