// AI kinds to behaviours. The behaviours themselves arrive with the fighter, shooter, caster and
// boss work; these bodies are their places and do nothing yet.
#include "entities/mob/mob_ai.h"

#include <array>
#include <utility>

#include "core/data/creatures.h"
#include "entities/mob/mob.h"

namespace entities {
namespace ai {

// Connects the AI kind named in a creature's row to a function with one common signature.
// Mob::_behaviour looks the function up by name on each call and runs it, while Mob::_boss_update
// goes straight to the boss function.
void melee(Mob&, double, double) {}
void ranged(Mob&, double, double) {}
void boomling(Mob&, double, double) {}
void spider(Mob&, double, double) {}
void slime(Mob&, double, double) {}
void witch(Mob&, double, double) {}
void wispling(Mob&, double, double) {}
void gaunter(Mob&, double, double) {}
void necromancer(Mob&, double, double) {}
void geomancer(Mob&, double, double) {}
void hexcaller(Mob&, double, double) {}
void enchanter(Mob&, double, double) {}
void boss(Mob&, double, double) {}

Behaviour behaviour_of(std::string_view kind) {
  // The size must follow the list: too few entries would leave blank ones with a null function,
  // and too many would not compile. The boss function is absent, so the name "boss" yields
  // nullptr.
  static constexpr std::array<std::pair<std::string_view, Behaviour>, 12> table{{
      {"melee", melee},         {"ranged", ranged},       {"boomling", boomling},   {"spider", spider},
      {"slime", slime},         {"witch", witch},         {"wispling", wispling},   {"gaunter", gaunter},
      {"necromancer", necromancer}, {"geomancer", geomancer}, {"hexcaller", hexcaller}, {"enchanter", enchanter},
  }};
  for (const auto& [name, fn] : table)
    if (name == kind) return fn;
  return nullptr;
}

}  // namespace ai

void Mob::_behaviour(double delta, double speed_factor) {
  // The row pointer d must be set before this call. A kind outside the table gives nullptr, and
  // the creature then does nothing.
  if (ai::Behaviour b = ai::behaviour_of(d->ai)) b(*this, delta, speed_factor);
}

void Mob::_boss_update(double delta, double speed_factor) { ai::boss(*this, delta, speed_factor); }

}  // namespace entities
