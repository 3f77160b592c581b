// Drawing images: every role becomes a mapping from the image (or a part of it) to the
// target. Whole-pixel placements copy rows directly, turned images are resampled here, and
// scaled and projective ones by pixman; every row then goes through the blend arithmetic.
#include "media/draw_images.h"

#include <pixman.h>

#if defined(__SSE2__)
#include <emmintrin.h>  // the bilinear weighing
#endif

#include <cmath>    // floor, ceil, cos, sin
#include <cstring>  // memcpy
#include <utility>  // swap

#include "media/blend.h"
#include "media/canvas.h"
#include "media/images.h"

namespace {

constexpr int32_t BAND_ROWS = 32;

struct DrawImagesRecord {
  uint32_t band[BLEND_MAX_ROW * BAND_ROWS];
  pixman_image_t* band_image;
  // For each row of sample positions of a turned draw, the columns where a sample can change
  // the target (see lit_taps); one row above the image and one below for the filter's reach.
  int32_t lit_from[IMAGE_MAX_SIDE + 2];
  int32_t lit_to[IMAGE_MAX_SIDE + 2];
};
DrawImagesRecord DRAW_IMAGES = {};

// dest = M · (u, v, 1) for (u, v) in the part's own pixel coordinates (0..width, 0..height).
struct Mapping {
  double m[9];
};

Mapping multiply(const Mapping& a, const Mapping& b) {
  Mapping r = {};
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j)
      for (int32_t k = 0; k < 3; ++k) r.m[i * 3 + j] += a.m[i * 3 + k] * b.m[k * 3 + j];
  return r;
}

Mapping translation(double x, double y) { return {{1, 0, x, 0, 1, y, 0, 0, 1}}; }
Mapping scaling(double sx, double sy) { return {{sx, 0, 0, 0, sy, 0, 0, 0, 1}}; }
Mapping rotation(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {{c, -s, 0, s, c, 0, 0, 0, 1}};
}

bool whole(double v) { return std::fabs(v) < 1e9 && v == std::floor(v); }

pixman_image_t* band_image() {
  if (!DRAW_IMAGES.band_image) {
    DRAW_IMAGES.band_image = pixman_image_create_bits(PIXMAN_a8r8g8b8, BLEND_MAX_ROW, BAND_ROWS, DRAW_IMAGES.band,
                                                      BLEND_MAX_ROW * 4);
  }
  return DRAW_IMAGES.band_image;
}

// Copies rows of the part straight onto the target, shifted by (dx, dy).
void draw_shifted(const ImageSlot& img, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx, int32_t dy,
                  const Surface& target, const int32_t clip[4], const BlendSetup& setup, SourceAlpha alpha) {
  const int32_t x0 = dx > clip[0] ? dx : clip[0];
  const int32_t y0 = dy > clip[1] ? dy : clip[1];
  const int32_t x1 = dx + sw < clip[2] ? dx + sw : clip[2];
  const int32_t y1 = dy + sh < clip[3] ? dy + sh : clip[3];
  if (x0 >= x1 || y0 >= y1) return;
  for (int32_t y = y0; y < y1; ++y) {
    const uint32_t* src = img.pixels + static_cast<int64_t>(sy + y - dy) * img.width + sx + (x0 - dx);
    uint32_t* dst = target.pixels + static_cast<int64_t>(y) * target.stride + x0;
    blend_row(setup, dst, src, x1 - x0, alpha);
  }
}

