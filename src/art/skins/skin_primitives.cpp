// The skin hash, grain, colour operations and painting primitives shared by every painter.
#include <algorithm>
#include <cstdint>

#include "art/skins/skins.h"

namespace art {

using engine::Color;
using engine::Image;

// Every painter's pixels come from these routines: a position hash drives the grain, small colour
// operations derive shades, and the painting calls look up a part, find its face rectangle and
// write into the image. fill_part, face and band all end in _rect_fill, while pattern and the
// window write their texels directly without grain. A part that comes back empty makes each
// painting call do nothing.
double Skins::_h(int x, int y, int s) {
  // Unsigned 32-bit wrap: the result only depends on the low 29 bits of the first mix, so this
  // equals the 64-bit signed form for every input without its overflow.
  uint32_t n = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u) ^ (uint32_t(s) * 83492791u);
  n = (n ^ (n >> 13)) * 1274126177u;
  // The low 16 bits are divided by 65535, so both 0 and 1 can occur; code that scales this to an
  // index must allow for 1.
  return double(n & 65535u) / 65535.0;
}

Color Skins::_nz(Color base, int x, int y, int s, double amount) {
  // The factor runs from 1 - amount to 1 + amount. With amount 0.1 and hash 1 it is 1.1, so a
  // channel of 0.95 becomes 1.045 and is clamped to 1.
  const double f = 1.0 + (_h(x, y, s) - 0.5) * 2.0 * amount;
  auto ch = [f](float v) { return float(std::clamp(double(v) * f, 0.0, 1.0)); };
  // Alpha bypasses the grain, so a glow mark or a full transparency survives exactly.
  return {ch(base.r), ch(base.g), ch(base.b), base.a};
}

Color Skins::darken(Color c, float a) { return {c.r * (1 - a), c.g * (1 - a), c.b * (1 - a), c.a}; }

// Moves each channel towards 1 by the share a: 0.5 with a = 0.2 gives 0.6, where darken gives 0.4.
Color Skins::lighten(Color c, float a) {
  return {c.r + (1 - c.r) * a, c.g + (1 - c.g) * a, c.b + (1 - c.b) * a, c.a};
}

Color Skins::mix(Color c, Color t, float w) {
  return {c.r + (t.r - c.r) * w, c.g + (t.g - c.g) * w, c.b + (t.b - c.b) * w, c.a + (t.a - c.a) * w};
}

Color Skins::_c(std::string_view hex) { return Color::hex(hex); }

Image Skins::_new(const ModelDef& df) { return Image(std::max(df.tw, 0), std::max(df.th, 0)); }

void Skins::_rect_fill(Image& img, FaceRect r, Color c, double amount, int s) {
  // Grain uses image coordinates, not face-relative ones, so repainting a texel with the same seed
  // repeats its grain. A zero or negative size paints nothing.
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (img.in_bounds(x, y)) img.set_color(x, y, _nz(c, x, y, s, amount));
}

void Skins::fill_part(Image& img, const ModelDef& df, std::string_view part, Color c, double amount, int s) {
  const ModelPart p = _part(df, part);
  if (p.empty()) return;
  for (auto f : {"T", "D", "R", "F", "L", "B"}) _rect_fill(img, ModelDefs::face_rect(p, f), c, amount, s);
}

void Skins::face(Image& img, const ModelDef& df, std::string_view part, std::string_view f, Color c,
                 double amount, int s) {
  const ModelPart p = _part(df, part);
  if (p.empty()) return;
  _rect_fill(img, ModelDefs::face_rect(p, f), c, amount, s);
}

void Skins::band(Image& img, const ModelDef& df, std::string_view part, int y0, int y1, Color c,
                 std::initializer_list<std::string_view> faces, double amount, int s) {
  const ModelPart p = _part(df, part);
  if (p.empty()) return;
  for (auto f : faces) {
    const FaceRect r = ModelDefs::face_rect(p, f);
    // y1 is exclusive here. On a face 12 high, 9 to 20 is cut to 9 to 12, three rows; a band
    // wholly below the face gets a negative height and paints nothing.
    const int lo = std::max(y0, 0), hi = std::min(y1, r.h);
    _rect_fill(img, {r.x, r.y + lo, r.w, hi - lo}, c, amount, s);
  }
}

void Skins::pattern(Image& img, const ModelDef& df, std::string_view part, std::string_view f,
                    const std::vector<std::string>& rows, const Palette& palette) {
  const ModelPart p = _part(df, part);
  if (p.empty()) return;
  const FaceRect r = ModelDefs::face_rect(p, f);
  for (int i = 0; i < int(rows.size()) && i < r.h; ++i)
    for (int j = 0; j < int(rows[size_t(i)].size()) && j < r.w; ++j) {
      const char ch = rows[size_t(i)][size_t(j)];
      if (ch == '.') continue;
      // The first matching entry wins, and a character absent from the palette leaves its texel as
      // it was.
      for (const auto& [k, col] : palette)
        if (k == ch) {
          img.set_color(r.x + j, r.y + i, col);
          break;
        }
    }
}

void Skins::_clear_face_window(Image& img, const ModelDef& df, std::string_view part, int x0, int y0, int x1,
                               int y1) {
  const ModelPart p = _part(df, part);
  if (p.empty()) return;
  const FaceRect r = ModelDefs::face_rect(p, "F");
  // Unlike band, both x1 and y1 are inclusive, and the window is clipped to the front face.
  for (int y = std::max(y0, 0); y <= y1 && y < r.h; ++y)
    for (int x = std::max(x0, 0); x <= x1 && x < r.w; ++x) img.set(r.x + x, r.y + y, {});
}

}  // namespace art
