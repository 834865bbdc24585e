// What the autopilot sees of a play session: one BotView filled from a World each frame. The entry
// sets it as the Controls' bot_sense when it builds the overlay for a session.
#pragma once

#include "ui/controls/autopilot.h"

namespace session {
class World;
}

namespace ui {

// Fills v from the session; false when there is no local hero (v is then left as it was).
bool sense_world(session::World& w, BotView& v);

}  // namespace ui