// Resampling of turned (rotated or sheared) affine mappings, done here rather than by pixman:
// it visits only the pixels of each row that the image can reach, where pixman would
// resample the whole bounding box, and costs no set-up per draw. Pixels are sampled at
// their centres; bilinear filtering weighs the four nearest image pixels in 1/256 steps.
struct AffineSampler {
  const uint32_t* pixels;  // the part's top-left pixel
  int32_t stride, width, height;
  uint32_t or_mask;        // 0xFF000000 draws the image opaque
  bool bilinear;
  // Where samples can change the target, by the sample's first tap (x0, y0): the columns
  // lit_from[y0 + 1] <= x0 < lit_to[y0 + 1], all inside lit_left <= x0 < lit_right,
  // lit_top <= y0 < lit_bottom. lit_from is null when every sample can.
  const int32_t* lit_from;
  const int32_t* lit_to;
  int32_t lit_left, lit_right, lit_top, lit_bottom;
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

// floor and ceil by truncation, exact where a double holds every whole number (and cheaper
// than the library's without SSE4.1).
inline double floor_of(double t) {
  if (!(std::fabs(t) < 4e15)) return std::floor(t);
  const double i = static_cast<double>(static_cast<int64_t>(t));
  return i > t ? i - 1 : i;
}
inline double ceil_of(double t) {
  if (!(std::fabs(t) < 4e15)) return std::ceil(t);
  const double i = static_cast<double>(static_cast<int64_t>(t));
  return i < t ? i + 1 : i;
}

// The range of target columns [*xa, *xb) whose centres X + 0.5 give lo < k·(X + 0.5) + base < hi,
// cut to what was passed in (widened by a pixel; the sampler checks every pixel anyway).
void narrow_columns(double k, double base, double lo, double hi, int32_t* xa, int32_t* xb) {
  if (std::fabs(k) < 1e-12) {
    if (!(base > lo - 1e-9 && base < hi + 1e-9)) *xb = *xa;
    return;
  }
  double t1 = (lo - base) / k - 0.5, t2 = (hi - base) / k - 0.5;
  if (t1 > t2) std::swap(t1, t2);
  const double from = floor_of(t1) - 1, to = ceil_of(t2) + 2;
  if (from > *xa) *xa = from >= *xb ? *xb : static_cast<int32_t>(from);
  if (to < *xb) *xb = to <= *xa ? *xa : static_cast<int32_t>(to);
}

// A fixed-point step along a row of samples (1/65536 of a pixel), with its inverse for
// first guesses.
struct Step {
  int64_t step;
  double per_step;  // 1 / step, or 0 for no step
};
Step make_step(int64_t step) { return {step, step != 0 ? 1.0 / static_cast<double>(step) : 0.0}; }

// Narrows [*lo, *hi) to the i with 0 <= start + i·step < limit (a single run, as the sum is
// linear in i).
void inside_run(int64_t start, Step s, int64_t limit, int32_t* lo, int32_t* hi) {
  auto inside = [&](int32_t i) {
    const int64_t at = start + i * s.step;
    return at >= 0 && at < limit;
  };
  if (*lo >= *hi) return;
  if (s.step == 0) {
    if (!inside(*lo)) *hi = *lo;
    return;
  }
  const int32_t first = *lo, last = *hi;
  // A first guess from the real solution (off by at most one), then exact steps to the ends.
  double a = -static_cast<double>(start) * s.per_step;
  double b = (static_cast<double>(limit) - static_cast<double>(start)) * s.per_step;
  if (a > b) std::swap(a, b);
  if (a > *lo) *lo = a >= *hi ? *hi : static_cast<int32_t>(a);
  if (b + 1 < *hi) *hi = b + 1 <= *lo ? *lo : static_cast<int32_t>(b + 1);
  while (*lo < *hi && !inside(*lo)) ++*lo;
  while (*hi > *lo && !inside(*hi - 1)) --*hi;
  while (*lo > first && inside(*lo - 1)) --*lo;
  while (*hi > *lo && *hi < last && inside(*hi)) ++*hi;
}

// Rows without a lit pixel get this empty range (from above to, far outside any column).
constexpr int32_t UNLIT_FROM = IMAGE_MAX_SIDE * 4, UNLIT_TO = -IMAGE_MAX_SIDE * 4;

// The first and one past the last column of a row of n pixels holding a pixel with any of the
// key bits, or the unlit range.
void lit_span(const uint32_t* row, int32_t n, uint32_t key, int32_t* from, int32_t* to) {
  int32_t a = 0, b = n;
#if defined(__SSE2__)
  const __m128i bits = _mm_set1_epi32(static_cast<int32_t>(key)), zero = _mm_setzero_si128();
  // Four pixels at a time: the mask has a set nibble for every pixel without key bits.
  auto blank = [&](const uint32_t* p) {
    const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), bits);
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi32(v, zero)));
  };
  for (; a + 4 <= n; a += 4) {
    const uint32_t m = blank(row + a);
    if (m != 0xFFFFu) {
      a += __builtin_ctz(~m) / 4;
      break;
    }
  }
