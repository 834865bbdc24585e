// Weapon numbers, hit effect sets and the trail colour.
#include "entities/hero/weapon_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/data/enchantments.h"

namespace entities {

namespace {

using core::data::ItemRow;

// A column the row sets with a finite value above 0, else the default.
double positive(const ItemRow& w, core::data::ItemColumn c, double v, double def) {
  // A written 0, a negative value and NaN all fall back to the default here, unlike damage and
  // knockback, which keep a written 0.
  return w.has_column(c) && std::isfinite(v) && v > 0 ? v : def;
}

HitFx fx_of(const EnchantMap& m, bool skip_hero_side) {
  HitFx out;
  for (const auto& [id, tier] : m) {
    // Ranged weapons leave these two out of the set; melee_hit_fx passes false and keeps whatever
    // the map holds.
    if (skip_hero_side && (id == "power" || id == "infinity")) continue;
    const double v = core::data::ench_value(id, tier);
    // Tiers of 0 or less and non-finite values are dropped, so the set holds finite numbers only.
    if (tier > 0 && std::isfinite(v)) out[id] = v;
  }
  return out;
}

}  // namespace

MeleeNumbers melee_numbers(const ItemRow& w) {
  using namespace core::data;
  MeleeNumbers n;
  // A damage of -5 becomes 0 and a written 0 stays 0; only a missing or non-finite value becomes
  // 1.
  n.dmg = w.has_column(COL_DMG) && std::isfinite(w.dmg) ? std::max(w.dmg, 0.0) : 1.0;
  // A period of 0 would swing every frame; the floor keeps even a broken row playable.
  n.spd = std::max(positive(w, COL_SPD, w.spd, 0.5), MIN_PERIOD);
  n.reach = positive(w, COL_REACH, w.reach, 2.8);
  // The clamp turns an arc of 0 into 1 and 400 into 360.
  n.arc = w.has_column(COL_ARC) ? std::clamp(double(w.arc), 1.0, 360.0) : 120.0;
  n.combo = w.has_column(COL_COMBO) ? std::max(w.combo, 1) : 3;
  n.kb = w.has_column(COL_KB) && std::isfinite(w.kb) ? std::max(w.kb, 0.0) : 1.0;
  if (w.has_column(COL_ANIM) && !w.anim.empty()) n.anim = std::string(w.anim);
  return n;
}

RangedNumbers ranged_numbers(const ItemRow& r) {
  using namespace core::data;
  RangedNumbers n;
  n.dmg = r.has_column(COL_DMG) && std::isfinite(r.dmg) ? std::max(r.dmg, 0.0) : 1.0;
  n.crossbow = r.has_column(COL_KIND) && r.kind == "crossbow";
  // The default is chosen before the floor applies: a charge of 0 gives 0.7, while 0.02 gives 0.1.
  n.charge = std::max(positive(r, COL_CHARGE, r.charge, 0.7), MIN_PERIOD);
  n.reload = std::max(positive(r, COL_RELOAD, r.reload, 0.8), MIN_PERIOD);
  n.speed = positive(r, COL_SPEED, r.speed, 26.0);
  n.has_multi = r.has_column(COL_MULTI);
  // A multi of 9 becomes MAX_SHOTS and 0 becomes 1; has_multi stays true in both cases.
  n.multi = n.has_multi ? std::clamp(r.multi, 1, MAX_SHOTS) : 1;
  n.homing = r.has_column(COL_HOMING) && r.homing;
  n.pierce = r.has_column(COL_PIERCE) ? std::max(r.pierce, 0) : 0;
  return n;
}

HitFx melee_hit_fx(const HeroStats& st) { return fx_of(st.me, false); }
HitFx ranged_hit_fx(const HeroStats& st) { return fx_of(st.re, true); }

engine::Color trail_color(const HeroStats& st) {
  struct Row {
    std::array<std::string_view, 3> ids;
    engine::Color col;
  };
  // Row order is priority: a weapon with both radiance and fire_aspect gets the fire_aspect
  // colour. Rows with fewer than three ids are padded with empty views, which the loop must skip.
  static const Row ROWS[] = {
      {{"fire_aspect"}, {1.0f, 0.55f, 0.15f}},
      {{"freezing"}, {0.55f, 0.9f, 1.0f}},
      {{"poison_cloud"}, {0.55f, 1.0f, 0.3f}},
      {{"thundering", "shockwave", "swirling"}, {0.5f, 0.85f, 1.0f}},
      {{"leeching", "echo"}, {0.6f, 1.0f, 0.95f}},
      {{"radiance"}, {1.0f, 0.6f, 0.9f}},
  };
  for (const Row& r : ROWS)
    for (std::string_view id : r.ids)
      if (!id.empty() && st.melee_ench(id) > 0) return r.col;
  // Reached only when no listed enchantment is active, so an enchantment's colour wins over the
  // unique one.
  if (st.melee.unique) return {1.0f, 0.82f, 0.35f};
  return {0.55f, 0.8f, 1.0f};
}

}  // namespace entities
