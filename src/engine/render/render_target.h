// Framebuffer objects the renderer draws into: the RGBA8 output of a window or view, and the
// HDR scene buffer (RGBA16F + depth) that is tone-mapped into it. Renderer-internal.
#pragma once
#include <cstdint>

namespace engine {

class RenderTarget {
 public:
  enum class Kind { COLOR8, HDR, DEPTH_ONLY };
  RenderTarget() = default;
  ~RenderTarget() { release(); }
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // (Re)creates storage when kind or size changed; colour_texture may be an outside texture
  // (an off-screen view's) to render into. Returns the bytes newly allocated (for the tally).
  int64_t ensure(Kind kind, int w, int h, unsigned colour_texture = 0);
  void release();
  void bind() const;
  unsigned fbo() const { return _fbo; }
  unsigned color() const { return _color; }
  unsigned depth() const { return _depth; }
  int width() const { return _w; }
  int height() const { return _h; }
  int64_t bytes() const { return _bytes; }

 private:
  Kind _kind = Kind::COLOR8;
  unsigned _fbo = 0, _color = 0, _depth = 0, _depth_rb = 0;
  bool _own_color = true;
  unsigned _external = 0;
  int _w = 0, _h = 0;
  int64_t _bytes = 0;
};

}  // namespace engine
