// What the props tell the mission director: a chest opened, a prisoner freed, a cauldron broken.
// Nothing happens without a director (a client, the arena).
#include "session/director/mission_director.h"
#include "session/world.h"

namespace session {

void World::on_chest(int prop_id) {
  if (Director* d = mission_director(*this)) d->on_chest(prop_id);
}

void World::on_rescue(int prop_id) {
  if (Director* d = mission_director(*this)) d->on_rescue(prop_id);
}

void World::on_brew_broken(int prop_id) {
  if (Director* d = mission_director(*this)) d->on_brew_broken(prop_id);
}

}  // namespace session
