// A stand-in for the creature until its own class arrives: an entity carrying exactly what the
// creature snapshot reads and writes. The creature work replaces it in the creature table.
#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "entities/ent.h"

namespace session {

inline constexpr int TEAM_HERO = entities::Ent::TEAM_HERO, TEAM_ENEMY = entities::Ent::TEAM_ENEMY,
                     TEAM_ALLY = entities::Ent::TEAM_ALLY;

struct BareMob : entities::Ent {
  explicit BareMob(int mob_id) : entities::Ent("Mob") { id = mob_id; }
  uint8_t state = 0;
  uint8_t status = 0;  // status bit mask: 1 burn, 2 slow, 4 stun, 16 charmed, 64 buff
  int orig_team = TEAM_ENEMY;

  void apply_snap(glm::vec3 p, float y, uint8_t st, float ratio, uint8_t bits) {
    set_position(p);
    yaw = y;
    state = st;
    hp = ratio * max_hp;
    status = bits;
  }
};

}  // namespace session
