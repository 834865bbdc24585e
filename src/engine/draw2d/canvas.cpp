// The 2D draw list: primitives turned into transformed, clipped and batched triangles.
#include "engine/draw2d/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/text/font.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {
// Marks vertices of untextured shapes. _open may put them in one batch with textured ones, so the
// batch's texture alone cannot tell the two apart.
constexpr glm::vec2 NO_UV{-1, -1};
}

// Starts a frame. Layers are emptied but kept, so their buffers can be reused. Each stack gets one
// base entry that the pop methods never remove, which is why back() can be used without a check.
// The base transform turns interface units into pixels: at scale 2, (10, 5) becomes (20, 10).
void Canvas::begin(int width_px, int height_px, float ui_scale) {
  _width = std::max(0, width_px);
  _height = std::max(0, height_px);
  _scale = ui_scale > 0 ? ui_scale : 1.0f;
  for (auto& [k, l] : _layers) {
    l.v.clear();
    l.i.clear();
    l.b.clear();
  }
  _xforms.assign(1, Xform2D::scaling({_scale, _scale}));
  _clips.assign(1, ClipRect{0, 0, _width, _height, false});
  _mods.assign(1, Color{1, 1, 1, 1});
  _out_v.clear();
  _out_i.clear();
  _out_b.clear();
  set_layer(0);
}

// Joins the layers into one vertex, index and batch list. Indices are stored relative to their own
// layer, so they are shifted here: after a layer of 8 vertices, the next layer's index 2 becomes
// 10. The output is appended to, so call this once per begin.
void Canvas::end() {
  for (auto& [key, l] : _layers) {
    const auto base_v = static_cast<uint32_t>(_out_v.size());
    const auto base_i = static_cast<uint32_t>(_out_i.size());
    _out_v.insert(_out_v.end(), l.v.begin(), l.v.end());
    for (uint32_t idx : l.i) _out_i.push_back(idx + base_v);
    for (DrawBatch b : l.b) {
      if (b.index_count == 0) continue;
      b.first_index += base_i;
      _out_b.push_back(b);
    }
  }
}

void Canvas::set_layer(int layer) {
  _layer = layer;
  _cur = &_layers[layer];
}

// Each entry is already the product of the whole stack, so drawing needs only the top one and a
// pop needs no inverse.
void Canvas::push_transform(const Xform2D& local) { _xforms.push_back(_xforms.back() * local); }
void Canvas::pop_transform() {
  if (_xforms.size() > 1) _xforms.pop_back();
}

// A clip is an axis-aligned pixel rectangle, so under a rotation it becomes the bounding box of
// the four transformed corners. It is then cut to the enclosing clip, so nesting can only narrow
// it: 80 to 130 inside 0 to 100 leaves x 80, width 20. Without overlap the size is 0, never
// negative.
void Canvas::push_clip(const Rect2& r) {
  const Xform2D& x = _xforms.back();
  const glm::vec2 p[4] = {x.apply({r.x, r.y}), x.apply({r.x + r.w, r.y}), x.apply({r.x, r.y + r.h}),
                          x.apply({r.x + r.w, r.y + r.h})};
  float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
  for (const auto& q : p) {
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  }
  const ClipRect& prev = _clips.back();
  // Adding a half and flooring rounds halves upwards for negative values too, so two clips that
  // share an edge round it to the same pixel.
  int cx0 = static_cast<int>(std::floor(x0 + 0.5f)), cy0 = static_cast<int>(std::floor(y0 + 0.5f));
  int cx1 = static_cast<int>(std::floor(x1 + 0.5f)), cy1 = static_cast<int>(std::floor(y1 + 0.5f));
  cx0 = std::max(cx0, prev.x), cy0 = std::max(cy0, prev.y);
  cx1 = std::min(cx1, prev.x + prev.w), cy1 = std::min(cy1, prev.y + prev.h);
  _clips.push_back(ClipRect{cx0, cy0, std::max(0, cx1 - cx0), std::max(0, cy1 - cy0), true});
}

void Canvas::pop_clip() {
  if (_clips.size() > 1) _clips.pop_back();
}

// Factors multiply down the stack: an alpha of 0.5 pushed inside another 0.5 draws at 0.25.
void Canvas::push_modulate(const Color& c) {
  const Color& m = _mods.back();
  _mods.push_back(Color{m.r * c.r, m.g * c.g, m.b * c.b, m.a * c.a});
}
void Canvas::pop_modulate() {
  if (_mods.size() > 1) _mods.pop_back();
}

