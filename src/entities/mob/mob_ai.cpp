// AI kinds to behaviours: each kind hands over to the creature's own behaviour (fighters,
// shooters, casters) or to the boss patterns.
#include "entities/mob/mob_ai.h"

#include <array>
#include <utility>

#include "core/data/creatures.h"
#include "entities/boss/boss_ai.h"
#include "entities/mob/mob.h"

namespace entities {
namespace ai {

void melee(Mob& m, double dt, double sf) { m._ai_melee(dt, sf); }
void ranged(Mob& m, double dt, double sf) { m._ai_ranged(dt, sf); }
void boomling(Mob& m, double dt, double sf) { m._ai_boomling(dt, sf); }
void spider(Mob& m, double dt, double sf) { m._ai_spider(dt, sf); }
void slime(Mob& m, double dt, double sf) { m._ai_slime(dt, sf); }
void witch(Mob& m, double dt, double sf) { m._ai_witch(dt, sf); }
void wispling(Mob& m, double dt, double sf) { m._ai_wispling(dt, sf); }
void gaunter(Mob& m, double dt, double sf) { m._ai_gaunter(dt, sf); }
void necromancer(Mob& m, double dt, double sf) { m._ai_necro(dt, sf); }
void geomancer(Mob& m, double dt, double sf) { m._ai_geomancer(dt, sf); }
void hexcaller(Mob& m, double dt, double sf) { m._ai_hexcaller(dt, sf); }
void enchanter(Mob& m, double dt, double sf) { m._ai_enchanter(dt, sf); }
void boss(Mob& m, double dt, double sf) { BossAI::update(m, dt, sf); }

Behaviour behaviour_of(std::string_view kind) {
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
  if (ai::Behaviour b = ai::behaviour_of(d->ai)) b(*this, delta, speed_factor);
}

void Mob::_boss_update(double delta, double speed_factor) { ai::boss(*this, delta, speed_factor); }

}  // namespace entities
