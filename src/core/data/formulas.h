// The scaling curves of the game: item and creature power, creature damage, experience per level.
// Read by the profile (levels), World (creature scaling), the hero (weapon damage) and enchant effects.
#pragma once
#include <algorithm>
#include <climits>

namespace core::data {

// Damage or health factor of power p; any power of 1 or less gives 1.
constexpr double power_mult(double p) { return 1.0 + 0.11 * std::max(p - 1.0, 0.0); }

// Creature damage factor of power p; any power of 1 or less gives 1.
constexpr double enemy_dmg_mult(double p) { return 1.0 + 0.075 * std::max(p - 1.0, 0.0); }

// Experience a hero of level lv gathers to reach level lv + 1; saturates instead of overflowing
// when a damaged profile carries an absurd level.
constexpr int xp_for_level(int lv) {
  const long long v = 60LL + 45LL * lv;
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// World's creature factors for a level of power P played by `heroes` heroes at a difficulty
// whose hp and dmg columns are given.
constexpr double creature_hp_factor(double level_power, double diff_hp, int heroes) {
  return power_mult(level_power) * diff_hp * (1.0 + 0.35 * (std::max(heroes, 1) - 1));
}
constexpr double creature_dmg_factor(double level_power, double diff_dmg) {
  return enemy_dmg_mult(level_power) * diff_dmg;
}

}  // namespace core::data
