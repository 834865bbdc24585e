// The game's input actions and their default keys and gamepad bindings. Keys are bound by
// physical position (scancodes), so they sit in the same place on every keyboard layout.
// Game binds them at boot; the controls, the overlay and the flow read them by name.
#pragma once
#include "engine/input/input.h"

namespace core::game {

inline constexpr float ACTION_DEAD_ZONE = 0.3f;

// Creates every action that does not exist yet (dead zone 0.3) and adds its bindings.
void bind_actions(engine::Input& input);

}  // namespace core::game
