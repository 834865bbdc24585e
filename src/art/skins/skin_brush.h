// A skin being painted and its layout, with the painters' shorthand: rows are inclusive
// (band "rows 0-2" is band(P, 0, 2, ...)), as the painters' steps are written.
// Internal to src/art/skins.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "art/skins/skins.h"

namespace art {

struct Brush {
  ModelDef d;
  engine::Image img;

  explicit Brush(std::string_view layout) : d(ModelDefs::def(layout)), img(Skins::_new(d)) {}

  void fill(std::string_view p, engine::Color c, double a = 0.07, int s = 1) { Skins::fill_part(img, d, p, c, a, s); }
  void face(std::string_view p, std::string_view f, engine::Color c, double a = 0.07, int s = 1) {
    Skins::face(img, d, p, f, c, a, s);
  }
  void band(std::string_view p, int r0, int r1, engine::Color c,
            std::initializer_list<std::string_view> faces = {"R", "F", "L", "B"}, double a = 0.06, int s = 3) {
    Skins::band(img, d, p, r0, r1 + 1, c, faces, a, s);
  }
  void pattern(std::string_view p, std::string_view f, const std::vector<std::string>& rows, const Palette& pal) {
    Skins::pattern(img, d, p, f, rows, pal);
  }
  // The same grid on several faces.
  void pattern(std::string_view p, std::initializer_list<std::string_view> faces, const std::vector<std::string>& rows,
               const Palette& pal) {
    for (auto f : faces) Skins::pattern(img, d, p, f, rows, pal);
  }
  void clear(std::string_view p, std::string_view f) { Skins::face(img, d, p, f, engine::Color(0, 0, 0, 0), 0.0, 1); }
  void window(std::string_view p, int x0, int x1, int y0, int y1) { Skins::_clear_face_window(img, d, p, x0, y0, x1, y1); }
  FaceRect rect(std::string_view p, std::string_view f) const { return ModelDefs::face_rect(Skins::_part(d, p), f); }
  // Sets one texel to a colour exactly (procedural scatters).
  void put(int x, int y, engine::Color c) { img.set_color(x, y, c); }
};

inline engine::Color hx(std::string_view s) { return Skins::_c(s); }
inline engine::Color dk(engine::Color c, float a) { return Skins::darken(c, a); }
inline engine::Color lt(engine::Color c, float a) { return Skins::lighten(c, a); }
inline engine::Color em(engine::Color c) { return Skins::emit(c); }
inline engine::Color em(std::string_view s) { return Skins::emit(Skins::_c(s)); }

}  // namespace art
