// Fonts through SDL_ttf with faces found by fontconfig, and a per-font glyph cache: each
// letter is rendered once into coverage bytes, and drawing a string blends cached letters.
#include "media/fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdarg>  // va_list
#include <cstdio>   // snprintf, vsnprintf
#include <cstdlib>  // malloc, free
#include <cstring>  // strlen

#include "media/blend.h"
#include "media/canvas.h"

namespace {

constexpr int32_t GLYPH_TABLE = 1024;              // a power of two; at most half filled
constexpr int32_t GLYPH_ARENA_BYTES = 1 << 20;      // coverage bytes per font
constexpr int32_t FONT_PATH_BYTES = 512;
constexpr int32_t FAMILY_BYTES = 128;

struct Glyph {
  uint32_t code;  // the code point + 1; 0 marks an empty entry
  int32_t width, height;   // of the coverage bitmaps (outline included)
  int32_t left;            // x of the bitmap relative to the pen
  int32_t advance;
  int32_t offset;          // the row spans at arena + offset, then fill coverage, then the letter's alpha
};

// The columns first..end-1 of a letter's row that have any alpha (first == end: none).
struct GlyphSpan {
  uint16_t first, end;
};

struct FontSlot {
  TTF_Font* fill;
  TTF_Font* edge;  // the same face with an outline, edged fonts only
  int32_t kind, outline, height;
  Glyph glyphs[GLYPH_TABLE];
  int32_t glyph_count;
  uint8_t* arena;
  int32_t arena_used;
  char family[FAMILY_BYTES];
  int32_t generation;
  int32_t in_use;
};

struct FontRecord {
  FontSlot slots[FONT_SLOTS];
  uint32_t row[BLEND_MAX_ROW];  // one row of a letter, ready for blending
  uint32_t tint[256];           // the colour × fill coverage, premultiplied, for tint_colour
  uint32_t tint_colour;
  bool tint_ready;
  char text[TEXT_MAX_BYTES];    // draw_string_f's formatted text
};
FontRecord FONTS = {};

FontSlot* font_slot(int32_t font) {
  if (font < 0) return nullptr;
  FontSlot& s = FONTS.slots[font % FONT_SLOTS];
  return s.in_use && s.generation == font / FONT_SLOTS ? &s : nullptr;
}

// Finds the file of a family through fontconfig. With exact set, only a font whose family
// names include face counts. Returns true and fills path and family.
bool find_face(const char* face, bool exact, char* path, char* family) {
  if (!FcInit()) return false;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  bool found = false;
  FcChar8* name = nullptr;
  for (int32_t i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (!exact || FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(face)) == 0) {
      found = true;
      break;
    }
  }
  FcChar8* file = nullptr;
  if (found && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcChar8* first_family = nullptr;
    FcPatternGetString(match, FC_FAMILY, 0, &first_family);
    std::snprintf(path, FONT_PATH_BYTES, "%s", reinterpret_cast<const char*>(file));
    std::snprintf(family, FAMILY_BYTES, "%s", first_family ? reinterpret_cast<const char*>(first_family) : "");
  } else {
    found = false;
  }
  FcPatternDestroy(match);
  return found;
}

void close_slot(FontSlot& s) {
  if (s.fill) TTF_CloseFont(s.fill);
  if (s.edge) TTF_CloseFont(s.edge);
  std::free(s.arena);
  const int32_t generation = (s.generation + 1) % (INT32_MAX / FONT_SLOTS);
  s = FontSlot{};
  s.generation = generation;
}

void flush_glyphs(FontSlot& s) {
  for (Glyph& g : s.glyphs) g.code = 0;
  s.glyph_count = 0;
  s.arena_used = 0;
}

// Copies a rendered letter's coverage into dst (width x height) at (dx, dy): the alpha of a
// blended surface, or 255 for every set pixel of a solid one.
void take_coverage(SDL_Surface* surface, uint8_t* dst, int32_t width, int32_t height, int32_t dx, int32_t dy) {
  if (!surface) return;
  SDL_LockSurface(surface);
  const bool indexed = surface->format->BytesPerPixel == 1;
  for (int32_t y = 0; y < surface->h; ++y) {
    if (y + dy < 0 || y + dy >= height) continue;
    const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<int64_t>(y) * surface->pitch;
    for (int32_t x = 0; x < surface->w; ++x) {
      if (x + dx < 0 || x + dx >= width) continue;
      uint8_t v;
      if (indexed) {
        v = row[x] ? 255 : 0;
      } else {
        v = static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
      }
      dst[(y + dy) * width + x + dx] = v;
    }
  }
  SDL_UnlockSurface(surface);
}

