// Lit spans of image rows, and the parts looked through kept by their pixels' stamp.
#include "media/lit_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>  // four pixels at a time
#endif

#include <cstdlib>  // malloc, free

namespace {

// The backdrop's effects turn up to five mask images, the title's wheels three spokes; a
// few more leave room for the glows and course layers turned on the same screen.
constexpr int32_t KEPT_PARTS = 16;
// Larger parts are looked through by each draw, never kept.
constexpr int64_t KEPT_MAX_PIXELS = int64_t{1} << 20;

struct KeptPart {
  const uint32_t* pixels;
  int32_t stride, width, height;
  uint64_t stamp;  // 0: the place is free
  uint32_t key;
  bool looked_through;
  int32_t* spans;  // from[height], then to[height]
  uint8_t* grey;
  uint64_t last_use;
  LitRows rows;
};

struct LitRowsRecord {
  KeptPart parts[KEPT_PARTS];
  uint64_t uses;
};
LitRowsRecord LIT_ROWS = {};

// True when the pixels from..to-1 of a row have equal blue, green and red bytes.
bool grey_run(const uint32_t* row, int32_t from, int32_t to) {
  uint32_t differ = 0;
  int32_t x = from;
#if defined(__SSE2__)
  __m128i any = _mm_setzero_si128();
  for (; x + 4 <= to; x += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    any = _mm_or_si128(any, _mm_xor_si128(p, _mm_srli_epi32(p, 8)));
  }
  differ = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_slli_epi32(any, 16), _mm_setzero_si128())) != 0xFFFF;
#endif
  for (; x < to; ++x) differ |= (row[x] ^ (row[x] >> 8)) & 0xFFFFu;
  return differ == 0;
}

void forget(KeptPart& k) {
  std::free(k.spans);
  std::free(k.grey);
  k = KeptPart{};
}

// Finds every row's lit span and, when all lit pixels are grey, copies their colour byte.
// Returns false when memory runs out.
bool look_through(KeptPart& k) {
  k.spans = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * 2 * static_cast<size_t>(k.height)));
  if (!k.spans) return false;
  int32_t* from = k.spans;
  int32_t* to = k.spans + k.height;
  bool grey = true;
  for (int32_t y = 0; y < k.height; ++y) {
    const uint32_t* row = k.pixels + static_cast<int64_t>(y) * k.stride;
    lit_span(row, k.width, k.key, &from[y], &to[y]);
    if (grey && from[y] < to[y]) grey = grey_run(row, from[y], to[y]);
  }
  if (grey) {
    k.grey = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(k.width) * k.height));
    if (!k.grey) return false;
    for (int32_t y = 0; y < k.height; ++y) {
      const uint32_t* row = k.pixels + static_cast<int64_t>(y) * k.stride;
      uint8_t* bytes = k.grey + static_cast<int64_t>(y) * k.width;
      for (int32_t x = 0; x < k.width; ++x) bytes[x] = static_cast<uint8_t>(row[x]);
    }
  }
  k.rows = {from, to, k.grey};
  k.looked_through = true;
  return true;
}

}  // namespace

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

const LitRows* lit_rows_kept(const uint32_t* pixels, int32_t stride, int32_t width, int32_t height, uint64_t stamp,
                             uint32_t key) {
  if (stamp == 0 || static_cast<int64_t>(width) * height > KEPT_MAX_PIXELS) return nullptr;
  KeptPart* oldest = &LIT_ROWS.parts[0];
  for (KeptPart& k : LIT_ROWS.parts) {
    if (k.stamp == stamp && k.pixels == pixels && k.stride == stride && k.width == width && k.height == height &&
        k.key == key) {
      k.last_use = ++LIT_ROWS.uses;
      if (!k.looked_through && !look_through(k)) {
        forget(k);
        return nullptr;
      }
      return &k.rows;
    }
    if (k.last_use < oldest->last_use) oldest = &k;
  }
  // Seen for the first time: remembered in the place used longest ago (a free place has
  // never been used).
  forget(*oldest);
  *oldest = KeptPart{pixels, stride, width, height, stamp, key, false, nullptr, nullptr, ++LIT_ROWS.uses, {}};
  return nullptr;
}
