// The 46 enchantments and their value, text and cost lookups. Items carry enchantments from
// their row's `builtin` and in their enchant slots; both name a key of ENCH and a tier 1..3.
// Read by the profile (item creation and enchanting), the inventory and every effect in play.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace core::data {

struct Enchant {
  std::string_view key;
  std::string_view name;        // Korean name
  std::string_view slot;        // melee, ranged or armor
  std::array<double, 3> v;      // value at tiers 1, 2, 3
  std::string_view fmt;         // effect line: "%d" the tier's number, "%%" a percent sign
  bool pct = false;             // the number shown is v * 100
  bool p = false;               // premium: every tier costs one point more
};

inline constexpr std::size_t ENCH_COUNT = 46;
// In the fixed order the option pool of a new item walks.
extern const std::array<Enchant, ENCH_COUNT> ENCH;

// The row of an enchantment key, or nullptr.
const Enchant* ench(std::string_view eid);

// The value at a tier: 0 for an unknown key or a tier of 0 or less; tiers above 3 read tier 3.
double ench_value(std::string_view eid, int tier);
// The effect line shown to the player (tier 0 shows tier 1); an unknown key returns the key.
std::string ench_text(std::string_view eid, int tier);
// Points to raise from `tier` to `tier` + 1: tier + 1, or tier + 2 when premium.
int ench_cost(std::string_view eid, int tier);

// Rounds to the nearest whole number with halves away from zero, on the decimal value the
// tables mean (0.29 * 100 is 28.999... in binary and must show 29).
long long round_half_away(double x);

}  // namespace core::data
