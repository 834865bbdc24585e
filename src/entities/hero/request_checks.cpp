// Checks of the requests the hero sends.
#include "entities/hero/request_checks.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "entities/artifacts.h"
#include "entities/hero/weapon_numbers.h"

namespace entities {

namespace {

// Tests outgoing melee, shot and artifact requests and returns the first fault found as text, or
// an empty string. The three public checks share the small helpers here, which test single
// numbers, vectors and effect maps.
bool fin(double v) { return std::isfinite(v); }
bool fin3(glm::vec3 v) { return fin(v.x) && fin(v.y) && fin(v.z); }
// The tolerance absorbs float rounding: a length of 1.0005 passes, 1.002 does not, and neither
// does a zero vector.
bool unit(glm::vec3 v) { return fin3(v) && std::abs(glm::length(v) - 1.0f) < 1e-3f; }
bool fin_fx(const HitFx& fx) {
  for (const auto& [k, v] : fx)
    if (!fin(v)) return false;
  return true;
}

}  // namespace

std::string melee_fault(const MeleePacket& p) {
  if (!fin3(p.pos) || !fin(p.yaw) || !fin(p.reach) || !fin(p.arc) || !fin(p.dmg) || !fin(p.kb))
    return "a melee number is not finite";
  if (!fin_fx(p.fx)) return "a melee effect value is not finite";
  return "";
}

std::string shots_fault(const std::vector<ShotRecord>& shots) {
  if (shots.empty()) return "no shots";
  // Testing the count before the loop bounds the work to MAX_SHOTS records.
  if (shots.size() > std::size_t(MAX_SHOTS)) return "more than " + std::to_string(MAX_SHOTS) + " shots";
  for (const ShotRecord& s : shots) {
    if (!fin3(s.pos) || !fin(s.speed) || !fin(s.dmg) || !fin_fx(s.fx)) return "a shot number is not finite";
    if (!unit(s.dir)) return "a shot direction is not a unit vector";
  }
  return "";
}

std::string artifact_fault(const std::string& what, const ArtifactData& d) {
  if (!is_artifact_request(what)) return "unknown artifact request \"" + what + "\"";
  if (what == "summon" && !is_summon_kind(d.kind)) return "unknown summon \"" + d.kind + "\"";
  // Each of these numbers is tested whatever the request kind, so a field the kind has no use for
  // must still be finite.
  if (!fin3(d.pos) || !fin3(d.dir) || !fin3(d.target_pos) || !fin(d.r) || !fin(d.dur) || !fin(d.amount) ||
      !fin(d.dmg) || !fin(d.t) || !fin(d.burn) || !fin(d.chill))
    return "a number of \"" + what + "\" is not finite";
  // Other kinds need only a finite direction, so a zero vector passes for them.
  if (what == "beam" && !unit(d.dir)) return "the beam's direction is not a unit vector";
  return "";
}

}  // namespace entities
