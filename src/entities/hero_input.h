// HeroInput: what the local hero reads of the player's input each frame. The overlay's
// `Controls` (ui) implements it; tests hand the hero a scripted one.
//   move()        stick vector in screen axes (x right, y down), length at most 1
//   held(a)       "attack", "bow"
//   just(a)       one-shot presses "roll", "potion", "art1".."art3", "consumable"; a press is
//                 consumed by reading it, also when the action cannot start
// While a screen is open every answer is false / zero.
#pragma once
#include <string_view>

#include <glm/vec2.hpp>

namespace entities {

class HeroInput {
 public:
  virtual ~HeroInput() = default;
  virtual glm::vec2 move() const = 0;
  virtual bool held(std::string_view action) const = 0;
  virtual bool just(std::string_view action) = 0;
};

}  // namespace entities
