// Hero stats: what the equipped items, their enchantments, the perks, the hero's level and the
// parent options make of the local hero, and the buff table. Pure functions of their inputs, so
// the hero, the inventory screen and tests share one computation.
//   StatsInput in = stats_input(profile);   // or filled by hand in tests
//   HeroStats st = compute_stats(in);
// Contract: nothing here touches the scene or the network; an unknown item id counts as an
// empty slot (an empty row), a missing power as 1.
#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "core/data/items.h"
#include "core/profile/json_value.h"

namespace core {
class Profile;
}

namespace entities {

using Json = core::pjson::Json;
using EnchantMap = std::map<std::string, int>;        // enchantment id -> tier
using PerkMap = std::map<std::string, double>;        // perk name -> value
using Buffs = std::map<std::string, double>;          // buff name -> seconds left

// Hero constants shared by movement, stats and the overlay.
inline constexpr double BASE_SPEED = 4.6;
inline constexpr double ROLL_DIST = 4.2;
inline constexpr double ROLL_TIME = 0.36;
inline constexpr double POTION_BASE_CD = 24.0;
inline constexpr double BASE_ROLL_CD = 1.1;
inline constexpr int BASE_ARROWS = 40;
inline constexpr int BASE_ARROW_BUNDLE = 12;
inline constexpr double EMPTY_ART_CD = 1.0;
inline constexpr double DEFAULT_ART_CD = 10.0;

// One row of the buff table: the factors an active buff applies (1 = no change).
struct BuffRow {
  std::string_view name;
  double speed = 1.0;        // walking speed
  double attack_speed = 1.0;
  double taken = 1.0;        // damage taken
  double damage = 1.0;       // melee and shot damage
};
inline constexpr std::array<BuffRow, 12> BUFFS = {{
    {"iron_hide", 1.0, 1.0, 0.5, 1.0},
    {"death_cap", 1.2, 2.0, 1.0, 1.0},
    {"swift", 2.0, 1.0, 1.0, 1.0},
    {"ghost", 1.5, 1.0, 1.0, 1.0},     // also: every hit ignored
    {"strength", 1.0, 1.0, 1.0, 1.5},
    {"swiftness", 1.4, 1.0, 1.0, 1.0},
    {"barrier", 1.0, 1.0, 0.1, 1.0},
    {"swiftfoot", 1.6, 1.0, 1.0, 1.0},
    {"rampage", 1.0, 1.5, 1.0, 1.0},
    {"poison", 1.0, 1.0, 1.0, 1.0},    // loses 1.2 % of max hp per second, never below 1
    {"web", 0.15, 1.0, 1.0, 1.0},      // also: no roll can start
    {"slow", 0.55, 1.0, 1.0, 1.0},
}};
// The row of a buff name, or nullptr.
const BuffRow* buff_row(std::string_view name);
// True when the buff's seconds left are above 0.
bool buff_on(const Buffs& buffs, std::string_view name);
// The product of the walking-speed factors of every active buff.
double buff_speed_factor(const Buffs& buffs);

// Everything compute_stats reads, gathered once from the profile.
struct StatsInput {
  Json melee, ranged, armor;          // item records; null or {} for an empty slot
  std::array<Json, 3> arts;           // "art1".."art3"
  EnchantMap me, re, ae;              // enchantments of melee, ranged, armour
  int level = 1;
  // Parent factors (par(k, 1.0) of the profile).
  double hp_mult = 1.0;
  double speed_mult = 1.0;
  double potion_cd_mult = 1.0;
  double cd_mult = 1.0;
  double dmg_mult = 1.0;
};
StatsInput stats_input(const core::Profile& profile);

struct HeroStats {
  core::data::ItemRow melee, ranged, armor;  // empty rows for empty slots
  int melee_power = 1, ranged_power = 1, armor_power = 1;
  EnchantMap me, re, ae;
  PerkMap perk;
  double max_hp = 100;
  double prot = 0;
  double melee_mult = 1;
  double ranged_mult = 1;
  double art_dmg = 1;
  double speed = BASE_SPEED;
  double roll_cd = BASE_ROLL_CD;
  double potion_cd = POTION_BASE_CD;
  double art_cd_mult = 1;
  int arrows_max = BASE_ARROWS;
  int arrow_bundle = BASE_ARROW_BUNDLE;
  double negate = 0;
  double dmg_mult = 1;
  std::array<Json, 3> arts;            // item records; empty records for empty slots

  double perk_of(std::string_view k) const;
  // ench_value of an equipped enchantment (0 when the item lacks it).
  double melee_ench(std::string_view id) const;
  double ranged_ench(std::string_view id) const;
  double armor_ench(std::string_view id) const;
  bool has_melee() const { return !melee.empty(); }
  bool has_ranged() const { return !ranged.empty(); }
};

HeroStats compute_stats(const StatsInput& in);
// The maximum hit points alone (what the inventory shows for a candidate item).
double max_hp(const StatsInput& in);
// Full cooldown of each artifact slot: the row's cd (10 when absent) × art_cd_mult; 1.0 empty.
std::array<double, 3> art_cd_maxima(const HeroStats& st);
// Hit points after the maximum changes: the fraction is kept and capped; 0 stays 0.
double keep_hp_fraction(double hp, double old_max, double new_max);

}  // namespace entities
