// PCG32 (XSH-RR) with our own mappings to floats and ranges.
#include "engine/rng.h"

#include <random>

namespace engine {

namespace {
// Advances a 64-bit linear congruential state and scrambles it into 32-bit draws, from which the
// floats, ranges and picks are derived. F, R, N and pick each use exactly one draw whatever their
// arguments, so equal seeds and equal calls stay in step.
constexpr uint64_t MULT = 6364136223846793005ULL;
constexpr uint64_t STREAM = 1442695040888963407ULL;
}  // namespace

void Rng::seed(uint64_t s) {
  _state = 0;
  _inc = STREAM | 1u;
  I();
  _state += s;
  I();
}

uint32_t Rng::I() {
  uint64_t old = _state;
  _state = old * MULT + _inc;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns the left shift into 0 when rot is 0; shifting by 32 would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

double Rng::F() { return static_cast<double>(I()) * (1.0 / 4294967296.0); }

double Rng::R(double a, double b) { return a + (b - a) * F(); }

int Rng::N(int a, int b) {
  if (a > b) std::swap(a, b);
  // 64 bits, because the full int range has 2^32 values. N(-1, 2) has span 4, so a draw of 7 gives
  // -1 + 3 = 2.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
  uint32_t draw = I();
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(draw % span));
}

uint32_t Rng::pick(uint32_t k) {
  uint32_t draw = I();
  return k == 0 ? 0 : draw % k;
}

Rng& Rng::global() {
  static Rng g{[] {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
  }()};
  return g;
}

}  // namespace engine
