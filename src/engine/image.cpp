/*
 * Stores pixels as one row-major byte array, four bytes each in r, g, b, a order, and does all
 * drawing, scaling and PNG transfer on it. Single-pixel drawing goes through get and set, whose
 * bounds checks do the clipping for blending and blitting. Float colours are converted to bytes on
 * the way in, so repeated blends round each time. Scaling builds a new image and leaves the source
 * as it was, while loading replaces size and pixels together.
 */
#include "engine/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {

// Negative sizes become 0. The clamped _w and _h are ready for _px because they are declared
// before it, and the size_t cast keeps the product out of int.
Image::Image(int width, int height, Rgba8 fill_with)
    : _w(std::max(0, width)), _h(std::max(0, height)), _px(static_cast<size_t>(_w) * _h * 4) {
  fill(fill_with);
}

Rgba8 Image::get(int x, int y) const {
  if (!in_bounds(x, y)) return {};
  // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const uint8_t* p = &_px[(static_cast<size_t>(y) * _w + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba8 c) {
  if (!in_bounds(x, y)) return;
  uint8_t* p = &_px[(static_cast<size_t>(y) * _w + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

Color Image::get_color(int x, int y) const {
  Rgba8 c = get(x, y);
  return Color::bytes(c.r, c.g, c.b, c.a);
}

void Image::set_color(int x, int y, const Color& c) {
  set(x, y, {Color::to_byte(c.r), Color::to_byte(c.g), Color::to_byte(c.b), Color::to_byte(c.a)});
}

void Image::fill(Rgba8 c) {
  for (size_t i = 0; i < _px.size(); i += 4) {
    _px[i] = c.r;
    _px[i + 1] = c.g;
    _px[i + 2] = c.b;
    _px[i + 3] = c.a;
  }
}

void Image::fill_rect(int x, int y, int w, int h, Rgba8 c) {
  for (int yy = std::max(0, y); yy < std::min(_h, y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(_w, x + w); ++xx) set(xx, yy, c);
}

void Image::blend(int x, int y, const Color& c) {
  if (!in_bounds(x, y)) return;
  Color d = get_color(x, y);
  float sa = std::clamp(c.a, 0.0f, 1.0f);
  float oa = sa + d.a * (1.0f - sa);
  // Both layers are fully transparent here, and ch would divide by zero.
  if (oa <= 0.0f) {
    set(x, y, {});
    return;
  }
  // Dividing by oa returns to straight alpha: red at alpha 0.5 over a transparent pixel stays full
  // red with alpha 0.5 instead of darkening.
  auto ch = [&](float s, float dd) { return (s * sa + dd * d.a * (1.0f - sa)) / oa; };
  set_color(x, y, Color(ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), oa));
}

void Image::blit(const Image& src, int dx, int dy, bool alpha_blend) {
  for (int y = 0; y < src._h; ++y)
    for (int x = 0; x < src._w; ++x) {
      if (alpha_blend)
        blend(dx + x, dy + y, src.get_color(x, y));
      else
        set(dx + x, dy + y, src.get(x, y));
    }
}

Image Image::scaled_nearest(int w, int h) const {
  Image out(w, h);
  if (empty()) return out;
  // Integer division keeps the source index below _w and _h. Going from 4 wide to 2, x = 1 reads
  // column 1 * 4 / 2 = 2.
  for (int y = 0; y < out._h; ++y)
    for (int x = 0; x < out._w; ++x)
      out.set(x, y, get(static_cast<int>(static_cast<int64_t>(x) * _w / out._w),
                        static_cast<int>(static_cast<int64_t>(y) * _h / out._h)));
  return out;
}

Image Image::scaled_bilinear(int w, int h) const {
  Image out(w, h);
  if (empty()) return out;
  for (int y = 0; y < out._h; ++y) {
    // Samples at pixel centres. Scaling 2 rows to 4, y = 1 gives 1.5 * 2 / 4 - 0.5 = 0.25, a
    // quarter of the way to row 1, while y = 0 gives -0.25 and is clamped to row 0.
    float sy = std::clamp((y + 0.5f) * _h / out._h - 0.5f, 0.0f, static_cast<float>(_h - 1));
    int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, _h - 1);
    float fy = sy - y0;
    for (int x = 0; x < out._w; ++x) {
      float sx = std::clamp((x + 0.5f) * _w / out._w - 0.5f, 0.0f, static_cast<float>(_w - 1));
      int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, _w - 1);
      float fx = sx - x0;
      Rgba8 o;
      uint8_t* oc = &o.r;
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int xx, int yy) { return static_cast<float>(_px[(static_cast<size_t>(yy) * _w + xx) * 4 + c]); };
        float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
        float bot = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
        oc[c] = static_cast<uint8_t>(std::clamp(std::floor(top + (bot - top) * fy + 0.5f), 0.0f, 255.0f));
      }
      out.set(x, y, o);
    }
  }
  return out;
}

bool Image::load_png(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb deliver four channels whatever the file holds, so n is not used
  // afterwards.
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!px) {
    log_f("image", "cannot load %s: %s", path.c_str(), stbi_failure_reason());
    return false;
  }
  _w = w;
  _h = h;
  _px.assign(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return true;
}

bool Image::save_png(const std::string& path) const {
  if (empty()) {
    log_f("image", "refusing to save an empty image to %s", path.c_str());
    return false;
  }
  if (!stbi_write_png(path.c_str(), _w, _h, 4, _px.data(), _w * 4)) {
    log_f("image", "cannot write %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
