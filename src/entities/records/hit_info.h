// The records that travel with damage: a hero hit info (every hit meant for a hero, read only by
// Hero::take_hit) and a mob damage info (every damage to a creature, read by the host's kill rules).
#pragma once
#include <optional>

#include <glm/vec3.hpp>

#include "entities/records/hit_fx.h"

namespace entities {

struct HeroHitInfo {
  double kb = 1.0;               // pushed away at min(6 × kb, 10) units per second
  bool proj = false;             // a projectile: the deflect enchantment may turn it away
  std::optional<int> attacker;   // creature id: a thorns reply goes to it
  std::optional<int> pvp;        // peer id of the striking hero (arena)
  double poison = 0;             // seconds of each buff to set
  double web = 0;
  double slow = 0;
  bool dot = false;              // damage over time (poison clouds): no hurt reaction on the host side
};

struct MobDamageInfo {
  int peer = 0;                   // the credited player; 0 for nobody
  double kb = 0;                  // knockback factor for the hurt reaction
  std::optional<glm::vec3> from;  // knockback source; the creature's position when absent
  bool crit = false;
  HitFx fx;                       // the weapon's hit effect set
  bool dot = false;               // damage over time: no hurt reaction, no event
  bool self = false;              // removed by itself or the game: no loot, no split
};

}  // namespace entities
