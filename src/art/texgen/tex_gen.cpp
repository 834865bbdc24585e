// The atlas painter's core: the integer hash, value noise, tile allocation, pixel access and
// the colour helpers every tile recipe uses.
#include "art/texgen/tex_gen.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace art {

namespace {
// A true modulo: -1 mod 16 is 15, so writes stay inside their own tile.
constexpr int wrap(int v, int m) { return ((v % m) + m) % m; }
}  // namespace

TexGen::TexGen() : img(SIZE, SIZE) {}

void TexGen::build() {
  _dirt = _pal({"#5a3d28", "#6b4a30", "#79553a", "#8b6340", "#977049"});
  _build_blocks();
  _build_plants();
  _build_lowreach(_dirt);
  if (tile_observer) tile_observer(_next);
  if (_next != TILE_COUNT) engine::log_f("atlas", "painted %d tiles, expected %d", _next, TILE_COUNT);
}

Color TexGen::c(std::string_view hex) {
  Color col = Color::hex(hex);
  col.a = 1.0f;
  return col;
}

// All arithmetic on 64-bit integers with two's-complement wrap-around, done unsigned so that
// wrapping is defined; only the low 31 bits survive each step.
double TexGen::_hash(int64_t x, int64_t y, int64_t s) {
  constexpr uint64_t LOW31 = 2147483647u;
  uint64_t n = static_cast<uint64_t>(x) * 374761393u + static_cast<uint64_t>(y) * 668265263u +
               static_cast<uint64_t>(s) * 2147483647u;
  n &= LOW31;
  n = ((n ^ (n >> 13)) * 1274126177u) & LOW31;
  n ^= n >> 16;
  return static_cast<double>(n & 65535u) / 65535.0;
}

double TexGen::_vnoise(double x, double y, int cell, int64_t s) {
  const int p = 16 / cell;
  const double gx = x / cell, gy = y / cell;
  const double x0 = std::floor(gx), y0 = std::floor(gy);
  double fx = gx - x0, fy = gy - y0;
  fx = fx * fx * (3.0 - 2.0 * fx);
  fy = fy * fy * (3.0 - 2.0 * fy);
  const int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
  const double a = _hash(wrap(ix, p), wrap(iy, p), s);
  const double b = _hash(wrap(ix + 1, p), wrap(iy, p), s);
  const double c = _hash(wrap(ix, p), wrap(iy + 1, p), s);
  const double d = _hash(wrap(ix + 1, p), wrap(iy + 1, p), s);
  const double top = a + (b - a) * fx;
  const double bottom = c + (d - c) * fx;
  return top + (bottom - top) * fy;
}

Palette TexGen::_pal(std::initializer_list<std::string_view> hexes) {
  Palette p;
  p.reserve(hexes.size());
  for (auto h : hexes) p.push_back(c(h));
  return p;
}

const Color& TexGen::_at(const Palette& pal, double v) {
  const int n = static_cast<int>(pal.size());
  int i = static_cast<int>(std::floor(v * n));
  return pal[static_cast<size_t>(std::clamp(i, 0, n - 1))];
}

const Color& TexGen::_at_mod(const Palette& pal, double v) {
  const int n = static_cast<int>(pal.size());
  return pal[static_cast<size_t>(wrap(static_cast<int>(std::floor(v * n)), n))];
}

Color TexGen::_darken(Color c, double f) {
  const double k = 1.0 - f;
  return Color(static_cast<float>(c.r * k), static_cast<float>(c.g * k), static_cast<float>(c.b * k), c.a);
}

Color TexGen::_lighten(Color c, double f) {
  auto up = [f](float v) { return static_cast<float>(v + (1.0 - v) * f); };
  return Color(up(c.r), up(c.g), up(c.b), c.a);
}

Color TexGen::_shaded(Color c, double f) {
  return Color(static_cast<float>(c.r * f), static_cast<float>(c.g * f), static_cast<float>(c.b * f), c.a);
}

TileOrigin TexGen::_new_tile(const std::string& name) {
  if (tile_observer) tile_observer(_next);
  const int i = _next++;
  if (i >= COLS * COLS) {
    // The atlas is full: keep painting into the last cell rather than outside the image.
    engine::log_f("atlas", "no room for tile %s", name.c_str());
  }
  const int cell = std::min(i, COLS * COLS - 1);
  tiles[name] = cell;
  _seed = static_cast<int64_t>(i) * 7919 + 13;
  return origin_of(cell);
}

void TexGen::_px(TileOrigin o, int x, int y, const Color& col) {
  img.set_color(o.x + wrap(x, T), o.y + wrap(y, T), col);
}

Color TexGen::_getp(TileOrigin o, int x, int y) const { return img.get_color(o.x + wrap(x, T), o.y + wrap(y, T)); }

}  // namespace art