#endif
  while (a < n && !(row[a] & key)) ++a;
  if (a == n) {
    *from = UNLIT_FROM;
    *to = UNLIT_TO;
    return;
  }
#if defined(__SSE2__)
  for (; b - 4 >= a; b -= 4) {
    const uint32_t m = ~blank(row + b - 4) & 0xFFFFu;
    if (m != 0) {
      b = b - 4 + (31 - __builtin_clz(m)) / 4 + 1;
      break;
    }
  }
#endif
  while (!(row[b - 1] & key)) --b;
  *from = a;
  *to = b;
}

// Fills the sampler's lit ranges for source pixels holding any of the key bits: a sample is
// lit when one of the pixels it weighs is (nearest filtering weighs one, bilinear the four
// from (x0, y0) to (x0 + 1, y0 + 1)). Returns false when no pixel is lit.
bool lit_taps(AffineSampler& s, uint32_t key) {
  int32_t* from = DRAW_IMAGES.lit_from;
  int32_t* to = DRAW_IMAGES.lit_to;
  from[0] = UNLIT_FROM;
  to[0] = UNLIT_TO;
  for (int32_t y = 0; y < s.height; ++y) lit_span(s.pixels + static_cast<int64_t>(y) * s.stride, s.width, key, &from[y + 1], &to[y + 1]);
  from[s.height + 1] = UNLIT_FROM;
  to[s.height + 1] = UNLIT_TO;
  // Bilinear samples reach one row down and one column right of their first tap.
  const int32_t rows = s.bilinear ? s.height + 1 : s.height + 2;
  if (s.bilinear) {
    for (int32_t r = 0; r < rows; ++r) {
      from[r] = (from[r] < from[r + 1] ? from[r] : from[r + 1]) - 1;
      to[r] = to[r] > to[r + 1] ? to[r] : to[r + 1];
    }
  }
  s.lit_left = UNLIT_FROM;
  s.lit_right = UNLIT_TO;
  s.lit_top = UNLIT_FROM;
  s.lit_bottom = UNLIT_TO;
  for (int32_t r = 0; r < rows; ++r) {
    if (from[r] >= to[r]) continue;
    s.lit_left = from[r] < s.lit_left ? from[r] : s.lit_left;
    s.lit_right = to[r] > s.lit_right ? to[r] : s.lit_right;
    s.lit_top = r - 1 < s.lit_top ? r - 1 : s.lit_top;
    s.lit_bottom = r;
  }
  s.lit_from = from;
  s.lit_to = to;
  return s.lit_left < s.lit_right;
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
template <SinkKind KIND>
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
  // The positions of a pair of samples (u, u + du, v, v + dv) in 32-bit lanes, for their
  // fractions: inside the part they stay below 2^28, and so do the steps of runs of two or more.
  __m128i at = _mm_set_epi32(static_cast<int32_t>(v + dv), static_cast<int32_t>(v), static_cast<int32_t>(u + du),
                             static_cast<int32_t>(u));
  const __m128i step = _mm_set_epi32(static_cast<int32_t>(2 * dv), static_cast<int32_t>(2 * dv),
                                     static_cast<int32_t>(2 * du), static_cast<int32_t>(2 * du));
  const __m128i byte = _mm_set1_epi32(255);
  // Pixels whose colour bits (and, drawn with transparency, alpha) are all zero weigh to
  // exactly the opaque mask: the dark background of soft shapes costs no arithmetic.
  const __m128i kept_bits = _mm_andnot_si128(opaque, _mm_set1_epi32(-1));
  const __m128i dark_lanes = _mm_unpacklo_epi8(opaque, zero);
  const bool skip_dark = KIND != SINK_STORE && sink.dark_is_nothing;
  int32_t i = 0;
  for (; i + 1 < n; i += 2, u += 2 * du, v += 2 * dv, at = _mm_add_epi32(at, step)) {
    const int64_t u2 = u + du, v2 = v + dv;
    const uint32_t* p1 = pixels + (v >> 16) * stride + (u >> 16);
    const uint32_t* p2 = pixels + (v2 >> 16) * stride + (u2 >> 16);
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

// Samples and blends the rows top..y1-1, columns left..x1-1, of an affine mapping whose
// inverse (target to part) is u = a·X + b·Y + c, v = d·X + e·Y + f.
void draw_affine(const AffineSampler& s, const double inv[6], int32_t left, int32_t top, int32_t x1, int32_t y1,
                 const Surface& target, const BlendSetup& setup) {
  // Where a sample still touches the part: bilinear reaches half a pixel further out.
  const double reach = s.bilinear ? 0.5 : 0.0;
  uint32_t* row_buffer = DRAW_IMAGES.band;
  const int64_t du = round_half_away(inv[0] * 65536.0), dv = round_half_away(inv[3] * 65536.0);
  const Step across = make_step(du), down = make_step(dv);
  // Add, the blend of glows and soft shapes, is done by the sampler itself (with vector code).
  SinkKind add_kind = SINK_STORE;
#if defined(__SSE2__)
  if (setup.kernel == KERNEL_ADD && !setup.invert) add_kind = setup.scaled ? SINK_ADD_SCALED : SINK_ADD;
#endif
  SampleSink add_sink = {nullptr, !target.has_alpha || s.or_mask == 0, {}};
  std::memcpy(add_sink.factor, setup.factor, 4);
  for (int32_t y = top; y < y1; ++y) {
    const double yc = y + 0.5;
    int32_t xa = left, xb = x1;
    narrow_columns(inv[0], inv[1] * yc + inv[2], -reach, s.width + reach, &xa, &xb);
    narrow_columns(inv[3], inv[4] * yc + inv[5], -reach, s.height + reach, &xa, &xb);
    if (xa >= xb) continue;
    const double u0 = inv[0] * (xa + 0.5) + inv[1] * yc + inv[2];
    const double v0 = inv[3] * (xa + 0.5) + inv[4] * yc + inv[5];
    if (!(std::fabs(u0) < 1e9 && std::fabs(v0) < 1e9)) continue;
    int64_t u = round_half_away(u0 * 65536.0), v = round_half_away(v0 * 65536.0);
    const int32_t n = xb - xa;
    uint32_t* const row = target.pixels + static_cast<int64_t>(y) * target.stride + xa;
    if (s.bilinear) {
      u -= 32768;
      v -= 32768;
    }
    // The samples from first to end - 1 are the ones that can change the target.
    int32_t first = 0, end = n;
    if (s.lit_from) {
      inside_run(u - (static_cast<int64_t>(s.lit_left) << 16), across,
                 static_cast<int64_t>(s.lit_right - s.lit_left) << 16, &first, &end);
      inside_run(v - (static_cast<int64_t>(s.lit_top) << 16), down,
                 static_cast<int64_t>(s.lit_bottom - s.lit_top) << 16, &first, &end);
      auto lit = [&](int32_t i) {
        const int64_t x0 = (u + i * du) >> 16, r = ((v + i * dv) >> 16) + 1;
        return x0 >= s.lit_from[r] && x0 < s.lit_to[r];
      };
      while (first < end && !lit(first)) ++first;
      while (end > first && !lit(end - 1)) --end;
      if (first == end) continue;
    }
    if (s.bilinear) {
      // Samples whose four pixels all lie inside the part form one run; they need no edge rules.
      int32_t lo = first, hi = end;
      inside_run(u, across, static_cast<int64_t>(s.width - 1) << 16, &lo, &hi);
      inside_run(v, down, static_cast<int64_t>(s.height - 1) << 16, &lo, &hi);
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
        blend_row(setup, row + first, row_buffer + first, lo - first, SOURCE_ALPHA);
        blend_row(setup, row + past, row_buffer + past, end - past, SOURCE_ALPHA);
        SampleSink sink = add_sink;
        sink.to = row + lo;
        if (add_kind == SINK_ADD) {
          sample_inside<SINK_ADD>(s, u + lo * du, v + lo * dv, du, dv, sink, hi - lo);
        } else {
          sample_inside<SINK_ADD_SCALED>(s, u + lo * du, v + lo * dv, du, dv, sink, hi - lo);
        }
        continue;
      }
      const SampleSink sink = {row_buffer + lo, false, {}};
      sample_inside<SINK_STORE>(s, u + lo * du, v + lo * dv, du, dv, sink, hi - lo);
    } else {
      for (int32_t i = first; i < end; ++i) row_buffer[i] = fetch(s, (u + i * du) >> 16, (v + i * dv) >> 16);
    }
    blend_row(setup, row + first, row_buffer + first, end - first, SOURCE_ALPHA);
  }
}

// Draws the part (sx, sy, sw, sh) of an image through the mapping map.
void draw_mapped(int32_t handle, int32_t sx, int32_t sy, int32_t sw, int32_t sh, const Mapping& map,
                 int32_t transparent) {
  const ImageSlot* img = image_slot(handle);
  if (!img) return;
  const Surface target = canvas_target_surface();
  if (!target.pixels) return;
  // Cut the part to the image (callers keep sx, sy >= 0).
  if (sx < 0 || sy < 0) return;
  if (static_cast<int64_t>(sx) + sw > img->width) sw = img->width - sx;
  if (static_cast<int64_t>(sy) + sh > img->height) sh = img->height - sy;
  if (sw <= 0 || sh <= 0) return;
  int32_t clip[4];
  canvas_effective_clip(target, &clip[0], &clip[1], &clip[2], &clip[3]);
  if (clip[0] >= clip[2] || clip[1] >= clip[3]) return;
  const BlendSetup setup = blend_setup_current();
  if (setup.no_effect) return;
  const SourceAlpha alpha = !img->has_alpha ? SOURCE_OPAQUE : (transparent ? SOURCE_ALPHA : SOURCE_FORCE_OPAQUE);
  const double* m = map.m;
  const bool affine = m[6] == 0 && m[7] == 0 && m[8] == 1;
  const bool axis = affine && m[1] == 0 && m[3] == 0;

  // Placements at whole pixels, and unscaled ones under nearest filtering, are plain shifts:
  // pixel i of the target shows the part's pixel whose span holds i's centre.
  if (axis && m[0] == 1 && m[4] == 1 && std::fabs(m[2]) < 1e9 && std::fabs(m[5]) < 1e9 &&
      ((whole(m[2]) && whole(m[5])) || CANVAS.state.filter == FILTER_NEAREST)) {
    const int32_t dx = static_cast<int32_t>(std::ceil(m[2] - 0.5));
    const int32_t dy = static_cast<int32_t>(std::ceil(m[5] - 0.5));
    draw_shifted(*img, sx, sy, sw, sh, dx, dy, target, clip, setup, alpha);
    return;
  }

  // The target pixels the mapped part can touch.
  double min_x = 1e18, min_y = 1e18, max_x = -1e18, max_y = -1e18;
  const double corners[4][2] = {{0, 0}, {double(sw), 0}, {double(sw), double(sh)}, {0, double(sh)}};
  for (const auto& c : corners) {
    const double w = m[6] * c[0] + m[7] * c[1] + m[8];
    if (!(w > 1e-9)) return;  // the part would reach past the horizon
    const double x = (m[0] * c[0] + m[1] * c[1] + m[2]) / w;
    const double y = (m[3] * c[0] + m[4] * c[1] + m[5]) / w;
    min_x = x < min_x ? x : min_x;
    max_x = x > max_x ? x : max_x;
    min_y = y < min_y ? y : min_y;
    max_y = y > max_y ? y : max_y;
  }
  // Axis-aligned draws cover the pixels whose centres fall inside; others every pixel they
  // touch (sampling outside the image gives transparent pixels there).
  double fx0 = axis ? std::ceil(min_x - 0.5) : std::floor(min_x);
  double fy0 = axis ? std::ceil(min_y - 0.5) : std::floor(min_y);
  double fx1 = axis ? std::ceil(max_x - 0.5) : std::ceil(max_x);
  double fy1 = axis ? std::ceil(max_y - 0.5) : std::ceil(max_y);
  fx0 = fx0 < clip[0] ? clip[0] : fx0;
  fy0 = fy0 < clip[1] ? clip[1] : fy0;
  fx1 = fx1 > clip[2] ? clip[2] : fx1;
  fy1 = fy1 > clip[3] ? clip[3] : fy1;
  if (!(fx0 < fx1) || !(fy0 < fy1)) return;
  const int32_t left = static_cast<int32_t>(fx0), top = static_cast<int32_t>(fy0);
  const int32_t x1 = static_cast<int32_t>(fx1), y1 = static_cast<int32_t>(fy1);

  // Pixman maps target points to image points: the inverse of the mapping.
  pixman_f_transform forward, inverse;
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) forward.m[i][j] = m[i * 3 + j];
  if (!pixman_f_transform_invert(&inverse, &forward)) return;

  if (affine && !axis) {
    // An image turned and shrunk below a millionth of a pixel shows nothing.
    if (!(std::fabs(inverse.m[0][0]) < 1e6 && std::fabs(inverse.m[1][0]) < 1e6)) return;
    const double inv[6] = {inverse.m[0][0], inverse.m[0][1], inverse.m[0][2],
                           inverse.m[1][0], inverse.m[1][1], inverse.m[1][2]};
    AffineSampler sampler = {img->pixels + static_cast<int64_t>(sy) * img->width + sx,
                                   img->width,
                                   sw,
                                   sh,
                                   (!transparent || !img->has_alpha) ? 0xFF000000u : 0u,
                                   CANVAS.state.filter == FILTER_BILINEAR,
                                   nullptr,
                                   nullptr,
                                   0,
                                   0,
                                   0,
                                   0};
    // Regions of the image that cannot change the target (black under add, clear under any
    // mode) are left out of every row. An image drawn onto itself keeps every pixel, as its
    // blank regions may fill while it is drawn.
    const uint32_t blank = blend_blank_bits(setup, target.has_alpha, sampler.or_mask != 0);
    if (blank != 0 && img->pixels != target.pixels && !lit_taps(sampler, blank)) return;
    draw_affine(sampler, inv, left, top, x1, y1, target, setup);
    return;
  }
  // Axis-aligned scaling and projective mappings (four corners not forming a parallelogram)
  // are pixman's: it has vector code for the first and is the only one with the second.
  pixman_transform fixed;
  if (!pixman_transform_from_pixman_f_transform(&fixed, &inverse)) return;
  pixman_image_t* view = transparent ? img->with_alpha : img->opaque;
  pixman_image_t* part = view;
  if (sx != 0 || sy != 0 || sw != img->width || sh != img->height) {
    part = pixman_image_create_bits(transparent && img->has_alpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, sw, sh,
                                    img->pixels + static_cast<int64_t>(sy) * img->width + sx, img->width * 4);
    if (!part) return;
  }
  pixman_image_set_transform(part, &fixed);
  pixman_image_set_filter(part, CANVAS.state.filter == FILTER_BILINEAR ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST,
                          nullptr, 0);
  pixman_image_set_repeat(part, axis ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
  pixman_image_t* band = band_image();
  const int32_t width = x1 - left;
  for (int32_t y = top; y < y1; y += BAND_ROWS) {
    const int32_t rows = y1 - y < BAND_ROWS ? y1 - y : BAND_ROWS;
    pixman_image_composite32(PIXMAN_OP_SRC, part, nullptr, band, left, y, 0, 0, 0, 0, width, rows);
    for (int32_t r = 0; r < rows; ++r) {
      uint32_t* dst = target.pixels + static_cast<int64_t>(y + r) * target.stride + left;
      blend_row(setup, dst, DRAW_IMAGES.band + static_cast<int64_t>(r) * BLEND_MAX_ROW, width, SOURCE_ALPHA);
    }
  }
  if (part != view) {
    pixman_image_unref(part);
  } else {
    pixman_image_set_transform(view, nullptr);
  }
}

int32_t image_width(int32_t handle) {
  int32_t w = 0, h = 0;
  image_size(handle, &w, &h);
  return w;
}

int32_t image_height(int32_t handle) {
  int32_t w = 0, h = 0;
  image_size(handle, &w, &h);
  return h;
}

// Scale, turn and place an image about the point (px, py) of it; mirrored flips it about the
// vertical line through that point.
void draw_turned(double x, double y, double px, double py, double scale, double angle, int32_t handle,
                 int32_t transparent, int32_t mirrored) {
  int32_t w = 0, h = 0;
  if (image_size(handle, &w, &h) < 0) return;
  Mapping map = multiply(translation(x, y), multiply(rotation(angle), scaling(mirrored ? -scale : scale, scale)));
  map = multiply(map, translation(-px, -py));
  draw_mapped(handle, 0, 0, w, h, map, transparent);
}

}  // namespace

