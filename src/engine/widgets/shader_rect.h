// Widgets drawn by a shading program of their own: ShaderRect runs a material's 2D source over
// its rectangle (the overlay's vignette, the title's shade; uvs 0..1 across the widget, a_color
// is the widget's modulate), and ViewRect shows the picture of an off-screen 3D view (the
// inventory's turning hero) stretched over its rectangle, sampled pixel-sharp.
// The renderer compiles the sources; nothing here touches GL.
#pragma once
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/widgets/control.h"

namespace engine {

class ShaderRect : public Control {
 public:
  explicit ShaderRect(MaterialRef m = nullptr) : _material(std::move(m)) { set_mouse_filter(MouseFilter::IGNORE); }
  void set_material(MaterialRef m) { _material = std::move(m); }
  const MaterialRef& material() const { return _material; }
  std::string_view theme_type() const override { return "ShaderRect"; }
  void draw(Canvas& canvas) override;

 private:
  MaterialRef _material;
};

class ViewRect : public Control {
 public:
  ViewRect();
  // The off-screen view's texture (Texture::render_target), drawn by Renderer::render_3d_to.
  void set_view(TexturePtr t);
  const TexturePtr& view() const { return _view; }
  std::string_view theme_type() const override { return "ViewRect"; }
  void draw(Canvas& canvas) override;

  // The 2D source that samples `tex` over the rectangle, upright.
  static const char* SOURCE;

 private:
  TexturePtr _view;
  MaterialRef _material;
};

}  // namespace engine