// The cached letter for code point code, rendering it on first use; nullptr when the font
// cannot render it.
const Glyph* glyph_for(FontSlot& s, uint32_t code) {
  uint32_t at = (code * 2654435761u) & (GLYPH_TABLE - 1);
  while (s.glyphs[at].code != 0) {
    if (s.glyphs[at].code == code + 1) return &s.glyphs[at];
    at = (at + 1) & (GLYPH_TABLE - 1);
  }
  int32_t minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(s.fill, code, &minx, &maxx, &miny, &maxy, &advance) != 0) return nullptr;
  const SDL_Color white = {255, 255, 255, 255};
  SDL_Surface* fill = s.kind == FONT_EDGED ? TTF_RenderGlyph32_Blended(s.fill, code, white)
                                           : TTF_RenderGlyph32_Solid(s.fill, code, white);
  if (!fill) return nullptr;
  SDL_Surface* edge = s.edge ? TTF_RenderGlyph32_Blended(s.edge, code, white) : nullptr;
  const int32_t width = fill->w + 2 * s.outline, height = fill->h + 2 * s.outline;
  const int32_t span_bytes = height * static_cast<int32_t>(sizeof(GlyphSpan));
  const int32_t bytes = span_bytes + width * height * 2;
  if (bytes > GLYPH_ARENA_BYTES || width > UINT16_MAX) {
    SDL_FreeSurface(fill);
    SDL_FreeSurface(edge);
    return nullptr;
  }
  if (s.arena_used + bytes > GLYPH_ARENA_BYTES || s.glyph_count >= GLYPH_TABLE / 2) {
    flush_glyphs(s);
    at = (code * 2654435761u) & (GLYPH_TABLE - 1);
  }
  Glyph& g = s.glyphs[at];
  g = {code + 1, width, height, minx < 0 ? minx : 0, advance, s.arena_used};
  uint8_t* cover = s.arena + g.offset + span_bytes;
  for (int32_t i = 0; i < width * height * 2; ++i) cover[i] = 0;
  take_coverage(fill, cover, width, height, s.outline, s.outline);
  // The letter over its black edge has alpha f + e × (1 − f) whatever its colour: kept in
  // place of the edge coverage, so drawing only looks the colour up.
  uint8_t* alpha = cover + width * height;
  take_coverage(edge, alpha, width, height, 0, 0);
  for (int32_t i = 0; i < width * height; ++i) {
    const uint32_t f = cover[i], e = alpha[i];
    alpha[i] = static_cast<uint8_t>(f + (e * (255 - f) + 127) / 255);
  }
  // Most of a letter's box is clear: drawing skips the clear ends of every row.
  GlyphSpan* spans = reinterpret_cast<GlyphSpan*>(s.arena + g.offset);
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* a = alpha + row * width;
    int32_t first = 0, end = width;
    while (first < width && a[first] == 0) ++first;
    while (end > first && a[end - 1] == 0) --end;
    spans[row] = {static_cast<uint16_t>(first), static_cast<uint16_t>(end)};
  }
  // Keep the next letter's spans aligned.
  s.arena_used += (bytes + 3) & ~3;
  ++s.glyph_count;
  SDL_FreeSurface(fill);
  SDL_FreeSurface(edge);
  return &g;
}

// Decodes the next UTF-8 character at *p and moves past it. Returns 0 at the end, and
// 0xFFFFFFFF for an invalid byte (which is passed over).
uint32_t next_code(const unsigned char*& p) {
  const uint32_t b = *p;
  if (b == 0) return 0;
  int32_t extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0) {
    ++p;
    return 0xFFFFFFFFu;
  }
  uint32_t code = extra == 0 ? b : b & (0x3F >> extra);
  for (int32_t i = 1; i <= extra; ++i) {
    if ((p[i] & 0xC0) != 0x80) {
      ++p;
      return 0xFFFFFFFFu;
    }
    code = (code << 6) | (p[i] & 0x3F);
  }
  p += extra + 1;
  return code;
}

// The colour's channels scaled by each fill coverage, made again only when the colour changes.
const uint32_t* tint_for(uint32_t colour) {
  if (FONTS.tint_ready && FONTS.tint_colour == colour) return FONTS.tint;
  const uint32_t cr = (colour >> 16) & 255, cg = (colour >> 8) & 255, cb = colour & 255;
  for (uint32_t f = 0; f < 256; ++f) {
    FONTS.tint[f] = (((cr * f + 127) / 255) << 16) | (((cg * f + 127) / 255) << 8) | ((cb * f + 127) / 255);
  }
  FONTS.tint_colour = colour;
  FONTS.tint_ready = true;
  return FONTS.tint;
}

// Blends one cached letter with its pen at (x, y): premultiplied colour × fill, with the
// letter's alpha (no coverage means no fill, so an empty pixel comes out 0).
void draw_glyph(const Glyph& g, const uint8_t* arena, int32_t x, int32_t y, const uint32_t* tint,
                const Surface& target, const int32_t clip[4], const BlendSetup& setup) {
  const GlyphSpan* spans = reinterpret_cast<const GlyphSpan*>(arena + g.offset);
  const uint8_t* fill = arena + g.offset + g.height * static_cast<int32_t>(sizeof(GlyphSpan));
  const uint8_t* alpha = fill + g.width * g.height;
  const int32_t left = x + g.left;
  for (int32_t row = 0; row < g.height; ++row) {
    const int32_t ty = y + row;
    if (ty < clip[1] || ty >= clip[3]) continue;
    // Pixels without alpha change nothing under any blend: only the row's span is drawn.
    const int32_t x0 = left + spans[row].first > clip[0] ? left + spans[row].first : clip[0];
    const int32_t x1 = left + spans[row].end < clip[2] ? left + spans[row].end : clip[2];
    if (x0 >= x1) continue;
    const uint8_t* f = fill + row * g.width + (x0 - left);
    const uint8_t* a = alpha + row * g.width + (x0 - left);
    for (int32_t i = 0; i < x1 - x0; ++i) FONTS.row[i] = (static_cast<uint32_t>(a[i]) << 24) | tint[f[i]];
    blend_row(setup, target.pixels + static_cast<int64_t>(ty) * target.stride + x0, FONTS.row, x1 - x0, SOURCE_ALPHA);
  }
}

}  // namespace

