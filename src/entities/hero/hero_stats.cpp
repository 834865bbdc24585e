// Hero stats from the equipment, enchantments, perks, level and parent options; the buff table.
#include "entities/hero/hero_stats.h"

#include <algorithm>

#include "core/data/enchantments.h"
#include "core/data/formulas.h"
#include "core/profile/profile.h"

namespace entities {

namespace {

using core::pjson::get;
using core::pjson::to_int;
using core::pjson::to_str;

// Turns equipped items, their enchantments and the parent factors into the hero's numbers, and
// answers questions about active buffs. stats_input copies what is needed out of the profile, and
// compute_stats works from that copy alone. It resolves rows and powers first, then fills the
// enchantment and perk maps, and only then derives numbers, because the lookups on HeroStats read
// those maps. art_cd_maxima needs a finished HeroStats, since it scales by the art_cd_mult found
// there. The buff functions keep no state and join the BUFFS table with the caller's map of
// seconds left.
core::data::ItemRow row_of(const Json& it) { return core::data::item(to_str(get(it, "id"), "")); }

// An empty slot, and an item of an unknown row, count with power 1.
int power_of(const Json& it, const core::data::ItemRow& row) {
  // The floor of 1 keeps a record with power 0 or below from pulling a stat under its base value.
  return row.empty() ? 1 : std::max(1, to_int(get(it, "power"), 1));
}

double ench(const EnchantMap& m, std::string_view id) {
  auto it = m.find(std::string(id));
  // An enchantment missing from the map is looked up as tier 0, so callers need no separate test
  // for it.
  return core::data::ench_value(id, it == m.end() ? 0 : it->second);
}

Json record_or_empty(const Json& it) { return it.is_object() ? it : Json::object(); }

}  // namespace

const BuffRow* buff_row(std::string_view name) {
  for (const BuffRow& b : BUFFS)
    if (b.name == name) return &b;
  return nullptr;
}

bool buff_on(const Buffs& buffs, std::string_view name) {
  auto it = buffs.find(std::string(name));
  // An entry may remain in the map with its time run out; it then counts as off.
  return it != buffs.end() && it->second > 0;
}

double buff_speed_factor(const Buffs& buffs) {
  double f = 1.0;
  // Factors multiply, so swift with web gives 2.0 * 0.15 = 0.3. Names in the map that the table
  // lacks have no effect.
  for (const BuffRow& b : BUFFS)
    if (buff_on(buffs, b.name)) f *= b.speed;
  return f;
}

StatsInput stats_input(const core::Profile& profile) {
  StatsInput in;
  in.melee = profile.equipped("melee");
  in.ranged = profile.equipped("ranged");
  in.armor = profile.equipped("armor");
  in.arts = {profile.equipped("art1"), profile.equipped("art2"), profile.equipped("art3")};
  in.me = profile.item_enchants(in.melee);
  in.re = profile.item_enchants(in.ranged);
  in.ae = profile.item_enchants(in.armor);
  // Level 1 is the lowest, so the per-level health term in compute_stats cannot go negative.
  in.level = std::max(1, profile.level());
  in.hp_mult = profile.par_float("hp_mult", 1.0);
  in.speed_mult = profile.par_float("speed_mult", 1.0);
  in.potion_cd_mult = profile.par_float("potion_cd_mult", 1.0);
  in.cd_mult = profile.par_float("cd_mult", 1.0);
  in.dmg_mult = profile.par_float("dmg_mult", 1.0);
  return in;
}

double HeroStats::perk_of(std::string_view k) const {
  auto it = perk.find(std::string(k));
  return it == perk.end() ? 0.0 : it->second;
}
double HeroStats::melee_ench(std::string_view id) const { return ench(me, id); }
double HeroStats::ranged_ench(std::string_view id) const { return ench(re, id); }
double HeroStats::armor_ench(std::string_view id) const { return ench(ae, id); }

HeroStats compute_stats(const StatsInput& in) {
  HeroStats st;
  st.melee = row_of(in.melee);
  st.ranged = row_of(in.ranged);
  st.armor = row_of(in.armor);
  st.melee_power = power_of(in.melee, st.melee);
  st.ranged_power = power_of(in.ranged, st.ranged);
  st.armor_power = power_of(in.armor, st.armor);
  st.me = in.me;
  st.re = in.re;
  st.ae = in.ae;

  // Armour perks are assigned and melee perks added on top, so a perk on both sums: 0.1 and 0.2
  // give 0.3. A key that only the melee row has starts from 0.
  for (const auto& e : st.armor.perk) st.perk[std::string(e.key)] = e.value;
  for (const auto& e : st.melee.perk) st.perk[std::string(e.key)] += e.value;
  const auto perk = [&](std::string_view k) { return st.perk_of(k); };
  const auto pm = [](int p) { return core::data::power_mult(p); };

  // Power scales only the base 100, while perks and life_boost scale the level bonus too. Armour
  // power 3, level 5 and an hp perk of 0.1 give (112 + 20) * 1.1 = 145.2.
  st.max_hp = (100.0 * (1.0 + 0.06 * (st.armor_power - 1)) + 5.0 * (in.level - 1)) *
              (1.0 + perk("hp") + st.armor_ench("life_boost")) * in.hp_mult;
  // The two protections multiply what gets through: 0.3 and 0.2 give 1 - 0.7 * 0.8 = 0.44, not
  // 0.5.
  st.prot = 1.0 - (1.0 - st.armor.prot) * (1.0 - st.armor_ench("protection"));
  st.melee_mult = pm(st.melee_power) * (1.0 + st.melee_ench("sharpness") + perk("melee_dmg") + perk("all_dmg"));
  st.ranged_mult = pm(st.ranged_power) * (1.0 + st.ranged_ench("power") + perk("ranged_dmg") + perk("all_dmg"));
  st.art_dmg = 1.0 + perk("art_dmg");
  st.speed = BASE_SPEED * (1.0 + perk("speed")) * in.speed_mult;
  // The roll_cd perk is added, so a negative value shortens the wait; potion_cd and art_cd are
  // subtracted, so there a positive value does.
  st.roll_cd = BASE_ROLL_CD * (1.0 + perk("roll_cd")) * (1.0 - st.armor_ench("acrobat"));
  st.potion_cd = POTION_BASE_CD * (1.0 - perk("potion_cd")) * in.potion_cd_mult;
  st.art_cd_mult = (1.0 - perk("art_cd")) * (1.0 - st.armor_ench("cooldown")) * in.cd_mult;
  // The cast drops the fraction, so a perk sum of 1.9 counts as 1.
  const int arrow_bonus = static_cast<int>(perk("arrow_bonus"));
  // Testing for the column keeps a written 0 apart from a missing one. With the default 40 and a
  // bonus of 10, the quiver holds 60 and a bundle 22.
  const int quiver = st.ranged.has_column(core::data::COL_ARROWS) ? st.ranged.arrows : BASE_ARROWS;
  st.arrows_max = quiver + 2 * arrow_bonus;
  st.arrow_bundle = BASE_ARROW_BUNDLE + arrow_bonus;
  st.negate = perk("negate");
  st.dmg_mult = in.dmg_mult;
  for (size_t i = 0; i < 3; ++i) st.arts[i] = record_or_empty(in.arts[i]);
  return st;
}

double max_hp(const StatsInput& in) { return compute_stats(in).max_hp; }

std::array<double, 3> art_cd_maxima(const HeroStats& st) {
  std::array<double, 3> out{};
  for (size_t i = 0; i < 3; ++i) {
    const core::data::ItemRow row = row_of(st.arts[i]);
    if (row.empty()) {
      out[i] = EMPTY_ART_CD;
      continue;
    }
    const double cd = row.has_column(core::data::COL_CD) ? row.cd : DEFAULT_ART_CD;
    out[i] = cd * st.art_cd_mult;
  }
  return out;
}

double keep_hp_fraction(double hp, double old_max, double new_max) {
  // Health 50 of 100 becomes 75 of 150. The guard avoids dividing by zero and returns hp unchanged
  // when either value is 0 or less.
  if (old_max > 0 && hp > 0) return std::min(hp * new_max / old_max, new_max);
  return hp;
}

}  // namespace entities
