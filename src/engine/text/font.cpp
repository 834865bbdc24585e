// FreeType faces rasterised in monochrome, and the per-size glyph caches with their atlases.
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/log.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

constexpr int MAX_ATLAS = 4096;

FT_Face face_of(void* p) { return static_cast<FT_Face>(p); }

// Symbols the interface uses that the pixel fonts lack, drawn on the glyph's em box.
bool draw_symbol(char32_t cp, int size, GlyphMask& m) {
  const int n = std::max(4, size * 11 / 12);
  const int t = std::max(1, size / 8);  // stroke thickness
  auto init = [&] {
    m.w = n, m.h = n, m.left = 0, m.top = n, m.advance = size;
    m.bits.assign(static_cast<size_t>(n) * n, 0);
  };
  auto dot = [&](int x, int y) {
    for (int dy = 0; dy < t; ++dy)
      for (int dx = 0; dx < t; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && py >= 0 && px < n && py < n) m.bits[static_cast<size_t>(py) * n + px] = 1;
      }
  };
  auto line = [&](int x0, int y0, int x1, int y1) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int k = 0; k <= steps; ++k) {
      const int x = x0 + (steps ? (x1 - x0) * k / steps : 0);
      const int y = y0 + (steps ? (y1 - y0) * k / steps : 0);
      dot(x, y);
    }
  };
  const int lo = n / 8, hi = n - 1 - n / 8 - (t - 1);
  switch (cp) {
    case 0x2715:  // ✕ multiplication x
    case 0x2716:  // ✖ heavy multiplication x
    case 0x2717:  // ✗ ballot x
      init();
      line(lo, lo, hi, hi);
      line(hi, lo, lo, hi);
      return true;
    case 0x2713:  // ✓ check mark
    case 0x2714:  // ✔ heavy check mark
      init();
      line(lo, n / 2, n * 2 / 5, hi);
      line(n * 2 / 5, hi, hi, lo);
      return true;
    default:
      return false;
  }
}

// A hollow box: the mark for a glyph that no face has.
void draw_box(int size, GlyphMask& m) {
  const int w = std::max(3, size / 2), h = std::max(4, size * 3 / 4);
  m.w = w, m.h = h, m.left = std::max(1, size / 12), m.top = h, m.advance = w + 2 * m.left;
  m.bits.assign(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) m.bits[static_cast<size_t>(y) * w + x] = 1;
}

bool is_blank(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0; }

}  // namespace

// ---- Font ----

Font::~Font() {
  if (_face) FT_Done_Face(face_of(_face));
  if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

std::shared_ptr<Font> Font::builtin() {
  std::shared_ptr<Font> f(new Font());
  f->_name = "builtin";
  return f;
}

std::shared_ptr<Font> Font::load(const std::string& path) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    log_f("Assets", "font engine did not start; using the built-in font for %s", path.c_str());
    return builtin();
  }
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0 || !face || !FT_IS_SCALABLE(face)) {
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(lib);
    log_f("Assets", "font missing or unreadable: %s; using the built-in font", path.c_str());
    return builtin();
  }
  std::shared_ptr<Font> f(new Font());
  f->_library = lib;
  f->_face = face;
  const auto slash = path.find_last_of('/');
  f->_name = slash == std::string::npos ? path : path.substr(slash + 1);
  return f;
}

bool Font::has_glyph(char32_t cp) const {
  return _face && FT_Get_Char_Index(face_of(_face), cp) != 0;
}

GlyphCache& Font::cache(int size) {
  size = std::clamp(size, 1, 512);
  auto it = _caches.find(size);
  if (it == _caches.end()) it = _caches.emplace(size, std::make_unique<GlyphCache>(*this, size)).first;
  return *it->second;
}

int Font::line_width(std::string_view text, int size) {
  GlyphCache& c = cache(size);
  // A text of millions of letters must not overflow: the width stops at the top of int.
  long long w = 0;
  size_t i = 0;
  char32_t cp;
  while (utf8::next(text, i, cp) && w < INT_MAX)
    if (cp != '\n' && cp != '\r') w += c.advance(cp);
  return int(std::min<long long>(w, INT_MAX));
}

bool Font::_render(char32_t cp, int size, GlyphMask& out) const {
  // The regular and bold faces ask each other for missing glyphs, so the fallbacks can form a
  // ring: walk it at most once around instead of recursing forever.
  const Font* f = this;
  for (int hops = 0; f && hops < MAX_FALLBACK_HOPS; ++hops) {
    if (f->_render_own(cp, size, out)) return true;
    f = f->_fallback.get();
    if (f == this) break;
  }
  return false;
}

bool Font::_render_own(char32_t cp, int size, GlyphMask& out) const {
  if (_face) {
    FT_Face face = face_of(_face);
    const FT_UInt index = FT_Get_Char_Index(face, cp);
    if (index != 0 && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0 &&
        FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0) {
      const FT_Bitmap& bm = face->glyph->bitmap;
      out.w = static_cast<int>(bm.width);
      out.h = static_cast<int>(bm.rows);
      out.left = face->glyph->bitmap_left;
      out.top = face->glyph->bitmap_top;
      out.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
      out.bits.assign(static_cast<size_t>(out.w) * out.h, 0);
      for (int y = 0; y < out.h; ++y) {
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < out.w; ++x)
          out.bits[static_cast<size_t>(y) * out.w + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
      }
      return true;
    }
  }
  return false;
}

