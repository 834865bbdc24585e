// What a player looks like: made from the profile on the owner's device, sent to the others
// with the look message, applied by Hero::refresh_look on every device.
#pragma once
#include <string>

namespace entities {

struct HeroLook {
  std::string name;    // "" shows as "영웅"
  int skin = 0;        // hero preset index
  std::string melee;   // item ids; "" for an empty slot
  std::string ranged;
  std::string armor;
  int slot = 0;        // 0..2: ring colour and respawn offset

  bool operator==(const HeroLook&) const = default;
};

}  // namespace entities
