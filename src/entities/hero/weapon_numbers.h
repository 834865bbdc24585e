// Weapon numbers: what a swing or a trigger reads of the equipped item rows, with the defaults
// of a row that lacks a column, and the hit effect sets the host applies. Pure functions, so the
// hero, the inventory and tests share one reading.
// Contract: every number returned is finite; a weapon never swings, shoots or reloads faster
// than MIN_PERIOD seconds, however its row is written, and one trigger makes at most MAX_SHOTS.
#pragma once
#include <string>

#include "core/data/items.h"
#include "engine/color.h"
#include "entities/hero/hero_stats.h"
#include "entities/records/hit_fx.h"

namespace entities {

inline constexpr double MIN_PERIOD = 0.1;  // seconds: the fastest swing, draw or reload
inline constexpr int MAX_SHOTS = 5;        // the most one trigger makes (multishot)

struct MeleeNumbers {
  double dmg = 1;        // a row without dmg hits for 1
  double spd = 0.5;      // seconds per swing; a row with spd <= 0 swings every 0.5 s
  double reach = 2.8;
  double arc = 120;      // degrees; 360 = all round
  int combo = 3;         // hits in one chain
  double kb = 1.0;
  std::string anim = "slash";
};

struct RangedNumbers {
  double dmg = 1;
  bool crossbow = false;   // kind "crossbow"; anything else draws like a bow
  double charge = 0.7;     // bow draw, seconds
  double reload = 0.8;     // crossbow, seconds
  double speed = 26;
  int multi = 1;           // shots per trigger (1..MAX_SHOTS)
  bool has_multi = false;  // the row sets multi: its shots spread
  bool homing = false;
  int pierce = 0;
};

MeleeNumbers melee_numbers(const core::data::ItemRow& w);
RangedNumbers ranged_numbers(const core::data::ItemRow& r);

// Every enchantment of the melee weapon at its value.
HitFx melee_hit_fx(const HeroStats& st);
// Every enchantment of the ranged weapon at its value, except "power" and "infinity" (they act
// on the hero's side).
HitFx ranged_hit_fx(const HeroStats& st);

// The swing trail's colour, from the first listed enchantment the melee weapon has.
engine::Color trail_color(const HeroStats& st);
inline const engine::Color DEFAULT_TRAIL{0.85f, 0.92f, 1.0f};

}  // namespace entities