glm::vec4 Canvas::_tint(const Color& c) const {
  const Color& m = _mods.back();
  return {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
}

// Prepares the current layer for n vertices and returns the index of the first; call it before
// _vertex and _tri. Only the last batch may be extended, which keeps the drawing order. An
// untextured shape fits a batch of any texture, and a batch begun without one adopts the first
// that arrives: a rectangle, a glyph and another rectangle make one batch, while two different
// textures make two.
uint32_t Canvas::_open(Texture2D* tex, uint32_t n, const Material* material) {
  Layer& l = *_cur;
  const ClipRect& clip = _clips.back();
  const auto first = static_cast<uint32_t>(l.v.size());
  bool merged = false;
  if (!l.b.empty()) {
    DrawBatch& last = l.b.back();
    if (last.clip == clip && last.material == material &&
        (material != nullptr || tex == nullptr || last.texture == nullptr || last.texture == tex)) {
      if (tex) last.texture = tex;
      merged = true;
    }
  }
  if (!merged) l.b.push_back(DrawBatch{_layer, tex, clip, static_cast<uint32_t>(l.i.size()), 0, material});
  l.v.reserve(l.v.size() + n);
  return first;
}

// The transform and tint are applied at once, so later pushes and pops do not touch shapes already
// drawn.
void Canvas::_vertex(glm::vec2 local, glm::vec2 uv, const Color& c) {
  _cur->v.push_back(Vertex2D{_xforms.back().apply(local), uv, _tint(c)});
}

// Triangles are counted on the layer's last batch, so _open must have run for this shape first.
void Canvas::_tri(uint32_t a, uint32_t b, uint32_t c) {
  _cur->i.push_back(a);
  _cur->i.push_back(b);
  _cur->i.push_back(c);
  _cur->b.back().index_count += 3;
}

void Canvas::rect(const Rect2& r, const Color& c) {
  // The alpha test sees only c, so a shape hidden by the modulate stack is still emitted.
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  const uint32_t f = _open(nullptr, 4);
  _vertex({r.x, r.y}, NO_UV, c);
  _vertex({r.x + r.w, r.y}, NO_UV, c);
  _vertex({r.x + r.w, r.y + r.h}, NO_UV, c);
  _vertex({r.x, r.y + r.h}, NO_UV, c);
  _tri(f, f + 1, f + 2);
  _tri(f, f + 2, f + 3);
}

void Canvas::rect_outline(const Rect2& r, const Color& c, float width) {
  // The width is held to half the shorter side: a 10 by 6 rectangle with width 4 gets 3, its top
  // and bottom strips meet, and rect drops the side strips of height 0. Side strips run between
  // the other two, so translucent corners are not painted twice.
  const float w = std::min({width, r.w * 0.5f, r.h * 0.5f});
  if (w <= 0) return;
  rect({r.x, r.y, r.w, w}, c);
  rect({r.x, r.y + r.h - w, r.w, w}, c);
  rect({r.x, r.y + w, w, r.h - 2 * w}, c);
  rect({r.x + r.w - w, r.y + w, w, r.h - 2 * w}, c);
}

void Canvas::textured_rect(const Rect2& dst, Texture2D* tex, const Color& modulate) {
  if (!tex) return;
  textured_rect(dst, tex, Rect2(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())), modulate);
}