int32_t font_create(const char* face, int32_t size, int32_t thickness, int32_t kind) {
  if (!TTF_WasInit() && TTF_Init() != 0) return FONT_INVALID;
  int32_t index = -1;
  for (int32_t i = 0; i < FONT_SLOTS; ++i) {
    if (!FONTS.slots[i].in_use) {
      index = i;
      break;
    }
  }
  if (index < 0) return FONT_INVALID;
  char path[FONT_PATH_BYTES] = {};
  char family[FAMILY_BYTES] = {};
  if (!(face && face[0] && find_face(face, true, path, family)) && !find_face(FONT_FALLBACK_FACE, false, path, family)) {
    return FONT_INVALID;
  }
  size = size < 1 ? 1 : (size > 256 ? 256 : size);
  FontSlot& s = FONTS.slots[index];
  s.kind = kind == FONT_EDGED ? FONT_EDGED : FONT_PLAIN;
  s.outline = s.kind == FONT_EDGED ? 1 : 0;
  s.fill = TTF_OpenFont(path, size);
  s.edge = s.kind == FONT_EDGED ? TTF_OpenFont(path, size) : nullptr;
  s.arena = static_cast<uint8_t*>(std::malloc(GLYPH_ARENA_BYTES));
  s.in_use = 1;
  if (!s.fill || (s.kind == FONT_EDGED && !s.edge) || !s.arena) {
    close_slot(s);
    return FONT_INVALID;
  }
  const int32_t style = thickness >= FONT_BOLD_THICKNESS ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  TTF_SetFontStyle(s.fill, style);
  TTF_SetFontKerning(s.fill, 0);
  if (s.kind == FONT_PLAIN) TTF_SetFontHinting(s.fill, TTF_HINTING_MONO);
  if (s.edge) {
    TTF_SetFontStyle(s.edge, style);
    TTF_SetFontKerning(s.edge, 0);
    TTF_SetFontOutline(s.edge, s.outline);
  }
  s.height = TTF_FontHeight(s.fill) + 2 * s.outline;
  std::snprintf(s.family, FAMILY_BYTES, "%s", family);
  return index + FONT_SLOTS * s.generation;
}

void font_release(int32_t font) {
  FontSlot* s = font_slot(font);
  if (s) close_slot(*s);
}

const char* font_family(int32_t font) {
  const FontSlot* s = font_slot(font);
  return s ? s->family : "";
}

int32_t font_line_height(int32_t font) {
  const FontSlot* s = font_slot(font);
  return s ? s->height : 0;
}

void draw_string(int32_t x, int32_t y, const char* text, uint32_t colour, int32_t font) {
  FontSlot* s = font_slot(font);
  if (!s || !text) return;
  const Surface target = canvas_target_surface();
  if (!target.pixels) return;
  int32_t clip[4];
  canvas_effective_clip(target, &clip[0], &clip[1], &clip[2], &clip[3]);
  if (clip[0] >= clip[2] || clip[1] >= clip[3]) return;
  const BlendSetup setup = blend_setup_current();
  if (setup.no_effect) return;
  const uint32_t* tint = tint_for(colour & 0xFFFFFFu);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  int64_t pen = x;
  for (uint32_t code = next_code(p); code != 0; code = next_code(p)) {
    if (code == 0xFFFFFFFFu) continue;
    const Glyph* g = glyph_for(*s, code);
    if (!g) continue;
    if (pen > clip[2]) break;
    if (pen + g->width + g->left >= clip[0]) {
      draw_glyph(*g, s->arena, static_cast<int32_t>(pen), y, tint, target, clip, setup);
    }
    pen += g->advance;
  }
}

void draw_string_f(int32_t x, int32_t y, uint32_t colour, int32_t font, const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(FONTS.text, TEXT_MAX_BYTES, format, args);
  va_end(args);
  draw_string(x, y, FONTS.text, colour, font);
}

int32_t string_width(const char* text, int32_t font) {
  FontSlot* s = font_slot(font);
  if (!s || !text || !text[0]) return 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  int64_t width = 0;
  for (uint32_t code = next_code(p); code != 0; code = next_code(p)) {
    if (code == 0xFFFFFFFFu) continue;
    int32_t minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(s->fill, code, &minx, &maxx, &miny, &maxy, &advance) == 0) width += advance;
  }
  width += 2 * s->outline;
  return width > INT32_MAX ? INT32_MAX : static_cast<int32_t>(width);
}
