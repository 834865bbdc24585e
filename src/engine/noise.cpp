// Gradient noise: hashed unit gradients at lattice points, quintic fade, fractal sum.
#include "engine/noise.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint32_t hash3(uint32_t seed, int32_t x, int32_t y, int32_t z) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h = (h ^ (h >> 13)) * 0x297A2D39u;
  h ^= static_cast<uint32_t>(z) * 0x27D4EB2Fu;
  h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
  return h ^ (h >> 15);
}

double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }
double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Eight unit directions in 2D.
constexpr double G2[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                             {0.70710678118654752, 0.70710678118654752}, {-0.70710678118654752, 0.70710678118654752},
                             {0.70710678118654752, -0.70710678118654752}, {-0.70710678118654752, -0.70710678118654752}};
// The twelve cube-edge directions, normalised.
constexpr double E = 0.70710678118654752;
constexpr double G3[12][3] = {{E, E, 0}, {-E, E, 0}, {E, -E, 0}, {-E, -E, 0}, {E, 0, E}, {-E, 0, E},
                              {E, 0, -E}, {-E, 0, -E}, {0, E, E}, {0, -E, E}, {0, E, -E}, {0, -E, -E}};

int32_t lattice(double v) {
  // Clamp far-away inputs so the cast stays defined; noise is meant for level-sized ranges.
  v = std::clamp(v, -1.0e9, 1.0e9);
  return static_cast<int32_t>(std::floor(v));
}

}  // namespace

double gradient2(uint32_t seed, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.0;
  int32_t x0 = lattice(x), y0 = lattice(y);
  double fx = x - x0, fy = y - y0;
  auto corner = [&](int dx, int dy) {
    const double* g = G2[hash3(seed, x0 + dx, y0 + dy, 0) & 7u];
    return g[0] * (fx - dx) + g[1] * (fy - dy);
  };
  double u = fade(fx), v = fade(fy);
  double n = lerp(lerp(corner(0, 0), corner(1, 0), u), lerp(corner(0, 1), corner(1, 1), u), v);
  // Unit gradients reach at most sqrt(2)/2 in 2D.
  return std::clamp(n * 1.4142135623730951, -1.0, 1.0);
}

double gradient3(uint32_t seed, double x, double y, double z) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0.0;
  int32_t x0 = lattice(x), y0 = lattice(y), z0 = lattice(z);
  double fx = x - x0, fy = y - y0, fz = z - z0;
  auto corner = [&](int dx, int dy, int dz) {
    const double* g = G3[hash3(seed, x0 + dx, y0 + dy, z0 + dz) % 12u];
    return g[0] * (fx - dx) + g[1] * (fy - dy) + g[2] * (fz - dz);
  };
  double u = fade(fx), v = fade(fy), w = fade(fz);
  double a = lerp(lerp(corner(0, 0, 0), corner(1, 0, 0), u), lerp(corner(0, 1, 0), corner(1, 1, 0), u), v);
  double b = lerp(lerp(corner(0, 0, 1), corner(1, 0, 1), u), lerp(corner(0, 1, 1), corner(1, 1, 1), u), v);
  // Unit gradients reach at most sqrt(3)/2 in 3D.
  return std::clamp(lerp(a, b, w) * 1.1547005383792515, -1.0, 1.0);
}

double Noise::get2(double x, double y) const {
  double sum = 0.0, amp = 1.0, total = 0.0, f = _frequency;
  for (int o = 0; o < _octaves; ++o) {
    sum += amp * gradient2(static_cast<uint32_t>(_seed) + static_cast<uint32_t>(o) * 1013u, x * f, y * f);
    total += amp;
    amp *= 0.5;
    f *= 2.0;
  }
  return std::clamp(sum / total, -1.0, 1.0);
}

double Noise::get3(double x, double y, double z) const {
  double sum = 0.0, amp = 1.0, total = 0.0, f = _frequency;
  for (int o = 0; o < _octaves; ++o) {
    sum += amp * gradient3(static_cast<uint32_t>(_seed) + static_cast<uint32_t>(o) * 1013u, x * f, y * f, z * f);
    total += amp;
    amp *= 0.5;
    f *= 2.0;
  }
  return std::clamp(sum / total, -1.0, 1.0);
}

