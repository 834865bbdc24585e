// Host hazards. Here so far: the spawning step that numbers a hazard and announces it.
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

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

}  // namespace session
