// The item table: every piece of equipment the hero can own, with the rarity and slot names.
// Read by the profile (item records refer to a row by key), icons, skins, shops, loot and play.
// Contract: `item(id)` gives the row with a unique row's inheritance from its base applied, or an
// empty row (`empty()` true) for an unknown key. Walking `ITEMS` directly shows unique rows as
// stored: only their own columns are set (see `has`).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/records.h"

namespace core::data {

// Rarity 0 common, 1 rare, 2 unique.
inline constexpr std::array<std::string_view, 3> RARITY_NAME = {"일반", "희귀", "고유"};
// Clamps the rarity into 0..2.
std::string_view rarity_name(int rarity);

struct SlotName {
  std::string_view slot;
  std::string_view name;
};
inline constexpr std::array<SlotName, 4> SLOT_NAME = {{
    {"melee", "근접 무기"},
    {"ranged", "원거리 무기"},
    {"armor", "방어구"},
    {"artifact", "유물"},
}};
// The Korean name of a slot kind; "" for a kind that is not listed.
std::string_view slot_name(std::string_view slot);

// Enchantment key -> tier 1..3 carried by every item of a row.
using Builtins = KeyValues<int, 2>;
// Perk key -> number (hp, melee_dmg, art_cd, ...).
using Perks = KeyValues<double, 3>;

// How an armour is painted on the hero and drawn as an icon.
struct ArmorLook {
  std::string_view main;  // "#rrggbb"
  std::string_view trim;  // "#rrggbb"
  std::string_view helm;  // none, cap, helm, hood, wolf, cat
};

// Which columns a stored row sets; a unique row inherits every column it lacks from its base.
enum ItemColumn : uint32_t {
  COL_SLOT = 1u << 0,
  COL_NAME = 1u << 1,
  COL_ICON = 1u << 2,
  COL_DESC = 1u << 3,
  COL_BASE = 1u << 4,
  COL_UNIQUE = 1u << 5,
  COL_BUILTIN = 1u << 6,
  COL_DMG = 1u << 7,
  COL_SPD = 1u << 8,
  COL_REACH = 1u << 9,
  COL_ARC = 1u << 10,
  COL_COMBO = 1u << 11,
  COL_KB = 1u << 12,
  COL_ANIM = 1u << 13,
  COL_DUAL = 1u << 14,
  COL_PERK = 1u << 15,
  COL_KIND = 1u << 16,
  COL_CHARGE = 1u << 17,
  COL_RELOAD = 1u << 18,
  COL_SPEED = 1u << 19,
  COL_ARROWS = 1u << 20,
  COL_MULTI = 1u << 21,
  COL_HOMING = 1u << 22,
  COL_PIERCE = 1u << 23,
  COL_PROT = 1u << 24,
  COL_LOOK = 1u << 25,
  COL_CD = 1u << 26,
};

struct ItemRow {
  std::string_view id;  // the row's key; "" for the empty row
  uint32_t has = 0;     // ItemColumn bits of the columns this row sets

  // Every row.
  std::string_view slot;  // melee, ranged, armor, artifact
  std::string_view name;
  std::string_view icon;
  std::string_view desc;
  std::string_view base;  // unique rows: the row they inherit from
  bool unique = false;    // unique rows: items made from it always have rarity 2
  Builtins builtin;

  // Melee (and ranged `dmg`).
  double dmg = 0;
  double spd = 0;    // seconds between swings
  double reach = 0;  // units
  int arc = 0;       // degrees; 360 hits all round
  int combo = 1;     // hits in one chain; the last is the finisher
  double kb = 0;
  std::string_view anim;  // slash, chop, stab, spin, sweep, thrust, slam, punch
  bool dual = false;
  Perks perk;  // melee (scythe only) and armour

  // Ranged.
  std::string_view kind;  // bow or crossbow
  double charge = 0;      // bows: seconds to a full draw
  double reload = 0;      // crossbows: seconds between shots
  double speed = 0;       // arrow speed, units per second
  int arrows = 0;         // quiver size
  int multi = 1;          // arrows per shot (1 when the column is absent)
  bool homing = false;
  int pierce = 0;

  // Armour.
  double prot = 0;
  ArmorLook look;

  // Artifact.
  double cd = 0;  // seconds

  constexpr bool empty() const { return id.empty(); }
  constexpr bool has_column(ItemColumn c) const { return (has & c) != 0; }
};

inline constexpr std::size_t ITEM_COUNT = 77;
extern const std::array<ItemRow, ITEM_COUNT> ITEMS;

// The row of `id` with inheritance applied (a copy); an empty row when the key is not listed.
ItemRow item(std::string_view id);
// The stored row (no inheritance), or nullptr.
const ItemRow* item_row(std::string_view id);
// Keys whose slot equals `slot`, in table order; unique rows left out when include_unique is false.
std::vector<std::string> items_for_slot(std::string_view slot, bool include_unique = true);

}  // namespace core::data
