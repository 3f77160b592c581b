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

// The range of target columns [*xa, *xb) whose centres X + 0.5 give lo < k·(X + 0.5) + base < hi,
// cut to what was passed in (widened by a pixel; the sampler checks every pixel anyway).
void narrow_columns(double k, double base, double lo, double hi, int32_t* xa, int32_t* xb) {
  if (std::fabs(k) < 1e-12) {
    if (!(base > lo - 1e-9 && base < hi + 1e-9)) *xb = *xa;
    return;
  }
  double t1 = (lo - base) / k - 0.5, t2 = (hi - base) / k - 0.5;
  if (t1 > t2) std::swap(t1, t2);
  const double from = std::floor(t1) - 1, to = std::ceil(t2) + 2;
  if (from > *xa) *xa = from >= *xb ? *xb : static_cast<int32_t>(from);
  if (to < *xb) *xb = to <= *xa ? *xa : static_cast<int32_t>(to);
}

// Narrows [*lo, *hi) to the i with 0 <= start + i·step < limit (a single run, as the sum is
// linear in i).
void inside_run(int64_t start, int64_t step, int64_t limit, int32_t* lo, int32_t* hi) {
  auto inside = [&](int32_t i) {
    const int64_t at = start + i * step;
    return at >= 0 && at < limit;
  };
  if (*lo >= *hi) return;
  if (step == 0) {
    if (!inside(*lo)) *hi = *lo;
    return;
  }
  const int32_t first = *lo;
  // A first guess from the real solution, then exact steps to the ends.
  double a = -static_cast<double>(start) / static_cast<double>(step);
  double b = (static_cast<double>(limit) - static_cast<double>(start)) / static_cast<double>(step);
  if (a > b) std::swap(a, b);
  if (a > *lo) *lo = a >= *hi ? *hi : static_cast<int32_t>(a);
  if (b + 1 < *hi) *hi = b + 1 <= *lo ? *lo : static_cast<int32_t>(b + 1);
  while (*lo < *hi && !inside(*lo)) ++*lo;
  while (*hi > *lo && !inside(*hi - 1)) --*hi;
  while (*lo > first && inside(*lo - 1)) --*lo;
}

// Bilinear samples of n points whose four pixels are known to lie inside the part.
void sample_inside(const AffineSampler& s, int64_t u, int64_t v, int64_t du, int64_t dv, uint32_t* out, int32_t n) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(s.or_mask));
  // The left and right pixel pair of the row at p, widened to 16-bit lanes.
  auto pair = [&](const uint32_t* p) {
    return _mm_unpacklo_epi8(_mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), opaque), zero);
  };
  // Pixel pairs share the step across: the same arithmetic as weigh(), two samples at once.
  auto down = [&](const uint32_t* p, int64_t at_v) {
    const __m128i top = pair(p), bottom = pair(p + s.stride);
    const __m128i fy = _mm_set1_epi16(static_cast<int16_t>((at_v >> 8) & 255));
    return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(top, 8), _mm_mullo_epi16(_mm_sub_epi16(bottom, top), fy)), 8);
  };
  // Pixels whose colour bits (and, drawn with transparency, alpha) are all zero weigh to
  // exactly the opaque mask: the dark background of soft shapes costs no arithmetic.
  const uint64_t kept_bits = ~(static_cast<uint64_t>(s.or_mask) << 32 | s.or_mask);
  auto row_pair = [](const uint32_t* p) {
    uint64_t bits;
    std::memcpy(&bits, p, sizeof bits);
    return bits;
  };
  int32_t i = 0;
  for (; i + 1 < n; i += 2, u += 2 * du, v += 2 * dv) {
    const int64_t u2 = u + du, v2 = v + dv;
    const uint32_t* p1 = s.pixels + (v >> 16) * s.stride + (u >> 16);
    const uint32_t* p2 = s.pixels + (v2 >> 16) * s.stride + (u2 >> 16);
    if (((row_pair(p1) | row_pair(p1 + s.stride) | row_pair(p2) | row_pair(p2 + s.stride)) & kept_bits) == 0) {
      out[i] = out[i + 1] = s.or_mask;
      continue;
    }
    const __m128i first = down(p1, v);
    const __m128i second = down(p2, v2);
    const __m128i left = _mm_unpacklo_epi64(first, second), right = _mm_unpackhi_epi64(first, second);
    const __m128i fx = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<int16_t>((u >> 8) & 255)),
                                          _mm_set1_epi16(static_cast<int16_t>((u2 >> 8) & 255)));
    const __m128i across =
        _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(left, 8), _mm_mullo_epi16(_mm_sub_epi16(right, left), fx)), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(across, across));
  }
  if (i < n) {
    const uint32_t* p = s.pixels + (v >> 16) * s.stride + (u >> 16);
    out[i] = weigh(pair(p), pair(p + s.stride), static_cast<uint32_t>(u >> 8) & 255u, static_cast<uint32_t>(v >> 8) & 255u);
  }
#else
  for (int32_t i = 0; i < n; ++i, u += du, v += dv) {
    const uint32_t* p = s.pixels + (v >> 16) * s.stride + (u >> 16);
    out[i] = bilinear(p[0] | s.or_mask, p[1] | s.or_mask, p[s.stride] | s.or_mask, p[s.stride + 1] | s.or_mask,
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
    const int64_t du = round_half_away(inv[0] * 65536.0), dv = round_half_away(inv[3] * 65536.0);
    const int32_t n = xb - xa;
    if (s.bilinear) {
      u -= 32768;
      v -= 32768;
      // Samples whose four pixels all lie inside the part form one run; they need no edge rules.
      int32_t lo = 0, hi = n;
      inside_run(u, du, static_cast<int64_t>(s.width - 1) << 16, &lo, &hi);
      inside_run(v, dv, static_cast<int64_t>(s.height - 1) << 16, &lo, &hi);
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
      for (int32_t i = 0; i < lo; ++i) at_edge(i);
      sample_inside(s, u + lo * du, v + lo * dv, du, dv, row_buffer + lo, hi - lo);
      for (int32_t i = hi > lo ? hi : lo; i < n; ++i) at_edge(i);
    } else {
      for (int32_t i = 0; i < n; ++i, u += du, v += dv) row_buffer[i] = fetch(s, u >> 16, v >> 16);
    }
    blend_row(setup, target.pixels + static_cast<int64_t>(y) * target.stride + xa, row_buffer, n, SOURCE_ALPHA);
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
    const AffineSampler sampler = {img->pixels + static_cast<int64_t>(sy) * img->width + sx,
                                   img->width,
                                   sw,
                                   sh,
                                   (!transparent || !img->has_alpha) ? 0xFF000000u : 0u,
                                   CANVAS.state.filter == FILTER_BILINEAR};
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
