// Colour rectangles, pictures and plain panels.
#include "engine/widgets/basic_widgets.h"

#include <algorithm>

#include "engine/draw2d/canvas.h"

namespace engine {

// Draws flat colours, textures and themed panels over the widget's own local rectangle. For a
// texture, draw_rect() picks the destination from the stretch mode, and draw() picks the source
// area, which carries tiling and flipping.
void ColorRect::draw(Canvas& canvas) { canvas.rect({{0, 0}, size()}, _color); }

glm::vec2 TextureRect::minimum_size() const {
  if (_expand || !_texture) return {0, 0};
  return {static_cast<float>(_texture->width()), static_cast<float>(_texture->height())};
}

Rect2 TextureRect::draw_rect() const {
  const glm::vec2 sz = size();
  // An empty texture would make the aspect scale below divide by zero.
  if (!_texture || _texture->width() == 0 || _texture->height() == 0) return {{0, 0}, sz};
  const glm::vec2 ts(static_cast<float>(_texture->width()), static_cast<float>(_texture->height()));
  switch (_stretch) {
    case Stretch::SCALE:
    case Stretch::TILE: return {{0, 0}, sz};
    case Stretch::KEEP: return {{0, 0}, ts};
    case Stretch::KEEP_CENTERED: return {glm::floor((sz - ts) * 0.5f), ts};
    case Stretch::KEEP_ASPECT:
    case Stretch::KEEP_ASPECT_CENTERED: {
      // The smaller ratio lets the whole texture fit: 50x50 in a 200x100 box gives k = min(4, 2) =
      // 2, so 100x100, centred at (50, 0).
      const float k = std::min(sz.x / ts.x, sz.y / ts.y);
      const glm::vec2 d = ts * k;
      const glm::vec2 at = _stretch == Stretch::KEEP_ASPECT ? glm::vec2(0, 0) : (sz - d) * 0.5f;
      return {at, d};
    }
  }
  return {{0, 0}, sz};
}

void TextureRect::draw(Canvas& canvas) {
  if (!_texture) return;
  const Rect2 r = draw_rect();
  Rect2 src(0, 0, static_cast<float>(_texture->width()), static_cast<float>(_texture->height()));
  if (_stretch == Stretch::TILE) src.w = r.w, src.h = r.h;  // the backend repeats the texture
  // A flip starts at the far edge and runs backwards: 32 pixels become x = 32 and w = -32.
  if (_flip_h) src.x += src.w, src.w = -src.w;
  if (_flip_v) src.y += src.h, src.h = -src.h;
  canvas.textured_rect(r, _texture.get(), src);
}

void Panel::draw(Canvas& canvas) { theme_stylebox("panel")->draw(canvas, {{0, 0}, size()}); }

}  // namespace engine
