// The hit effect set: enchantment (or artifact effect) id -> value, carried by swings, shots and
// projectiles and applied by the host. Ordered, so every device walks it the same way.
#pragma once
#include <map>
#include <string>

namespace entities {

using HitFx = std::map<std::string, double, std::less<>>;

}  // namespace entities
