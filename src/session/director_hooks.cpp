// What the mission director does when a chest opens or a prisoner is freed; it lands with its
// own rules.
#include "session/world.h"

namespace session {

void World::on_chest(int) {}
void World::on_rescue(int) {}

}  // namespace session
