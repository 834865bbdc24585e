// RGBA8 images written pixel by pixel: the atlas, icons, skins and screenshots are made of these.
// Textures are uploaded from them by the renderer. Reads and writes outside the image are
// ignored (reads give transparent black).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/color.h"

namespace engine {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba8 fill = {});

  int width() const { return _w; }
  int height() const { return _h; }
  bool empty() const { return _w == 0 || _h == 0; }
  bool in_bounds(int x, int y) const { return x >= 0 && y >= 0 && x < _w && y < _h; }

  Rgba8 get(int x, int y) const;
  void set(int x, int y, Rgba8 c);
  Color get_color(int x, int y) const;
  void set_color(int x, int y, const Color& c);  // each component clamped and rounded to nearest

  void fill(Rgba8 c);
  void fill_rect(int x, int y, int w, int h, Rgba8 c);
  // Source-over blend of c onto the pixel (straight alpha).
  void blend(int x, int y, const Color& c);
  // Copies src onto this image at (dx, dy); with alpha_blend the source is blended over.
  void blit(const Image& src, int dx, int dy, bool alpha_blend = false);

  Image scaled_nearest(int w, int h) const;
  Image scaled_bilinear(int w, int h) const;

  // PNG files through stb. Both report failure by returning false; load leaves *this unchanged then.
  bool load_png(const std::string& path);
  bool save_png(const std::string& path) const;

  const std::vector<uint8_t>& bytes() const { return _px; }
  std::vector<uint8_t>& bytes() { return _px; }
  const uint8_t* data() const { return _px.data(); }

  bool operator==(const Image&) const = default;

 private:
  int _w = 0, _h = 0;
  std::vector<uint8_t> _px;
};

}  // namespace engine
