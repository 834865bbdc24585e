// The nine missions, the tables the endless dungeon's floors are composed from, the arena record
// and the pickup kinds. Read by the level generator (theme, rooms, branches), Game's loading
// overlay, World, the mission director and the mission, pause and results screens.
// Contract: `mission(id)` turns any mission launch id into a record and never fails (unknown ids
// give the first mission); floor records are composed anew on every call.
#pragma once
#include <array>
#include <span>
#include <string_view>

#include "core/data/records.h"

namespace core::data {

// One entry of a spawn list: a creature key and its weight.
struct MobWeight {
  std::string_view key;
  double weight;
};

// Position of a mission's node on the map picture, as fractions of its width and height.
struct MapPos {
  double x = 0;
  double y = 0;
};

// A mission record. Fields the table leaves out hold the value readers take for an absent key.
struct Mission {
  ShortText id;    // the mission key, or the floor's launch id "deep_dungeon:%d"
  ShortText name;  // Korean display name
  std::string_view sub;
  std::string_view desc;
  std::string_view theme = "brinemere";
  int power = 1;
  int rooms = 7;     // rooms on the main path; 6 or fewer picks the 5x5 macro grid
  int branches = 2;  // side branches off the main path
  std::string_view pack;  // "lowreach" on the expansion, "" on the story
  std::span<const MobWeight> mobs;
  std::string_view goal = "explore";  // explore, rescue, brew, arena
  int goal_n = 0;                     // cages or cauldrons
  std::string_view boss;              // creature key, "" for none
  std::span<const std::string_view> drops;  // may be empty: read it through mission_drops()
  MapPos map;
  int deep = 0;  // floor number; 0 when not a floor

  bool is_floor() const { return deep > 0; }
  bool is_arena() const { return goal == "arena"; }
};

inline constexpr std::size_t MISSION_COUNT = 9;
extern const std::array<Mission, MISSION_COUNT> MISSIONS;

// One floor theme of the endless dungeon; a floor f takes row (f - 1) mod 6.
struct DeepTheme {
  std::string_view theme;
  std::string_view name;  // becomes the floor record's `sub`
  std::span<const MobWeight> mobs;
};
extern const std::array<DeepTheme, 6> DEEP_THEMES;
extern const std::array<std::string_view, 6> DEEP_BOSSES;
extern const std::array<std::string_view, 30> DEEP_DROPS;

// The highest floor a launch id can name: far beyond play, and 6 + floor never overflows.
inline constexpr int DEEP_FLOOR_MAX = 99999;

extern const Mission ARENA;

// The loot list used where a record has none (the arena's champion drops from it).
extern const std::array<std::string_view, 2> DEFAULT_DROPS;

struct Pickup {
  std::string_view kind;
  std::string_view name;
  std::string_view icon;
  double heal = 0;  // fraction of maximum health restored; 0 for non-food
};
extern const std::array<Pickup, 8> PICKUPS;
// The pickup kind's row, or nullptr.
const Pickup* pickup(std::string_view kind);

// The record for a mission launch id (a mission key, "deep_dungeon:%d" or "arena...").
Mission mission(std::string_view id);
// Position of a mission key in MISSIONS; 0 when not listed.
int mission_index(std::string_view id);
// A new record for floor floor_n (clamped to 1..DEEP_FLOOR_MAX).
Mission deep_floor_mission(int floor_n);

// The record's loot list, or DEFAULT_DROPS when the record has none: never empty, so callers
// may pick from it with a modulo.
std::span<const std::string_view> mission_drops(const Mission& m);

// One weighted pick from a spawn list with r in [0, 1): draws r * total weight, walks the list
// subtracting weights and takes the first entry where the rest reaches 0 (the first entry when
// none does). An empty list gives "zombie".
std::string_view pick_mob(std::span<const MobWeight> mobs, double r);

}  // namespace core::data
