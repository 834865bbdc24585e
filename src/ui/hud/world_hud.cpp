// WorldHud: reads World's tables and passes the ally button to the session's teleport.
#include "ui/hud/world_hud.h"

#include "entities/mob/mob.h"
#include "entities/prop/prop.h"
#include "entities/session.h"
#include "session/world.h"

namespace ui {

// Answers the overlay's questions straight from World, keeping no copy between calls, so a frame
// sees the current state. Lookups by id turn a null pointer into nullopt and otherwise copy out
// the few fields the Hud needs, which leaves it holding no pointer to a creature or prop.
std::string WorldHud::kind() const { return _world.kind; }
std::string WorldHud::mission_id() const { return _world.mission_id; }
entities::Hero* WorldHud::local_hero() { return _world.local_hero; }
int WorldHud::lives() const { return _world.lives; }
int WorldHud::kills() const { return _world.stats.kills; }
bool WorldHud::far_ally() const { return _world.far_ally() != nullptr; }
void WorldHud::teleport_to_ally() { _world.teleport_to_ally(); }

std::optional<MobHealth> WorldHud::mob(int id) const {
  // Looked up anew on each call, since the creature may have gone since the last one.
  const entities::Mob* m = _world.mobs.get(id);
  if (!m) return std::nullopt;
  return MobHealth{m->hp, m->max_hp, m->dead};
}

std::optional<PropKind> WorldHud::prop(int id) const {
  const entities::Prop* p = _world.prop(id);
  if (!p) return std::nullopt;
  return PropKind{p->type, p->sub};
}

bool WorldHud::enemy_within(glm::vec3 pos, double r) {
  return _world.api().nearest_enemy(pos, r, 0.0, 360.0) != nullptr;
}

}  // namespace ui
