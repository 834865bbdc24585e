// The 2D draw list: what the widgets, the overlay and every screen draw each frame, kept as plain
// data (vertices, indices and batches) that the renderer's 2D backend uploads and draws in order.
// Nothing here touches GL, so layout, widgets and drawing are testable without a window.
//
// Coordinates are interface pixels; the base transform scales them by the interface scale into
// screen pixels. Primitives go to the current layer (higher layers are drawn later, on top; the
// play overlay draws at 10, the loading cover at 50) and are clipped by the current clip rect.
// Angles are radians measured from the right, clockwise on screen. Vertex uvs are in texels
// (the backend divides by the texture's size), and an untextured vertex has uv.x < 0, so solid
// shapes join whatever batch is open and a screen of widgets needs few draw calls.
#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/color.h"
#include "engine/draw2d/rect2.h"
#include "engine/draw2d/texture.h"
#include "engine/draw2d/xform2d.h"

namespace engine {

class Font;
class Material;

struct Vertex2D {
  glm::vec2 pos;    // screen pixels
  glm::vec2 uv;     // texels; x < 0 means untextured
  glm::vec4 color;  // straight alpha
};

struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;  // screen pixels
  bool on = false;
  bool operator==(const ClipRect&) const = default;
};

struct DrawBatch {
  int layer = 0;
  Texture2D* texture = nullptr;  // null: every vertex of the batch is untextured
  ClipRect clip;
  uint32_t first_index = 0, index_count = 0;
  // A shading program for the batch (a widget shaded per pixel); null for the plain 2D look.
  const Material* material = nullptr;
};

// How text is drawn: its colour, an optional outline grown around the glyphs, and an optional
// drop shadow (drawn when the shadow colour has alpha), offset in interface pixels.
struct TextStyle {
  Color color{1, 1, 1, 1};
  int outline = 0;
  Color outline_color{0, 0, 0, 1};
  Color shadow_color{0, 0, 0, 0};
  glm::vec2 shadow_offset{0, 0};
};

class Canvas {
 public:
  // Starts a frame for a target of width × height pixels at the given interface scale.
  void begin(int width_px, int height_px, float ui_scale = 1.0f);
  // Closes the frame: merges the layers, lowest first, into vertices(), indices() and batches().
  void end();

  int width_px() const { return _width; }
  int height_px() const { return _height; }
  float ui_scale() const { return _scale; }
  // The target's size in interface pixels.
  glm::vec2 visible_size() const { return {_width / _scale, _height / _scale}; }

  void set_layer(int layer);
  int layer() const { return _layer; }
  // Composes a local transform onto the current one until the matching pop.
  void push_transform(const Xform2D& local);
  void pop_transform();
  const Xform2D& transform() const { return _xforms.back(); }
  // Intersects the clip with a rectangle given in the current coordinates (its bounding box on
  // screen when the transform rotates), until the matching pop.
  void push_clip(const Rect2& r);
  void pop_clip();
  const ClipRect& clip() const { return _clips.back(); }
  // Multiplies every colour drawn until the matching pop.
  void push_modulate(const Color& c);
  void pop_modulate();

  void rect(const Rect2& r, const Color& c);
  // A frame of the given width lying inside r.
  void rect_outline(const Rect2& r, const Color& c, float width = 1);
  void textured_rect(const Rect2& dst, Texture2D* tex, const Color& modulate = {1, 1, 1, 1});
  // src in texels of the texture.
  void textured_rect(const Rect2& dst, Texture2D* tex, const Rect2& src, const Color& modulate = {1, 1, 1, 1});
  void textured_quad(const glm::vec2 pts[4], const glm::vec2 uvs[4], Texture2D* tex, const Color& modulate);
  // A rectangle drawn by its own shading program (the material's 2D source, or a 3D view's
  // picture as its "tex"); its uvs run from (0, 0) at the top left to (1, 1). The material must
  // live until the frame is drawn.
  void shaded_rect(const Rect2& dst, const Material* material, const Color& modulate = {1, 1, 1, 1});
  void line(glm::vec2 a, glm::vec2 b, const Color& c, float width = 1);
  void polyline(std::span<const glm::vec2> pts, const Color& c, float width = 1, bool closed = false);
  // Convex polygons (fanned from the first point).
  void polygon(std::span<const glm::vec2> pts, const Color& c);
  void polygon(std::span<const glm::vec2> pts, std::span<const Color> colors);
  void disc(glm::vec2 center, float radius, const Color& c, int segments = 32);
  // A ring of the given width centred on the radius.
  void ring(glm::vec2 center, float radius, float width, const Color& c, int segments = 32);
  void arc(glm::vec2 center, float radius, float from, float to, const Color& c, float width = 1, int segments = 24);
  // A filled wedge from angle `from` to `to` (segments + 1 rim points and the centre).
  void pie(glm::vec2 center, float radius, float from, float to, const Color& c, int segments = 32);

  // One line of text with its baseline starting at `baseline`. Glyphs are rasterised at the
  // size the screen shows them (size × scale), so scaled text stays pixel-sharp. Returns the
  // line's advance in interface pixels.
  float text(Font& font, int size, glm::vec2 baseline, std::string_view line, const TextStyle& style);

  const std::vector<Vertex2D>& vertices() const { return _out_v; }
  const std::vector<uint32_t>& indices() const { return _out_i; }
  const std::vector<DrawBatch>& batches() const { return _out_b; }

 private:
  struct Layer {
    std::vector<Vertex2D> v;
    std::vector<uint32_t> i;
    std::vector<DrawBatch> b;
  };
  // Reserves n vertices in the current layer's batch for texture tex; returns the first index.
  uint32_t _open(Texture2D* tex, uint32_t n, const Material* material = nullptr);
  void _vertex(glm::vec2 local, glm::vec2 uv, const Color& c);
  void _tri(uint32_t a, uint32_t b, uint32_t c);
  void _glyphs(Font& font, int size, glm::vec2 baseline, std::string_view line, const Color& c, int outline,
               glm::vec2 shift);
  glm::vec4 _tint(const Color& c) const;

  int _width = 0, _height = 0;
  float _scale = 1;
  int _layer = 0;
  Layer* _cur = nullptr;
  std::map<int, Layer> _layers;
  std::vector<Xform2D> _xforms{Xform2D{}};
  std::vector<ClipRect> _clips{ClipRect{}};
  std::vector<Color> _mods{Color{1, 1, 1, 1}};
  std::vector<Vertex2D> _out_v;
  std::vector<uint32_t> _out_i;
  std::vector<DrawBatch> _out_b;
};

}  // namespace engine
