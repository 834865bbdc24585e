// The payload of an artifact request (rq_artifact): a kind plus the fields that kind uses.
//   "area"       type ("heal"/"shield"), pos, r, dur, amount
//   "summon"     kind, pos, power
//   "wind"       pos, r, dmg              "harvest"   pos, r, dmg
//   "lightning"  pos, dmg                 "beam"      pos, dir, dmg, dur
//   "soul_heal"  pos, amount              "stun_area" pos, r, t
//   "charm"      pos, r, n, t             "tnt"       pos, target_pos, power
//   "aura"       pos, burn, chill         "thorns"    target, dmg (target: creature id)
//   "thorns_pvp" target, dmg (target: peer id)
// On the wire "target" is a creature/peer id for thorns and the aim point for "tnt".
#pragma once
#include <string>

#include <glm/vec3.hpp>

namespace entities {

struct ArtifactData {
  std::string type;
  std::string kind;
  glm::vec3 pos{0.0f};
  glm::vec3 dir{0.0f};
  glm::vec3 target_pos{0.0f};
  int target = 0;
  double r = 0;
  double dur = 0;
  double amount = 0;
  double dmg = 0;
  double t = 0;
  int n = 0;
  int power = 1;
  double burn = 0;
  double chill = 0;
};

}  // namespace entities
