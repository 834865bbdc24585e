// Fonts for the interface: a TrueType face (the Galmuri11 pixel fonts) rasterised in monochrome,
// without anti-aliasing, into one glyph cache per pixel size. Each cache packs its glyphs into its
// own atlas texture, so a run of text at one size draws from a single texture.
// Used by the 2D canvas (drawing), the text layout (measuring and wrapping) and the widgets.
//
// A face that lacks a glyph asks its fallback font (the bold face falls back to the regular one);
// when no face has it, a few interface symbols (✕ ✔) are drawn by hand, and anything else shows
// as a hollow box. A font file that cannot be read gives an "[Assets]" diagnostic and the
// built-in face, which draws every glyph that way: text stays measurable and visible, never a crash.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/draw2d/texture.h"

namespace engine {

struct Glyph {
  int x = 0, y = 0, w = 0, h = 0;  // place in the atlas; w or h 0 for an empty glyph (space)
  int left = 0;                    // bitmap's left edge from the pen position
  int top = 0;                     // bitmap's top edge above the baseline
  int advance = 0;                 // pen movement in pixels
};

class Font;

// One rasterised glyph before packing: a 0/1 coverage mask with its placement.
struct GlyphMask {
  int w = 0, h = 0, left = 0, top = 0, advance = 0;
  std::vector<uint8_t> bits;  // w * h bytes, row by row, each 0 or 1
};

class GlyphCache {
 public:
  GlyphCache(Font& font, int size);
  int size() const { return _size; }
  int ascent() const { return _ascent; }
  int descent() const { return _descent; }  // positive, below the baseline
  int height() const { return _ascent + _descent; }
  // The glyph of a code point; outline > 0 gives its silhouette grown by that many pixels
  // (round pen), which is drawn under the plain glyph as the text outline.
  // Returned by value: packing a new glyph may start the atlas afresh.
  Glyph glyph(char32_t cp, int outline = 0);
  int advance(char32_t cp) { return glyph(cp).advance; }
  const TextureRef& atlas() const { return _atlas; }
  size_t glyph_count() const { return _glyphs.size(); }

 private:
  GlyphMask _rasterise(char32_t cp);
  Glyph _pack(const GlyphMask& m);
  void _reset_atlas(int height);

  Font& _font;
  int _size;
  int _ascent = 0, _descent = 0;
  TextureRef _atlas;
  int _shelf_x = 1, _shelf_y = 1, _shelf_h = 0;
  std::map<std::pair<char32_t, int>, Glyph> _glyphs;
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Loads a TrueType or OpenType file; on failure logs "[Assets] ..." and returns the built-in face.
  static std::shared_ptr<Font> load(const std::string& path);
  // The built-in face: boxes for every visible glyph.
  static std::shared_ptr<Font> builtin();

  bool is_builtin() const { return _face == nullptr; }
  const std::string& name() const { return _name; }
  // Asked for glyphs this face does not have.
  void set_fallback(std::shared_ptr<Font> fallback) { _fallback = std::move(fallback); }
  const std::shared_ptr<Font>& fallback() const { return _fallback; }
  bool has_glyph(char32_t cp) const;

  // The cache of one pixel size (clamped to 1..512), created on first use and kept.
  GlyphCache& cache(int size);
  int ascent(int size) { return cache(size).ascent(); }
  int descent(int size) { return cache(size).descent(); }
  int height(int size) { return cache(size).height(); }
  // Width in pixels of one line of UTF-8 text (no wrapping; a line break counts as nothing);
  // stops at INT_MAX for texts too long to show.
  int line_width(std::string_view text, int size);

 private:
  friend class GlyphCache;
  Font() = default;
  // Rasterises from this face or its fallbacks; false when none has the glyph. Fallbacks may
  // point at each other (regular and bold do): each face is asked at most once.
  bool _render(char32_t cp, int size, GlyphMask& out) const;
  bool _render_own(char32_t cp, int size, GlyphMask& out) const;
  static constexpr int MAX_FALLBACK_HOPS = 8;

  std::string _name;
  void* _library = nullptr;  // FT_Library
  void* _face = nullptr;     // FT_Face
  std::shared_ptr<Font> _fallback;
  std::map<int, std::unique_ptr<GlyphCache>> _caches;
};

using FontRef = std::shared_ptr<Font>;

}  // namespace engine
