// The seeded random generator (PCG32) with the draws the level generators name:
// F (float in [0,1)), R(a,b) (float in [a,b]), N(a,b) (integer, both ends included), I (32 bits).
// Every device must draw the same numbers from the same seed, so nothing here uses the standard
// library's distributions, whose results differ between implementations.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Rng {
 public:
  Rng() { seed(0); }
  explicit Rng(uint64_t s) { seed(s); }

  // Restarts the sequence; equal seeds give equal sequences everywhere.
  void seed(uint64_t s);

  uint32_t I();                     // unsigned 32-bit draw
  double F();                       // [0, 1): I / 2^32
  double R(double a, double b);     // a + (b - a) * F(); one draw
  int N(int a, int b);              // a .. b inclusive; a reversed range is swapped; one draw
  uint32_t pick(uint32_t k);        // I mod k; k == 0 gives 0 (still one draw)

  // Fisher-Yates from the back: for i = n-1 down to 1 draw I mod (i+1) and swap.
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) {
      std::size_t j = I() % i;
      std::swap(v[i - 1], v[j]);
    }
  }

  uint64_t state() const { return _state; }

  // The process-wide generator, seeded from entropy once; for things that need not agree
  // between devices (level seeds, loading tips, new items' enchantment options).
  static Rng& global();

 private:
  uint64_t _state = 0;
  uint64_t _inc = 0;
};

}  // namespace engine
