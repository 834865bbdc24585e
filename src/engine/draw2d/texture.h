// A picture that the 2D layer draws: an RGBA image with a revision count, shared by whoever shows
// it (icons, glyph atlases, check marks). The renderer's 2D backend uploads it on first use and
// again whenever the revision moves; it tells textures apart by object, so keep them in shared_ptr.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/image.h"

namespace engine {

class Texture2D : public std::enable_shared_from_this<Texture2D> {
 public:
  explicit Texture2D(Image image = {}, bool nearest = true) : _image(std::move(image)), _nearest(nearest) {}
  static std::shared_ptr<Texture2D> make(Image image, bool nearest = true) {
    return std::make_shared<Texture2D>(std::move(image), nearest);
  }

  const Image& image() const { return _image; }
  int width() const { return _image.width(); }
  int height() const { return _image.height(); }
  // Hard pixels (nearest sampling) or smooth scaling; the interface's look is hard pixels.
  bool nearest() const { return _nearest; }
  void set_nearest(bool on) { _nearest = on; }

  // Replaces or edits the pixels; either marks the texture for upload again.
  void set_image(Image image) {
    _image = std::move(image);
    ++_revision;
  }
  Image& edit() {
    ++_revision;
    return _image;
  }
  uint64_t revision() const { return _revision; }

 private:
  Image _image;
  bool _nearest = true;
  uint64_t _revision = 1;
};

using TextureRef = std::shared_ptr<Texture2D>;

}  // namespace engine
