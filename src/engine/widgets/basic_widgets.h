// The simple widgets: a coloured rectangle, a picture, a plain panel and a surface that draws
// whatever its owner tells it (the overlay's status plate, the joystick, the level map).
#pragma once
#include <functional>

#include "engine/draw2d/texture.h"
#include "engine/widgets/control.h"

namespace engine {

class ColorRect : public Control {
 public:
  explicit ColorRect(const Color& c = {1, 1, 1, 1}) : _color(c) {}
  void set_color(const Color& c) { _color = c; }
  const Color& color() const { return _color; }
  std::string_view theme_type() const override { return "ColorRect"; }
  void draw(Canvas& canvas) override;

 private:
  Color _color;
};

enum class Stretch { SCALE, KEEP, KEEP_CENTERED, KEEP_ASPECT, KEEP_ASPECT_CENTERED, TILE };

class TextureRect : public Control {
 public:
  explicit TextureRect(TextureRef t = nullptr) : _texture(std::move(t)) {}
  void set_texture(TextureRef t) { _texture = std::move(t); }
  const TextureRef& texture() const { return _texture; }
  void set_stretch(Stretch s) { _stretch = s; }
  Stretch stretch() const { return _stretch; }
  // With expand the texture's own size is not a minimum (icons sized by their box).
  void set_expand(bool on) { _expand = on; }
  bool expand() const { return _expand; }
  void set_flip(bool h, bool v) { _flip_h = h, _flip_v = v; }
  std::string_view theme_type() const override { return "TextureRect"; }
  glm::vec2 minimum_size() const override;
  void draw(Canvas& canvas) override;
  // Where the texture lands in local coordinates for the current size and stretch.
  Rect2 draw_rect() const;

 private:
  TextureRef _texture;
  Stretch _stretch = Stretch::SCALE;
  bool _expand = false, _flip_h = false, _flip_v = false;
};

// A box drawn with the theme's "panel" style; it does not place its children.
class Panel : public Control {
 public:
  std::string_view theme_type() const override { return "Panel"; }
  void draw(Canvas& canvas) override;
};

// Draws through a callback in local coordinates, every frame.
class DrawSurface : public Control {
 public:
  using DrawFn = std::function<void(Canvas&, glm::vec2 size)>;
  explicit DrawSurface(DrawFn fn = {}) : _fn(std::move(fn)) { set_mouse_filter(MouseFilter::IGNORE); }
  void set_draw(DrawFn fn) { _fn = std::move(fn); }
  std::string_view theme_type() const override { return "DrawSurface"; }
  void draw(Canvas& canvas) override {
    if (_fn) _fn(canvas, size());
  }

 private:
  DrawFn _fn;
};

}  // namespace engine
