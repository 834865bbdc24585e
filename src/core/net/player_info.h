// The player info record that Net keeps per peer id (name, slot, hero look), its form on the
// wire, and the checks every record from a peer passes: a sane name, a skin index among the
// hero presets, item ids that name items of the right slot, a slot inside the room.
// Used by Net, the play session (heroes' looks and ring colours) and the co-op panel.
#pragma once
#include <functional>
#include <string>

#include "engine/net/value.h"

namespace core::net {

inline constexpr int MAX_PLAYERS = 3;
inline constexpr std::size_t MAX_NAME_CHARS = 10;  // the character panel's limit, which loading also keeps
inline constexpr int HERO_PRESET_COUNT = 8;        // the looks of the character panel

struct HeroLook {
  std::string name;
  int skin = 0;  // hero preset index
  std::string melee, ranged, armor;  // equipped item ids, "" for an empty slot
  int slot = -1;                     // only in looks sent by update_look; -1 when absent
  bool operator==(const HeroLook&) const = default;
};

struct PlayerInfo {
  std::string name;  // "" when the peer gave none (shown as "?", named "친구" in toasts)
  int slot = 0;      // 0 host, 1 or 2 clients: ring colour and respawn offset
  HeroLook look;
  bool operator==(const PlayerInfo&) const = default;
};

// What a received record is checked against. The defaults use the item table; tests and tools
// may narrow or widen them.
struct LookRules {
  int skin_count = HERO_PRESET_COUNT;
  // True when `id` is an item that may sit in `slot` ("melee", "ranged", "armor").
  std::function<bool(const std::string& id, const std::string& slot)> fits;
  static LookRules standard();
};

engine::net::Value to_value(const HeroLook& look);
engine::net::Value to_value(const PlayerInfo& info);

// Reads a record from a peer; never fails: anything missing or wrong becomes its safe default.
HeroLook look_from_value(const engine::net::Value& v, const LookRules& rules);
PlayerInfo player_from_value(const engine::net::Value& v, const LookRules& rules);

// A received name: control characters removed, cut to MAX_NAME_CHARS.
std::string clean_name(const std::string& name);

}  // namespace core::net
