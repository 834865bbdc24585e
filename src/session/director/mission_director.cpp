// The mission director. Here so far: the count of a destroyed cauldron, which melee reports.
#include "session/world.h"

namespace session {

void World::on_brew_broken(int) {}

}  // namespace session