void Canvas::textured_rect(const Rect2& dst, Texture2D* tex, const Rect2& src, const Color& modulate) {
  const glm::vec2 pts[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
  // Texture coordinates are in texels, not 0 to 1.
  const glm::vec2 uvs[4] = {{src.x, src.y}, {src.x + src.w, src.y}, {src.x + src.w, src.y + src.h}, {src.x, src.y + src.h}};
  textured_quad(pts, uvs, tex, modulate);
}

void Canvas::textured_quad(const glm::vec2 pts[4], const glm::vec2 uvs[4], Texture2D* tex, const Color& modulate) {
  if (!tex || tex->image().empty() || modulate.a <= 0) return;
  const uint32_t f = _open(tex, 4);
  for (int k = 0; k < 4; ++k) _vertex(pts[k], uvs[k], modulate);
  _tri(f, f + 1, f + 2);
  _tri(f, f + 2, f + 3);
}

void Canvas::shaded_rect(const Rect2& dst, const Material* material, const Color& modulate) {
  if (!material || dst.w <= 0 || dst.h <= 0) return;
  // Here the coordinates run from 0 to 1 across the rectangle, whatever its size. A zero modulate
  // alpha does not skip the draw.
  const uint32_t f = _open(nullptr, 4, material);
  _vertex({dst.x, dst.y}, {0, 0}, modulate);
  _vertex({dst.x + dst.w, dst.y}, {1, 0}, modulate);
  _vertex({dst.x + dst.w, dst.y + dst.h}, {1, 1}, modulate);
  _vertex({dst.x, dst.y + dst.h}, {0, 1}, modulate);
  _tri(f, f + 1, f + 2);
  _tri(f, f + 2, f + 3);
}

void Canvas::line(glm::vec2 a, glm::vec2 b, const Color& c, float width) {
  const glm::vec2 d = b - a;
  const float len = std::hypot(d.x, d.y);
  if (len <= 0 || width <= 0 || c.a <= 0) return;
  // The normal, scaled to half the width: from (0, 0) to (10, 0) at width 2 it is (0, 1), so the
  // quad spans y -1 to 1. The length test above keeps this division valid.
  const glm::vec2 n = glm::vec2(-d.y, d.x) * (width * 0.5f / len);
  const uint32_t f = _open(nullptr, 4);
  _vertex(a + n, NO_UV, c);
  _vertex(b + n, NO_UV, c);
  _vertex(b - n, NO_UV, c);
  _vertex(a - n, NO_UV, c);
  _tri(f, f + 1, f + 2);
  _tri(f, f + 2, f + 3);
}

void Canvas::polyline(std::span<const glm::vec2> pts, const Color& c, float width, bool closed) {
  if (pts.size() < 2) return;
  for (size_t k = 0; k + 1 < pts.size(); ++k) line(pts[k], pts[k + 1], c, width);
  // With two points the closing segment would only repeat the first one.
  if (closed && pts.size() > 2) line(pts.back(), pts.front(), c, width);
  // Square joints: a small square at every inner point keeps the corners filled.
  if (width > 1.5f) {
    const float h = width * 0.5f;
    // An open line gets no joints at its ends: of four points, only 1 and 2 have them.
    const size_t from = closed ? 0 : 1, to = closed ? pts.size() : pts.size() - 1;
    for (size_t k = from; k < to; ++k) rect({pts[k].x - h, pts[k].y - h, width, width}, c);
  }
}

// Fills a fan from the first point, so the outline should be convex; five points give three
// triangles.
void Canvas::polygon(std::span<const glm::vec2> pts, const Color& c) {
  if (pts.size() < 3 || c.a <= 0) return;
  const uint32_t f = _open(nullptr, static_cast<uint32_t>(pts.size()));
  for (const auto& p : pts) _vertex(p, NO_UV, c);
  for (uint32_t k = 1; k + 1 < pts.size(); ++k) _tri(f, f + k, f + k + 1);
}

void Canvas::polygon(std::span<const glm::vec2> pts, std::span<const Color> colors) {
  if (pts.size() < 3 || colors.empty()) return;
  const uint32_t f = _open(nullptr, static_cast<uint32_t>(pts.size()));
  // When there are fewer colours than points, the last colour serves the rest.
  for (size_t k = 0; k < pts.size(); ++k) _vertex(pts[k], NO_UV, colors[std::min(k, colors.size() - 1)]);
  for (uint32_t k = 1; k + 1 < pts.size(); ++k) _tri(f, f + k, f + k + 1);
}

void Canvas::disc(glm::vec2 center, float radius, const Color& c, int segments) {
  pie(center, radius, 0.0f, 6.28318530718f, c, segments);
}

void Canvas::pie(glm::vec2 center, float radius, float from, float to, const Color& c, int segments) {
  if (radius <= 0 || c.a <= 0) return;
  segments = std::clamp(segments, 3, 512);
  // One centre plus segments + 1 rim points: 4 segments take 6 vertices and 4 triangles. In a full
  // disc the last rim point falls on the first.
  const uint32_t f = _open(nullptr, static_cast<uint32_t>(segments + 2));
  _vertex(center, NO_UV, c);
  for (int k = 0; k <= segments; ++k) {
    const float t = from + (to - from) * static_cast<float>(k) / static_cast<float>(segments);
    _vertex(center + radius * glm::vec2(std::cos(t), std::sin(t)), NO_UV, c);
  }
  for (int k = 0; k < segments; ++k) _tri(f, f + 1 + k, f + 2 + k);
}

void Canvas::arc(glm::vec2 center, float radius, float from, float to, const Color& c, float width, int segments) {
  if (radius <= 0 || width <= 0 || c.a <= 0) return;
  segments = std::clamp(segments, 1, 512);
  // The inner radius stops at zero when the width exceeds twice the radius; a negative one would
  // put inner points across the centre.
  const float r0 = std::max(0.0f, radius - width * 0.5f), r1 = radius + width * 0.5f;
  const uint32_t f = _open(nullptr, static_cast<uint32_t>(2 * (segments + 1)));
  for (int k = 0; k <= segments; ++k) {
    const float t = from + (to - from) * static_cast<float>(k) / static_cast<float>(segments);
    const glm::vec2 d(std::cos(t), std::sin(t));
    _vertex(center + r0 * d, NO_UV, c);
    _vertex(center + r1 * d, NO_UV, c);
  }
  for (int k = 0; k < segments; ++k) {
    // Vertices come in inner and outer pairs, so a and a + 1 belong to this step and a + 2 and a +
    // 3 to the next.
    const uint32_t a = f + 2 * k;
    _tri(a, a + 1, a + 3);
    _tri(a, a + 3, a + 2);
  }
}

void Canvas::ring(glm::vec2 center, float radius, float width, const Color& c, int segments) {
  arc(center, radius, 0.0f, 6.28318530718f, c, width, segments);
}

// Draws one pass of a line with glyphs rasterised at their size on screen, so they are not
// stretched: size 16 under a scale of 1.5 uses 24-pixel glyphs. An outline that was asked for
// never rounds down to nothing.
void Canvas::_glyphs(Font& font, int size, glm::vec2 baseline, std::string_view line, const Color& c, int outline,
                     glm::vec2 shift) {
  if (c.a <= 0) return;
  const Xform2D& x = _xforms.back();
  const float s = x.scale_factor() > 0 ? x.scale_factor() : 1.0f;
  const int px = std::max(1, static_cast<int>(std::lround(size * s)));
  const int opx = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * s))) : 0;
  GlyphCache& cache = font.cache(px);
  Texture2D* atlas = cache.atlas().get();
  // Work in screen pixels from the transformed baseline, so glyph pixels land on screen pixels.
  const bool aligned = x.axis_aligned() && x.a > 0 && x.d > 0;
  // The shift is scaled but not rotated, so a shadow falls the same way on screen however the text
  // is turned.
  glm::vec2 origin = x.apply(baseline) + shift * s;
  if (aligned) origin = {std::floor(origin.x + 0.5f), std::floor(origin.y + 0.5f)};
  // The glyph bitmaps already contain the scale s, so it is divided out here; otherwise rotated
  // text would be scaled twice.
  const Xform2D inv_rot = aligned ? Xform2D{} : (x * Xform2D::scaling({1 / s, 1 / s}));
  float pen = 0;
  size_t i = 0;
  char32_t cp;
  while (utf8::next(line, i, cp)) {
    if (cp == '\n' || cp == '\r') continue;
    const Glyph g = cache.glyph(cp, opx);
    if (g.w > 0 && g.h > 0) {
      const glm::vec2 lo(pen + g.left, -g.top), hi(pen + g.left + g.w, -g.top + g.h);
      glm::vec2 q[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
      for (auto& p : q) p = aligned ? origin + p : origin + inv_rot.apply_vector(p);
      const float u0 = static_cast<float>(g.x), v0 = static_cast<float>(g.y);
      const glm::vec2 uv[4] = {{u0, v0}, {u0 + g.w, v0}, {u0 + g.w, v0 + g.h}, {u0, v0 + g.h}};
      // The atlas may have grown while packing this glyph: the texture object stays the same.
      const uint32_t f = _open(atlas, 4);
      // These corners are already in screen pixels; _vertex would transform them a second time.
      for (int k = 0; k < 4; ++k) _cur->v.push_back(Vertex2D{q[k], uv[k], _tint(c)});
      _tri(f, f + 1, f + 2);
      _tri(f, f + 2, f + 3);
    }
    pen += static_cast<float>(g.advance);
  }
}

// Passes go from back to front: shadow, outline, then fill. The returned width is measured at the
// unscaled size, so it stays in the caller's units under any transform.
float Canvas::text(Font& font, int size, glm::vec2 baseline, std::string_view line, const TextStyle& style) {
  if (style.shadow_color.a > 0) {
    // The shadow is cast by the whole text, outline included.
    _glyphs(font, size, baseline, line, style.shadow_color, style.outline, style.shadow_offset);
  }
  if (style.outline > 0 && style.outline_color.a > 0)
    _glyphs(font, size, baseline, line, style.outline_color, style.outline, {0, 0});
  _glyphs(font, size, baseline, line, style.color, 0, {0, 0});
  return static_cast<float>(font.line_width(line, size));
}

}  // namespace engine
