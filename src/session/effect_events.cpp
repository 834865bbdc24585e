// Effect events: the host shows an effect on every device. Here so far: the sending step.
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

void World::broadcast_fx(const std::string& kind, glm::vec3 pos, const entities::FxData& d) {
  if (!is_host()) return;
  engine::net::StrMap m;
  if (d.r) m["r"] = *d.r;
  if (d.t) m["t"] = *d.t;
  if (d.c) m["c"] = engine::net::List{double(d.c->r), double(d.c->g), double(d.c->b), double(d.c->a)};
  if (d.to) m["to"] = wire::vec(*d.to);
  if (d.dur) m["dur"] = *d.dur;
  bcast("ev_fx", {kind, wire::vec(pos), m});
}

}  // namespace session
