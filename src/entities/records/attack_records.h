// What a hero's attacks ask of the host: the melee packet (rq_melee) and one shot record per
// projectile (rq_shoot). Written by the hero, checked and resolved by the host.
#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "entities/records/hit_fx.h"

namespace entities {

struct MeleePacket {
  int peer = 0;
  glm::vec3 pos{0.0f};  // where the swing lands: position plus the lunge still to travel
  double yaw = 0;
  double reach = 2.8;
  double arc = 120;     // degrees
  double dmg = 0;
  double kb = 1.0;      // × 1.6 on a finisher
  bool fin = false;
  HitFx fx;
  bool one_hit = false;
  std::string anim = "slash";
};

struct ShotRecord {
  glm::vec3 pos{0.0f};
  glm::vec3 dir{0.0f, 0.0f, 1.0f};  // unit
  double speed = 26;
  double dmg = 0;
  HitFx fx;
  int pierce = 0;
  bool homing = false;
  std::string kind = "arrow";  // "arrow", "bolt" or "snowball"
};

}  // namespace entities