// ---- GlyphCache ----

GlyphCache::GlyphCache(Font& font, int size) : _font(font), _size(size) {
  if (font._face) {
    FT_Face face = face_of(font._face);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    _ascent = static_cast<int>((face->size->metrics.ascender + 32) >> 6);
    _descent = static_cast<int>((-face->size->metrics.descender + 32) >> 6);
  } else {
    _ascent = size;
    _descent = (size + 3) / 6;
  }
  // Wide enough for a few dozen glyphs per shelf at any size; the height grows on demand.
  int w = 256;
  while (w < size * 24 && w < 2048) w *= 2;
  _atlas = Texture2D::make(Image(w, std::min(w, 256)));
}

void GlyphCache::_reset_atlas(int height) {
  _atlas->set_image(Image(_atlas->width(), height));
  _shelf_x = 1, _shelf_y = 1, _shelf_h = 0;
  _glyphs.clear();
}

GlyphMask GlyphCache::_rasterise(char32_t cp) {
  GlyphMask m;
  if (is_blank(cp)) {
    // Spaces come from the face when it has them (their advance), else a third of the size.
    if (!_font._render(cp == '\t' ? char32_t(' ') : cp, _size, m)) m.advance = std::max(1, _size / 3);
    if (cp == '\t') m.advance *= 4;
    m.w = m.h = 0;
    m.bits.clear();
    return m;
  }
  if (cp == '\n' || cp == '\r') return m;
  if (_font._render(cp, _size, m)) return m;
  if (draw_symbol(cp, _size, m)) return m;
  draw_box(_size, m);
  return m;
}

Glyph GlyphCache::_pack(const GlyphMask& m) {
  Glyph g;
  g.left = m.left, g.top = m.top, g.advance = m.advance, g.w = m.w, g.h = m.h;
  if (m.w == 0 || m.h == 0) {
    g.w = g.h = 0;
    return g;
  }
  const int aw = _atlas->width();
  if (m.w + 2 > aw) {  // wider than the atlas: keep the metrics, draw nothing
    g.w = g.h = 0;
    return g;
  }
  if (_shelf_x + m.w + 1 > aw) {
    _shelf_y += _shelf_h + 1;
    _shelf_x = 1;
    _shelf_h = 0;
  }
  if (_shelf_y + m.h + 1 > _atlas->height()) {
    const int grown = _atlas->height() * 2;
    if (grown <= MAX_ATLAS) {
      Image bigger(aw, grown);
      bigger.blit(_atlas->image(), 0, 0);
      _atlas->set_image(std::move(bigger));
    } else {
      // Full at the largest size: start over. Glyphs are re-made as text asks for them.
      log_f("text", "glyph cache %s/%d full; starting it afresh", _font.name().c_str(), _size);
      _reset_atlas(_atlas->height());
    }
    if (_shelf_y + m.h + 1 > _atlas->height()) {
      g.w = g.h = 0;
      return g;
    }
  }
  g.x = _shelf_x, g.y = _shelf_y;
  Image& img = _atlas->edit();
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.bits[static_cast<size_t>(y) * m.w + x]) img.set(g.x + x, g.y + y, Rgba8{255, 255, 255, 255});
  _shelf_x += m.w + 1;
  _shelf_h = std::max(_shelf_h, m.h);
  return g;
}

Glyph GlyphCache::glyph(char32_t cp, int outline) {
  outline = std::clamp(outline, 0, 64);
  const auto key = std::make_pair(cp, outline);
  auto it = _glyphs.find(key);
  if (it != _glyphs.end()) return it->second;
  GlyphMask m = _rasterise(cp);
  if (outline > 0 && m.w > 0 && m.h > 0) {
    // Grow the silhouette with a round pen of radius `outline`.
    const int o = outline;
    GlyphMask g;
    g.w = m.w + 2 * o, g.h = m.h + 2 * o, g.left = m.left - o, g.top = m.top + o, g.advance = m.advance;
    g.bits.assign(static_cast<size_t>(g.w) * g.h, 0);
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x) {
        if (!m.bits[static_cast<size_t>(y) * m.w + x]) continue;
        auto on = [&](int px, int py) {
          return px >= 0 && py >= 0 && px < m.w && py < m.h && m.bits[static_cast<size_t>(py) * m.w + px];
        };
        if (on(x - 1, y) && on(x + 1, y) && on(x, y - 1) && on(x, y + 1)) continue;  // inside: covered by the edge
        for (int dy = -o; dy <= o; ++dy)
          for (int dx = -o; dx <= o; ++dx)
            if (dx * dx + dy * dy <= o * o + o / 2) g.bits[static_cast<size_t>(y + o + dy) * g.w + (x + o + dx)] = 1;
      }
    m = std::move(g);
  }
  const Glyph packed = _pack(m);
  _glyphs.emplace(key, packed);
  return packed;
}

}  // namespace engine
