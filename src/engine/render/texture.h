// A texture as plain data: an Image plus sampling options, or the output of an off-screen view.
// The atlas, skins, icons and widgets make these from Images; the renderer uploads them on first
// use and again after every set_image(). Nearest filtering, no mipmaps and clamped edges by default.
#pragma once
#include <memory>

#include "engine/image.h"
#include "engine/render/resource.h"

namespace engine {

enum class TextureFilter { NEAREST, LINEAR };

class Texture : public RenderResource {
 public:
  // The largest side the renderer uploads: every device the game runs on holds 4096 (GLES 3.0
  // promises 2048, tablets give 4096 or more). Makers of text images check against it.
  static constexpr int MAX_SIZE = 4096;

  Texture() = default;
  explicit Texture(Image image) : _image(std::move(image)) {}
  static std::shared_ptr<Texture> from_image(Image image) { return std::make_shared<Texture>(std::move(image)); }

  const Image& image() const { return _image; }
  void set_image(Image image) {
    _image = std::move(image);
    touch();
  }
  int width() const { return _render_target ? _rt_w : _image.width(); }
  int height() const { return _render_target ? _rt_h : _image.height(); }

  TextureFilter filter() const { return _filter; }
  void set_filter(TextureFilter f) { _filter = f; touch(); }
  bool repeat() const { return _repeat; }
  void set_repeat(bool r) { _repeat = r; touch(); }
  bool mipmaps() const { return _mipmaps; }
  void set_mipmaps(bool m) { _mipmaps = m; touch(); }
  // Colour textures hold sRGB values and are decoded to linear light when sampled; turn off for
  // data textures (noise, masks) whose values must arrive unchanged.
  bool srgb() const { return _srgb; }
  void set_srgb(bool s) { _srgb = s; touch(); }

  // Render-target textures have no Image: an off-screen view draws into them (RGBA8).
  static std::shared_ptr<Texture> render_target(int w, int h) {
    auto t = std::make_shared<Texture>();
    t->_render_target = true;
    t->_rt_w = w;
    t->_rt_h = h;
    t->_srgb = false;
    return t;
  }
  bool is_render_target() const { return _render_target; }
  void set_render_target_size(int w, int h) {
    if (w == _rt_w && h == _rt_h) return;
    _rt_w = w;
    _rt_h = h;
    touch();
  }

 private:
  Image _image;
  TextureFilter _filter = TextureFilter::NEAREST;
  bool _repeat = false;
  bool _mipmaps = false;
  bool _srgb = true;
  bool _render_target = false;
  int _rt_w = 0, _rt_h = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