void Noise::get3_column(double x, double z, const double* ys, int n, double* out) const {
  _column3(x, z, ys, n, nullptr, 0, out);
}

void Noise::get3_column_cuts(double x, double z, const double* ys, int n, const double* cuts, int n_cuts,
                             double* out) const {
  _column3(x, z, ys, n, cuts, n_cuts, out);
}

void Noise::_column3(double x, double z, const double* ys, int n, const double* cuts, int n_cuts, double* out) const {
  if (n <= 0) return;
  // Far more than the rounding of a few additions, far less than anything noise tells apart.
  constexpr double MARGIN = 1e-9;
  constexpr int MAX_POINTS = 256;
  if (n > MAX_POINTS) {
    _column3(x, z, ys, MAX_POINTS, cuts, n_cuts, out);
    _column3(x, z, ys + MAX_POINTS, n - MAX_POINTS, cuts, n_cuts, out + MAX_POINTS);
    return;
  }
  double whole = 0.0;  // the total weight of all octaves, summed as get3 sums it
  for (int o = 0, weight = 1; o < _octaves; ++o, weight *= 2) whole += 1.0 / weight;
  bool settled[MAX_POINTS] = {};
  double total = 0.0, amp = 1.0, f = _frequency;
  for (int i = 0; i < n; ++i) out[i] = 0.0;
  for (int o = 0; o < _octaves; ++o) {
    const uint32_t seed = static_cast<uint32_t>(_seed) + static_cast<uint32_t>(o) * 1013u;
    // The same steps as gradient3, in the same order, so every value matches it exactly.
    const double xs = x * f, zs = z * f;
    const bool xz_finite = std::isfinite(xs) && std::isfinite(zs);
    const int32_t x0 = xz_finite ? lattice(xs) : 0, z0 = xz_finite ? lattice(zs) : 0;
    const double fx = xs - x0, fz = zs - z0;
    const double u = fade(fx), w = fade(fz);
    const double* g[2][2][2] = {};
    int32_t cell_y = 0;
    bool have_cell = false;
    for (int i = 0; i < n; ++i) {
      if (settled[i]) continue;
      const double yv = ys[i] * f;
      double value = 0.0;
      if (xz_finite && std::isfinite(yv)) {
        const int32_t y0 = lattice(yv);
        if (!have_cell || y0 != cell_y) {
          for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
              for (int dz = 0; dz < 2; ++dz) g[dx][dy][dz] = G3[hash3(seed, x0 + dx, y0 + dy, z0 + dz) % 12u];
          cell_y = y0;
          have_cell = true;
        }
        const double fy = yv - y0;
        auto corner = [&](int dx, int dy, int dz) {
          const double* gr = g[dx][dy][dz];
          return gr[0] * (fx - dx) + gr[1] * (fy - dy) + gr[2] * (fz - dz);
        };
        const double v = fade(fy);
        const double a = lerp(lerp(corner(0, 0, 0), corner(1, 0, 0), u), lerp(corner(0, 1, 0), corner(1, 1, 0), u), v);
        const double b = lerp(lerp(corner(0, 0, 1), corner(1, 0, 1), u), lerp(corner(0, 1, 1), corner(1, 1, 1), u), v);
        value = std::clamp(lerp(a, b, w) * 1.1547005383792515, -1.0, 1.0);
      }
      out[i] += amp * value;
    }
    total += amp;
    amp *= 0.5;
    f *= 2.0;
    // Each later octave adds at most its weight either way (its value lies in [-1, 1]). A point
    // whose whole reach is clear of every cut is settled: its final value cannot cross one.
    if (n_cuts > 0 && o + 1 < _octaves) {
      const double rest = whole - total;
      for (int i = 0; i < n; ++i) {
        if (settled[i]) continue;
        const double lo = (out[i] - rest) / whole, hi = (out[i] + rest) / whole;
        bool clear = true;
        for (int c = 0; c < n_cuts && clear; ++c) clear = hi < cuts[c] - MARGIN || lo > cuts[c] + MARGIN;
        // Its sum so far, over the whole weight, lies inside that reach: clear of the cuts too.
        settled[i] = clear;
      }
    }
  }
  for (int i = 0; i < n; ++i) out[i] = std::clamp(out[i] / total, -1.0, 1.0);
}

}  // namespace engine