void draw_image(int32_t x, int32_t y, int32_t handle, int32_t transparent) {
  draw_mapped(handle, 0, 0, image_width(handle), image_height(handle), translation(x, y), transparent);
}

void draw_image_f(double x, double y, int32_t handle, int32_t transparent) {
  draw_mapped(handle, 0, 0, image_width(handle), image_height(handle), translation(x, y), transparent);
}

void draw_image_mirrored(double x, double y, int32_t handle, int32_t transparent) {
  const int32_t w = image_width(handle);
  draw_mapped(handle, 0, 0, w, image_height(handle), {{-1, 0, x + w, 0, 1, y, 0, 0, 1}}, transparent);
}

void draw_image_stretched(double x1, double y1, double x2, double y2, int32_t handle, int32_t transparent) {
  const int32_t w = image_width(handle), h = image_height(handle);
  if (w <= 0 || h <= 0) return;
  draw_mapped(handle, 0, 0, w, h, {{(x2 - x1) / w, 0, x1, 0, (y2 - y1) / h, y1, 0, 0, 1}}, transparent);
}

void draw_image_rotated(double x, double y, double scale, double angle, int32_t handle, int32_t transparent,
                        int32_t mirrored) {
  draw_turned(x, y, image_width(handle) / 2.0, image_height(handle) / 2.0, scale, angle, handle, transparent,
              mirrored);
}

