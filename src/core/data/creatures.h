// The creature table: ordinary enemies, elites, bosses, the arena champion and the three allies
// the artifacts summon. Read by Mob, World's spawning and loot, the mission director and the
// mission screen. A kind that is not listed is built as a zombie (`mob` falls back to it).
#pragma once
#include <array>
#include <string_view>

namespace core::data {

struct MobRow {
  std::string_view key;
  std::string_view name;   // Korean: boss bar, boss objective, mission screen
  std::string_view model;  // box model kind
  std::string_view skin;   // skin key; "" means the model's own (use skin_key())
  double scale = 1;        // factor on the model's size
  double hp = 0;           // base health
  double dmg = 0;          // base damage of one attack
  double spd = 0;          // units per second
  std::string_view ai;     // behaviour kind
  double range = 0;        // attack distance
  double keep = 6;         // distance casters and shooters keep from their target
  double cd = 0;           // seconds between attacks
  double windup = 0;       // seconds of visible wind-up
  int xp = 0;              // experience for the kill
  bool undead = false;     // the smiting enchantment adds damage against it
  std::string_view proj = "arrow";  // shooters: arrow, bolt or spit
  double radius = 3;       // blast radius of the exploding creature
  double poison = 0;       // seconds of poison its hit puts on a hero
  bool charge = false;     // rushes a target 2.5..7 units away
  int size = 0;            // slime size (0 for every other kind)
  bool fly = false;        // flies; placed without looking for free ground
  bool powerful = false;   // elite: boss bar, never enchanted, always drops emeralds and an item
  bool boss = false;       // boss: boss bar, 20 emeralds and two item rolls, explodes on death
  bool ally = false;       // fights on the heroes' side; scaled by the summoning artifact

  constexpr std::string_view skin_key() const { return skin.empty() ? model : skin; }
};

inline constexpr std::size_t MOB_COUNT = 30;
extern const std::array<MobRow, MOB_COUNT> MOBS;

// Share of a slime's `hp` at sizes 1, 2 and 3 (size 4, the king, has its own row's `hp`).
double slime_hp_share(int size);

// The row of a creature kind; the zombie's row for a kind that is not listed.
const MobRow& mob(std::string_view key);
// True when the kind is listed.
bool has_mob(std::string_view key);

}  // namespace core::data
