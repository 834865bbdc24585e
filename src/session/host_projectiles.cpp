// Host projectiles. Here so far: the spawning step that numbers a shot and announces it; what the
// projectile hits is resolved with the projectile rules.
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

namespace {
engine::net::Value proj_options_value(const entities::ProjOptions& o) {
  engine::net::StrMap m{{"dmg", o.dmg},     {"fx", wire::to_value(o.fx)}, {"pierce", o.pierce},
                        {"homing", o.homing}, {"owner", o.owner},          {"hero", o.hero},
                        {"opeer", o.opeer},   {"flight", o.flight}};
  if (o.target) m["target"] = wire::vec(*o.target);
  return m;
}
}  // namespace

int World::spawn_proj(const std::string& kind, glm::vec3 start, glm::vec3 vel, int team, const entities::ProjOptions& o) {
  if (!is_host()) return 0;
  const int id = new_id();
  bcast("ev_proj_spawn", {id, kind, wire::vec(start), wire::vec(vel), team, proj_options_value(o)});
  return id;
}

}  // namespace session
