// Simplex noise: the plane cut into skewed triangles, a hashed unit gradient at each corner,
// each corner's pull fading as (0.5 - r²)⁴ within its reach; then the fractal sum.
#include "engine/simplex_noise.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint32_t hash2(uint32_t seed, uint32_t key, int32_t x, int32_t y) {
  uint32_t h = (seed * 0x9E3779B9u) ^ key;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h = (h ^ (h >> 13)) * 0x297A2D39u;
  return h ^ (h >> 16);
}

// Twelve unit directions, 30 degrees apart.
constexpr double C30 = 0.86602540378443865, S30 = 0.5;
constexpr double G[12][2] = {{1, 0},     {C30, S30},   {S30, C30},   {0, 1},     {-S30, C30},  {-C30, S30},
                             {-1, 0},    {-C30, -S30}, {-S30, -C30}, {0, -1},    {S30, -C30},  {C30, -S30}};
// Skew and unskew factors of the triangle lattice: (√3 − 1) / 2 and (3 − √3) / 6.
constexpr double F2 = 0.36602540378443865, G2 = 0.21132486540518712;
// The largest sum of three corners' pulls reaches about 1 / 99.2.
constexpr double SCALE = 99.2;

int32_t lattice(double v) { return static_cast<int32_t>(std::floor(std::clamp(v, -1.0e9, 1.0e9))); }

}  // namespace

double simplex2(uint32_t seed, uint32_t key, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.0;
  const double s = (x + y) * F2;
  const int32_t i = lattice(x + s), j = lattice(y + s);
  const double t = (i + j) * G2;
  const double x0 = x - (i - t), y0 = y - (j - t);
  const int i1 = x0 > y0 ? 1 : 0, j1 = 1 - i1;
  const double x1 = x0 - i1 + G2, y1 = y0 - j1 + G2;
  const double x2 = x0 - 1 + 2 * G2, y2 = y0 - 1 + 2 * G2;
  auto corner = [&](double dx, double dy, int32_t a, int32_t b) {
    double r = 0.5 - dx * dx - dy * dy;
    if (r <= 0) return 0.0;
    const double* g = G[hash2(seed, key, a, b) % 12u];
    r *= r;
    return r * r * (g[0] * dx + g[1] * dy);
  };
  const double n = corner(x0, y0, i, j) + corner(x1, y1, i + i1, j + j1) + corner(x2, y2, i + 1, j + 1);
  return std::clamp(n * SCALE, -1.0, 1.0);
}

double SimplexNoise::get2(double x, double y) const {
  double sum = 0.0, amp = 1.0, total = 0.0, f = _frequency;
  for (int o = 0; o < _octaves; ++o) {
    sum += amp * simplex2(static_cast<uint32_t>(_seed) + static_cast<uint32_t>(o), _key, x * f, y * f);
    total += amp;
    amp *= 0.5;
    f *= 2.0;
  }
  return std::clamp(sum / total, -1.0, 1.0);
}

}  // namespace engine