void draw_image_rotated_pivot(double x, double y, double pivot_x, double pivot_y, double scale, double angle,
                              int32_t handle, int32_t transparent, int32_t mirrored) {
  draw_turned(x, y, pivot_x, pivot_y, scale, angle, handle, transparent, mirrored);
}

void draw_image_quad(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     int32_t handle, int32_t transparent) {
  const int32_t w = image_width(handle), h = image_height(handle);
  if (w <= 0 || h <= 0) return;
  // The square (0, 0)-(1, 1) onto the four points, then the image onto the square.
  const double dx1 = x2 - x3, dx2 = x4 - x3, dx3 = x1 - x2 + x3 - x4;
  const double dy1 = y2 - y3, dy2 = y4 - y3, dy3 = y1 - y2 + y3 - y4;
  Mapping square;
  if (dx3 == 0 && dy3 == 0) {
    square = {{x2 - x1, x3 - x2, x1, y2 - y1, y3 - y2, y1, 0, 0, 1}};
  } else {
    const double det = dx1 * dy2 - dx2 * dy1;
    if (det == 0) return;
    const double g = (dx3 * dy2 - dx2 * dy3) / det;
    const double hh = (dx1 * dy3 - dx3 * dy1) / det;
    square = {{x2 - x1 + g * x2, x4 - x1 + hh * x4, x1, y2 - y1 + g * y2, y4 - y1 + hh * y4, y1, g, hh, 1}};
  }
  draw_mapped(handle, 0, 0, w, h, multiply(square, scaling(1.0 / w, 1.0 / h)), transparent);
}

void draw_image_part(int32_t x, int32_t y, int32_t src_x, int32_t src_y, int32_t width, int32_t height,
                     int32_t handle, int32_t transparent) {
  // A part starting left of or above the image keeps its placement for the pixels it has.
  const int64_t cut_x = src_x < 0 ? -static_cast<int64_t>(src_x) : 0;
  const int64_t cut_y = src_y < 0 ? -static_cast<int64_t>(src_y) : 0;
  if (cut_x >= width || cut_y >= height) return;
  draw_mapped(handle, static_cast<int32_t>(src_x + cut_x), static_cast<int32_t>(src_y + cut_y),
              static_cast<int32_t>(width - cut_x), static_cast<int32_t>(height - cut_y),
              translation(static_cast<double>(x) + cut_x, static_cast<double>(y) + cut_y), transparent);
}
