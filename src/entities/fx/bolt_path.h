// The zigzag of a lightning bolt: from a point high up, steps of 1.0..2.2 down and up to 0.9
// sideways, never below the end's height, at most 16 steps. Used by the effect pool's lightning.
#pragma once
#include <array>

#include <glm/vec3.hpp>

#include "engine/rng.h"

namespace entities {

constexpr int BOLT_MAX_STEPS = 16;

struct BoltPath {
  std::array<glm::vec3, BOLT_MAX_STEPS + 1> points;
  int segments = 0;  // points[0..segments]
};

// Only the height is bounded by `to`; sideways the path wanders freely.
BoltPath bolt_path(engine::Rng& rng, glm::vec3 from, glm::vec3 to);

}  // namespace entities
