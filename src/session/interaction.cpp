// Interaction with props and pickups. Here so far: the calls host combat makes into it, with the
// least body until props and pickups are entities of play.
#include "session/world.h"

namespace session {

void World::_open_secret(int) {}
void World::_break_prop(int) {}

void World::spawn_local_pickup(const std::string& kind, glm::vec3 pos, const entities::PickupData& data) {
  if (pickup_made) pickup_made(kind, pos, data);
}

}  // namespace session
