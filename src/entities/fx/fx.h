// FX: the session's effect pool. This first version only keeps the contract the game flow uses:
// warmup(p) once after a level load, which will draw each effect kind once, invisibly, so the
// first real effect of play does not stall. The effect kinds themselves come with their own work.
#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/node3d.h"

namespace entities {

class FX : public engine::Node3D {
 public:
  explicit FX(int quality = 1) : engine::Node3D("FX"), quality(quality) {}
  int quality;
  // Returns at once and leaves nothing visible.
  void warmup(glm::vec3 at) {
    warmed = true;
    warm_point = at + glm::vec3(0, 0.5f, 0);
  }
  bool warmed = false;
  glm::vec3 warm_point{0.0f};
};

}  // namespace entities
