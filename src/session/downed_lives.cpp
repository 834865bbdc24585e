// Downed heroes, revival and lives. Here so far: the device's vibration, which combat feedback
// asks for (the platform's vibrator comes with this file's rules).
#include "session/world.h"

namespace session {

void World::vibrate(int) {}

}  // namespace session
