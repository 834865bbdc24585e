// How often the host takes a client's artifact requests: one artifact's request from one peer at
// most as often as that artifact's cooldown allows at the parent's smallest cooldown factor and
// the most the sender's gear can take off it (its perks and the cooldown enchantment's top tier).
// The hero's device still decides when an artifact is used; the host only refuses a rate that no
// device can reach, with a small allowance for requests that arrive early by the link's jitter.
// The armour's aura counts at its own period. The tnt (a consumable) and the thorns replies
// (bounded by the hits routed to the sender) have no rate here.
//
// Pure: session time in, verdict out. Owned by World, which asks it in rq_artifact.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "entities/records/artifact_request.h"
#include "session/request_bounds.h"

namespace session {

class ArtifactRate {
 public:
  static constexpr double CD_MULT_MIN = 0.1;  // the parent menu's smallest cooldown factor
  static constexpr double AURA_PERIOD = 1.0;  // the armour's aura acts once a second
  static constexpr double JITTER = 0.25;      // seconds a request may arrive before its time

  // The key of the artifact row a request comes from ("aura" for the armour's aura), or "" for
  // a request that no artifact makes.
  static std::string_view source(const std::string& what, const entities::ArtifactData& d);
  // The shortest time between two uses of that source that the sender's gear allows.
  static double min_interval(std::string_view source, const bounds::Gear& g);

  // True when a use of `source` by `peer` at session time `now` comes no sooner than allowed
  // (and counts it); false when it comes too soon.
  bool take(int peer, std::string_view source, double interval, double now);

 private:
  // (peer, source) -> the time the next use is due (a use is counted from max(due, now) on, so
  // early arrivals cannot pile up a credit).
  std::map<std::pair<int, std::string>, double> _due;
};

}  // namespace session
