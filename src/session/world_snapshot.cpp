// World's side of the creature snapshot: the host packs every living creature of its table, in
// table order, and sends it to the ready clients only; a client hands each known creature its
// entry and sets its team from the ally bit. The snapshot never creates or removes a creature.
#include "core/net/net.h"
#include "session/snapshot.h"
#include "session/world.h"

namespace session {

void World::_send_snapshot() {
  if (!is_host()) return;
  std::vector<snapshot::Creature> list;
  list.reserve(mobs.size());
  mobs.each([&](int id, BareMob* m) {
    if (m->dead) return;
    list.push_back({uint32_t(id), m->position(), float(m->yaw), m->state, float(m->hp), float(m->max_hp), m->status,
                    m->team == TEAM_ALLY});
  });
  bcast_remote("ev_snap", {snapshot::write(list)});
}

void World::apply_snap(const engine::net::Bytes& data) {
  for (const snapshot::Entry& e : snapshot::read(data)) {
    BareMob* m = e.id <= uint32_t(INT32_MAX) ? mobs.get(int(e.id)) : nullptr;
    if (!m) continue;
    m->apply_snap(e.pos, e.yaw, e.state, e.health, uint8_t(e.flags & snapshot::STATUS_BITS));
    m->team = (e.flags & snapshot::FLAG_ALLY) ? TEAM_ALLY : m->orig_team;
  }
}

}  // namespace session
