// Seeded 2D simplex gradient noise with fractal octaves: what the map table's pictures read to
// lay out their islands and caves. Its own kind beside Noise (which shapes the levels and must
// never change under them). Integer hashing and plain float arithmetic only, so every device
// draws the same pictures. Values lie within [-1, 1] and reach most of that range.
#pragma once
#include <cstdint>

namespace engine {

class SimplexNoise {
 public:
  explicit SimplexNoise(int seed = 0, double frequency = 0.01) : _seed(seed), _frequency(frequency) {}

  int seed() const { return _seed; }
  double frequency() const { return _frequency; }
  // Fractal layers: each octave doubles the frequency, halves the weight and takes the next seed.
  void set_octaves(int octaves) { _octaves = octaves < 1 ? 1 : (octaves > 8 ? 8 : octaves); }
  int octaves() const { return _octaves; }
  // A key mixed into the lattice hash: another key gives another field for the same seed.
  void set_key(uint32_t key) { _key = key; }
  uint32_t key() const { return _key; }

  double get2(double x, double y) const;

 private:
  int _seed;
  double _frequency;
  int _octaves = 4;
  uint32_t _key = 0;
};

// One octave at unit frequency (exposed for tests).
double simplex2(uint32_t seed, uint32_t key, double x, double y);

}  // namespace engine
