// Seeded gradient noise in 2D and 3D: what the level generator reads to shape terrain and pick
// blocks (the map pictures have a kind of their own, SimplexNoise). Integer hashing and plain
// float arithmetic only, so every device computes the same values. Values lie within [-1, 1]
// (mostly within about ±0.7).
#pragma once
#include <cstdint>

namespace engine {

class Noise {
 public:
  explicit Noise(int seed = 0, double frequency = 0.01) : _seed(seed), _frequency(frequency) {}

  void set_seed(int seed) { _seed = seed; }
  int seed() const { return _seed; }
  void set_frequency(double frequency) { _frequency = frequency; }
  double frequency() const { return _frequency; }
  // Fractal layers: each octave doubles the frequency and halves the weight.
  void set_octaves(int octaves) { _octaves = octaves < 1 ? 1 : (octaves > 8 ? 8 : octaves); }
  int octaves() const { return _octaves; }

  double get2(double x, double y) const;
  double get3(double x, double y, double z) const;
  // get3(x, ys[i], z) for i < n into out[i], bit for bit, for a column of points: what depends
  // only on x and z, and the lattice gradients while y stays in one cell, are worked out once.
  void get3_column(double x, double z, const double* ys, int n, double* out) const;
  // The same for a reader that only compares the values with `cuts` (each inside (-1, 1)): a
  // point is refined octave by octave only while the octaves still to come could carry it across
  // a cut. A point settled early reads a value on the same side of every cut as its exact value,
  // and more than 1e-9 clear of each, so every comparison with a cut comes out as with get3.
  void get3_column_cuts(double x, double z, const double* ys, int n, const double* cuts, int n_cuts, double* out) const;

 private:
  int _seed;
  double _frequency;
  int _octaves = 3;

  void _column3(double x, double z, const double* ys, int n, const double* cuts, int n_cuts, double* out) const;
};

// One octave of gradient noise at unit frequency, seeded (exposed for tests).
double gradient2(uint32_t seed, double x, double y);
double gradient3(uint32_t seed, double x, double y, double z);

}  // namespace engine
