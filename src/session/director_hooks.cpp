// What the mission director and revival do when a chest opens, a prisoner is freed, or a downed
// ally is near; they land with their own rules.
#include "session/world.h"

namespace session {

void World::on_chest(int) {}
void World::on_rescue(int) {}
void World::_ally_revive(double) {}

}  // namespace session
