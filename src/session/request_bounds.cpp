// Bounds of the requests a client may send, from the content tables.
#include "session/request_bounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include <glm/geometric.hpp>

#include "core/data/enchantments.h"
#include "core/data/formulas.h"
#include "engine/log.h"

namespace session {

using engine::net::Type;
using engine::net::Value;

namespace bounds {

namespace {

// The kinds of value a request field can be required to hold; Num and Vec also demand finite
// numbers.
enum class Want { Num, Int, Bool, Str, Vec, Map };

bool type_ok(const Value& v, Want w) {
  switch (w) {
    // Finiteness has to be settled here because clamping cannot repair it: std::clamp hands a NaN
    // back unchanged, so it would slip through every later bound.
    case Want::Num: return v.is_number() && std::isfinite(v.as_float());
    case Want::Int: return v.is(Type::Int);
    case Want::Bool: return v.is(Type::Bool);
    case Want::Str: return v.is(Type::Str);
    case Want::Vec: {
      if (!v.is(Type::Vec3)) return false;
      const auto p = v.as_vec3();
      return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    }
    case Want::Map: return v.is(Type::StrMap);
  }
  return false;
}

// Every field present must have its type; the first that does not is named.
std::string mistyped(const Value& raw, std::initializer_list<std::pair<const char*, Want>> fields) {
  if (!raw.is(Type::StrMap)) return "not a record";
  // An absent field is passed over, so this judges types and not completeness. The scan stops at
  // the first bad field, giving for example "reach mistyped".
  for (const auto& [k, w] : fields)
    if (raw.has(k) && !type_ok(raw[k], w)) return std::string(k) + " mistyped";
  for (const auto& [k, e] : raw["fx"].str_map())
    if (!type_ok(e, Want::Num)) return "fx " + k + " mistyped";
  // The empty string means no fault, which is what the callers test for.
  return {};
}

// Clamps x into [lo, hi]; true when it moved.
bool fit(double& x, double lo, double hi) {
  // Needs lo <= hi, as std::clamp is undefined otherwise.
  const double c = std::clamp(x, lo, hi);
  const bool moved = c != x;
  x = c;
  return moved;
}
bool fit(int& x, int lo, int hi) {
  const int c = std::clamp(x, lo, hi);
  const bool moved = c != x;
  x = c;
  return moved;
}

// Keeps only the enchantments of `slot` (plus `extra` keys at most 1.0), each at most its top
// tier's value; true when anything changed.
bool fit_fx(entities::HitFx& fx, std::string_view slot, std::initializer_list<std::string_view> extra = {}) {
  // `hi` starts at -1, meaning not allowed. The table or an extra key can raise it, and an entry
  // still below 0 is erased. Extras are looked at last, so their 1.0 replaces any table value.
  bool moved = false;
  // No step in the loop header: erase already returns the next entry, and stepping again would
  // skip one.
  for (auto it = fx.begin(); it != fx.end();) {
    const core::data::Enchant* e = core::data::ench(it->first);
    double hi = -1;
    if (e && e->slot == slot) hi = core::data::ench_value(e->key, 3);
    for (std::string_view x : extra)
      if (it->first == x) hi = 1.0;
    if (hi < 0) {
      it = fx.erase(it);
      moved = true;
      continue;
    }
    // |= always evaluates its right side, so every remaining entry is still clamped once `moved`
    // is true.
    moved |= fit(it->second, 0.0, hi);
    ++it;
  }
  return moved;
}

// The length of a direction that can be made a unit one; 0 for none: a length that is not finite
// (components too large for a float's square) would make it a zero direction.
double usable_length(glm::vec3 dir) {
  // Components of 1e20 square to 1e40, beyond a float, so the length turns infinite and the result
  // is 0. Callers compare with exactly 0.0 before they divide.
  const double len = glm::length(dir);
  return std::isfinite(len) && len > 1e-4 ? len : 0.0;
}

// A row that lacks the column reads as the hero reads it.
double or_default(double v, double d) { return v > 0 ? v : d; }

}  // namespace

// The same perk on several pieces adds up: 0.1 on the armor and 0.2 on the melee weapon give 0.3.
// A piece without it counts as 0.
double Gear::perk(std::string_view k) const {
  return melee.perk.get(k, 0.0) + ranged.perk.get(k, 0.0) + armor.perk.get(k, 0.0);
}

// Replaces any clamp note gathered so far, and since clamp() does nothing once `keep` is false,
// the reason for the drop is the note that remains.
void Verdict::drop(std::string_view why) {
  keep = false;
  note = "dropped: " + std::string(why);
}

// Builds one running list such as "clamped: reach, dmg"; a field is appended on each call, so
// several shots can repeat a name.
void Verdict::clamp(std::string_view field) {
  if (!keep) return;
  note += note.empty() ? "clamped: " : ", ";
  note += field;
}

// Moves p along the line towards c until it lies at distance r. With c at the origin and r = 3, a
// point at (0, 0, 6) is scaled by 0.5 to (0, 0, 3). The early return also avoids dividing by zero
// when p equals c.
bool pull_within(glm::vec3& p, glm::vec3 c, double r) {
  const glm::vec3 off = p - c;
  const double len = glm::length(off);
  if (len <= r) return false;
  p = c + off * float(r / len);
  return true;
}

// The common factor of the artifact damage caps. It assumes the highest power instead of reading
// the artifact's own, so the results are upper limits, not expected damage.
double artifact_factor(const Gear& g) {
  return core::data::power_mult(POWER_CEILING) * (1.0 + g.perk("art_dmg")) * g.parent_max();
}

// `raw` serves only the type check; corrections are written into `pk`. Values over a limit are
// lowered and noted, while a mistyped record or a sender without a melee weapon drops the whole
// request before `pk` is touched.
Verdict melee(entities::MeleePacket& pk, const Value& raw, const Gear& g) {
  Verdict v;
  if (std::string why = mistyped(raw, {{"peer", Want::Int}, {"pos", Want::Vec}, {"yaw", Want::Num},
                                       {"reach", Want::Num}, {"arc", Want::Num}, {"dmg", Want::Num},
                                       {"kb", Want::Num}, {"fin", Want::Bool}, {"fx", Want::Map},
                                       {"one_hit", Want::Bool}, {"anim", Want::Str}});
      !why.empty()) {
    v.drop(why);
    return v;
  }
  if (g.melee.empty() || g.melee.slot != "melee") {
    v.drop("no melee weapon");
    return v;
  }
  const core::data::ItemRow& w = g.melee;
  if (fit(pk.reach, 0.0, or_default(w.reach, 2.8))) v.clamp("reach");
  if (fit(pk.arc, 0.0, w.arc > 0 ? double(w.arc) : 120.0)) v.clamp("arc");
  if (fit(pk.kb, 0.0, or_default(w.kb, 1.0) * 1.6)) v.clamp("kb");
  const std::string anim(w.anim.empty() ? "slash" : w.anim);
  // The weapon alone determines the swing's animation, so a differing name is simply replaced.
  if (pk.anim != anim) {
    pk.anim = anim;
    v.clamp("anim");
  }
  // Power, sharpness and perks, the parent's factor, the finisher's 1.4 and strength's 1.5.
  const double mult = core::data::power_mult(POWER_CEILING) *
                      (1.0 + core::data::ench_value("sharpness", 3) + g.perk("melee_dmg") + g.perk("all_dmg"));
  // With a row damage of 5, mult 2 and a parent factor of 1, the limit is 5 * 2 * 1.4 * 1.5 = 21,
  // so a claimed 30 becomes 21.
  if (fit(pk.dmg, 0.0, or_default(w.dmg, 1.0) * mult * g.parent_max() * 1.4 * 1.5)) v.clamp("dmg");
  if (pull_within(pk.pos, g.pos, POS_SLACK)) v.clamp("pos");
  if (g.arena && pk.one_hit) {
    pk.one_hit = false;
    v.clamp("one_hit");
  }
  if (fit_fx(pk.fx, "melee")) v.clamp("fx");
  return v;
}

Verdict shots(std::vector<entities::ShotRecord>& shots, const Value& raw, const Gear& g) {
  Verdict v;
  if (!raw.is(Type::List)) {
    v.drop("not a list");
    return v;
  }
  const engine::net::List& list = raw.list();
  // All records are checked before any is used, so one mistyped shot rejects the batch. Faults
  // found in the later loop cost only the shot concerned.
  for (const Value& e : list) {
    if (std::string why = mistyped(e, {{"pos", Want::Vec}, {"dir", Want::Vec}, {"speed", Want::Num},
                                       {"dmg", Want::Num}, {"fx", Want::Map}, {"pierce", Want::Int},
                                       {"homing", Want::Bool}, {"kind", Want::Str}});
        !why.empty()) {
      v.drop("shot " + why);
      return v;
    }
  }
  if (shots.size() > std::size_t(MAX_SHOTS)) {
    shots.resize(std::size_t(MAX_SHOTS));
    v.clamp("count");
  }
  const core::data::ItemRow& w = g.ranged;
  const bool has_ranged = !w.empty() && w.slot == "ranged";
  const std::string own_kind = has_ranged && w.kind == "crossbow" ? "bolt" : "arrow";
  const double mult = core::data::power_mult(POWER_CEILING) *
                      (1.0 + core::data::ench_value("power", 3) + g.perk("ranged_dmg") + g.perk("all_dmg"));
  const double dmg_max = or_default(w.dmg, 1.0) * mult * g.parent_max() * 1.5 * (1.0 + core::data::ench_value("supercharge", 3));
  std::vector<entities::ShotRecord> kept;
  // Each shot is a copy, so its corrections reach the caller only through `kept`, which replaces
  // the input list at the end.
  for (entities::ShotRecord s : shots) {
    const double len = usable_length(s.dir);
    if (len == 0.0) {
      v.clamp("dir");
      continue;
    }
    // Every direction is normalised, but only a length more than 0.001 away from 1 is noted, so
    // ordinary rounding raises no remark.
    if (std::abs(len - 1.0) > 1e-3) v.clamp("dir");
    s.dir /= float(len);
    if (pull_within(s.pos, g.pos + glm::vec3(0.0f, 1.2f, 0.0f), POS_SLACK)) v.clamp("pos");
    // Snowballs are settled before the weapon checks because they need no ranged weapon. All their
    // numbers are overwritten with fixed ones, whatever was sent.
    if (s.kind == "snowball") {
      if (s.speed != SNOWBALL_SPEED || s.dmg != 1.0 || !s.fx.empty() || s.pierce != 0 || s.homing) v.clamp("snowball");
      s.speed = SNOWBALL_SPEED;
      s.dmg = 1.0;
      s.fx.clear();
      s.pierce = 0;
      s.homing = false;
      kept.push_back(s);
      continue;
    }
    if (!has_ranged || s.kind != own_kind) {
      v.clamp("kind");
      continue;
    }
    if (fit(s.speed, 1.0, or_default(w.speed, 26.0))) v.clamp("speed");
    if (fit(s.dmg, 0.0, dmg_max)) v.clamp("dmg");
    if (fit(s.pierce, 0, w.pierce + int(core::data::ench_value("piercing", 3)))) v.clamp("pierce");
    // Homing can only be taken away here; a homing weapon's shot sent without it stays as it is.
    if (s.homing && !w.homing) {
      s.homing = false;
      v.clamp("homing");
    }
    if (fit_fx(s.fx, "ranged", {"firework", "burn_arrow"})) v.clamp("fx");
    kept.push_back(s);
  }
  shots = std::move(kept);
  // An empty list is not dropped here; only a request that had shots and lost them all is. `list`
  // still refers to the raw value, so moving `kept` does not affect it.
  if (shots.empty() && !list.empty()) v.drop("no shot the sender's gear can make");
  return v;
}

// There is no raw record to check here, so pos and amount must be finite on entry. The perk may
// sit on any of the three pieces of gear.
Verdict team_heal(glm::vec3& pos, double& amount, const Gear& g) {
  Verdict v;
  if (g.perk("potion_team") <= 0) {
    v.drop("no potion_team perk");
    return v;
  }
  if (fit(amount, 0.0, TEAM_HEAL_MAX)) v.clamp("amount");
  if (pull_within(pos, g.pos, POS_SLACK)) v.clamp("pos");
  return v;
}

// `what` selects which limits apply after the shared type and position checks. A new kind needs
// its own branch, or it ends in the final else and is dropped.
Verdict artifact(const std::string& what, entities::ArtifactData& d, const Value& raw, const Gear& g) {
  Verdict v;
  if (std::string why = mistyped(raw, {{"type", Want::Str}, {"kind", Want::Str}, {"pos", Want::Vec},
                                       {"dir", Want::Vec}, {"target_pos", Want::Vec}, {"target", Want::Int},
                                       {"r", Want::Num}, {"dur", Want::Num}, {"amount", Want::Num},
                                       {"dmg", Want::Num}, {"t", Want::Num}, {"n", Want::Int},
                                       {"power", Want::Int}, {"burn", Want::Num}, {"chill", Want::Num}});
      !why.empty()) {
    v.drop(why);
    return v;
  }
  const double f = artifact_factor(g);
  auto cap = [&](double& x, double hi, const char* name) {
    if (fit(x, 0.0, hi)) v.clamp(name);
  };
  auto power = [&] {
    if (fit(d.power, 1, int(POWER_CEILING))) v.clamp("power");
  };
  // Thorns skip the position limit, and lightning gets its own longer reach. This runs before the
  // branches because tnt measures its target from the corrected position.
  if (what != "thorns" && what != "thorns_pvp" && pull_within(d.pos, g.pos, what == "lightning" ? LIGHTNING_REACH : POS_SLACK))
    v.clamp("pos");
  if (what == "area") {
    if (d.type != "heal" && d.type != "shield") {
      v.drop("unknown area type");
      return v;
    }
    cap(d.r, 4.0, "r");
    cap(d.dur, 7.0 + 0.1 * POWER_CEILING, "dur");
    cap(d.amount, 0.07, "amount");
  } else if (what == "summon") {
    if (d.kind != "llama" && d.kind != "wolf" && d.kind != "iron_golem") {
      v.drop("summon kind not allowed");
      return v;
    }
    power();
  } else if (what == "wind") {
    cap(d.r, 6.0, "r");
    cap(d.dmg, 4.0 * f, "dmg");
  } else if (what == "lightning") {
    cap(d.dmg, 40.0 * f, "dmg");
  } else if (what == "harvest") {
    cap(d.r, 4.5, "r");
    cap(d.dmg, 32.0 * f, "dmg");
  } else if (what == "beam") {
    // Beams are flattened before they are measured: (0.6, 0.8, 0) becomes (0.6, 0, 0) with length
    // 0.6, then (1, 0, 0). One aimed straight up or down has no length left and is dropped.
    glm::vec3 dir(d.dir.x, 0.0f, d.dir.z);
    const double len = usable_length(dir);
    if (len == 0.0) {
      v.drop("beam without a direction");
      return v;
    }
    if (d.dir.y != 0.0f || std::abs(len - 1.0) > 1e-3) v.clamp("dir");
    d.dir = dir / float(len);
    cap(d.dmg, 14.0 * f, "dmg");
    cap(d.dur, 2.0, "dur");
  } else if (what == "soul_heal") {
    cap(d.amount, 0.4, "amount");
  } else if (what == "stun_area") {
    cap(d.r, 4.5, "r");
    cap(d.t, 3.0, "t");
  } else if (what == "charm") {
    cap(d.r, 6.0, "r");
    cap(d.t, 10.0, "t");
    if (fit(d.n, 0, 3)) v.clamp("n");
  } else if (what == "tnt") {
    power();
    // The target is held near d.pos, itself already pulled close to the sender, so it ends at most
    // POS_SLACK + TNT_REACH from the sender.
    if (pull_within(d.target_pos, d.pos, TNT_REACH)) v.clamp("target");
  } else if (what == "aura") {
    // Burn's limit grows with the power ceiling, while chill's is the bare top tier value.
    cap(d.burn, core::data::ench_value("burning", 3) * core::data::power_mult(POWER_CEILING), "burn");
    cap(d.chill, core::data::ench_value("chilling", 3), "chill");
  } else if (what == "thorns" || what == "thorns_pvp") {
    if (!std::isfinite(d.dmg) || d.dmg < 0) {
      d.dmg = 0;
      v.clamp("dmg");
    }
  } else {
    // The position may already have been noted as clamped; drop() replaces that note with this
    // reason.
    v.drop("unknown kind");
  }
  return v;
}

}  // namespace bounds
}  // namespace session
