// What a client's request may carry: the host trusts no value beyond what the sender's own gear
// can produce. Each check takes the record as read from the wire and the raw call value (for the
// type of every field), drops what is mistyped or malformed and clamps what is out of range to
// the content tables: the sender's item rows, the enchantments' top tiers, perks, the parent's
// largest factors and an item-power ceiling. The host writes one throttled "[host]" line for
// every request that was dropped or clamped (HostLog).
//
// Pure: no World; tests and the fuzzer call it directly.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/data/items.h"
#include "engine/net/drop_log.h"
#include "engine/net/value.h"
#include "entities/records/artifact_request.h"
#include "entities/records/attack_records.h"

namespace session {

// Rate-limited "[host]" lines: a client that floods forged requests cannot flood the console.
class HostLog {
 public:
  static constexpr int BURST = engine::net::DropLog::BURST;
  void note(std::string_view what) {
    ++_total;
    _log.drop(what);
  }
  void tick(engine::net::DropLog::Clock::time_point now = engine::net::DropLog::Clock::now()) { _log.tick(now); }
  int lines() const { return _total; }

 private:
  engine::net::DropLog _log{"host", "requests"};
  int _total = 0;
};

namespace bounds {

// The highest item power any item or floor reaches (deep floors climb slowly; beyond this the
// host clamps).
inline constexpr double POWER_CEILING = 60.0;
// How far a request's position may lie from the sender's last known position: the lunge, a
// totem's offset and the state messages' lag at roll speed.
inline constexpr double POS_SLACK = 4.0;
inline constexpr int MAX_SHOTS = 5;
inline constexpr double PARENT_DMG_MAX = 10.0;  // the parent's largest damage factor
inline constexpr double TEAM_HEAL_MAX = 0.35;
inline constexpr double LIGHTNING_REACH = 14.0;
inline constexpr double TNT_REACH = 10.0;
inline constexpr double SNOWBALL_SPEED = 18.0;

// What the sender's loadout is, as the host knows it: the rows of the items in its look and its
// hero's last known position.
struct Gear {
  core::data::ItemRow melee, ranged, armor;  // empty rows for empty slots
  glm::vec3 pos{0.0f};
  bool arena = false;  // a player-against-player session
  bool fair = false;   // a fair arena: no parent damage factor
  double perk(std::string_view k) const;  // summed over the three rows
  double parent_max() const { return fair ? 1.0 : PARENT_DMG_MAX; }
};

// The verdict on one request: whether it may act, and what the host line says ("" when the
// request was used as it came).
struct Verdict {
  bool keep = true;
  std::string note;
  void drop(std::string_view why);
  void clamp(std::string_view field);
};

Verdict melee(entities::MeleePacket& pk, const engine::net::Value& raw, const Gear& g);
// Shots beyond MAX_SHOTS and shots that cannot be made are left out; the request is dropped
// when none is left.
Verdict shots(std::vector<entities::ShotRecord>& shots, const engine::net::Value& raw, const Gear& g);
Verdict team_heal(glm::vec3& pos, double& amount, const Gear& g);
// Every kind but the thorns replies, whose bound lies in the session's memory of routed hits.
Verdict artifact(const std::string& what, entities::ArtifactData& d, const engine::net::Value& raw, const Gear& g);

// The largest damage factor the artifact rules allow for this gear.
double artifact_factor(const Gear& g);
// Clamps p into the ball of radius r around c; true when it moved.
bool pull_within(glm::vec3& p, glm::vec3 c, double r);

}  // namespace bounds
}  // namespace session
