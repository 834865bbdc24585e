// Host hazards: numbering and announcing a hazard, and the hazard event every device runs. The
// receiving side bounds each parameter: the hazard's damage is the host's, its size and time are
// not left open to a damaged packet.
#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "entities/hazard/hazard.h"
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

using engine::net::Type;
using engine::net::Value;

namespace {
constexpr double MAX_R = 32.0, MAX_T = 300.0;
}  // namespace

entities::HazardParams hazard_params_of(const Value& m) {
  entities::HazardParams p;
  p.r = std::clamp(wire::real_of(m, "r").value_or(p.r), 0.0, MAX_R);
  p.t = std::clamp(wire::real_of(m, "t").value_or(p.t), 0.0, MAX_T);
  p.dmg = wire::real_of(m, "dmg");
  p.team = wire::int_of(m, "team");
  p.peer = wire::int_of(m, "peer").value_or(0);
  p.speed = wire::real_of(m, "speed");
  if (auto d = wire::real_of(m, "dur")) p.dur = std::clamp(*d, 0.0, MAX_T);
  p.n = std::clamp(wire::int_of(m, "n").value_or(p.n), 1, 8);
  p.amount = std::clamp(wire::real_of(m, "amount").value_or(p.amount), 0.0, 1.0);
  return p;
}

int World::spawn_hazard(const std::string& type, glm::vec3 pos, const entities::HazardParams& p) {
  if (!is_host()) return 0;
  const int id = new_id();
  engine::net::StrMap m{{"r", p.r}, {"t", p.t}, {"team", p.team.value_or(1)}, {"peer", p.peer}, {"n", p.n},
                        {"amount", p.amount}};
  if (p.dmg) m["dmg"] = *p.dmg;
  if (p.speed) m["speed"] = *p.speed;
  if (p.dur) m["dur"] = *p.dur;
  bcast("ev_hazard", {id, type, wire::vec(pos), m});
  return id;
}

entities::Hazard* World::hazard_of(int id) const { return dynamic_cast<entities::Hazard*>(hazards.get(id)); }

void World::ev_hazard(const Args& a) {
  const glm::vec3 pos = wire::vec_of(a[2], glm::vec3(NAN));
  if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) {
    net_log().dropf("ev_hazard: non-finite position dropped");
    return;
  }
  const int64_t id = a[0].as_int();
  if (id <= 0 || id > INT32_MAX || hazards.has(int(id))) return;
  auto h = std::make_unique<entities::Hazard>();
  h->setup(&api(), int(id), a[1].as_str(), pos, hazard_params_of(a[3]), is_host());
  hazards.put(int(id), ents->add_child(std::move(h)));
}

}  // namespace session
