// The host's side of a hero's attacks: what one swing reaches and what its enchantments do, the
// shots turned into projectiles, a potion shared with nearby allies, and the one way a player's
// attack hurts another hero in the arena. Every request is bounded first (request_bounds.h).
#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "core/data/creatures.h"
#include "core/data/items.h"
#include "core/profile/profile.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/prop/prop.h"
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

using entities::Ent;
using entities::Hero;
using entities::HeroHitInfo;
using entities::HitFx;
using entities::MeleePacket;
using entities::Mob;

namespace {

// Carries out what heroes' attacks do on the host. The rq_ methods read a packet, bound it against
// the gear the host knows for that hero, log any note and pass on what is kept. melee then tests
// creatures, arena heroes and props against the swing; _apply_hit deals the damage and rolls the
// enchantments for a creature, and _pvp_hit does so for a hero. shoot turns each shot into a
// projectile, and team_heal sends heals to the heroes' own peers. Chance rolls draw from the
// host's shared rng, so their order affects later results.
constexpr double DEG = std::numbers::pi / 180.0;

// Returns a pointer so that an absent enchantment differs from one with value 0. It points into fx
// and is valid only as long as that entry.
const double* fx_of(const HitFx& fx, std::string_view k) {
  auto it = fx.find(k);
  return it == fx.end() ? nullptr : &it->second;
}

// The swing's reach test shared by creatures and arena heroes.
bool in_swing(const MeleePacket& pk, glm::vec3 origin, glm::vec3 fwd, glm::vec3 p, double radius) {
  glm::vec3 off = p - origin;
  if (std::abs(off.y) > 2.5f) return false;
  off.y = 0;
  const double len = glm::length(off);
  // Reach is measured to the target's edge: with a reach of 2.5, a target of radius 0.4 is hit
  // with its centre up to 2.9 away.
  const double d = len - radius;
  if (d > pk.reach) return false;
  // Very close targets skip the angle test, as a small step there changes the angle greatly.
  // Otherwise half the arc plus 10 degrees counts on each side: an arc of 90 accepts up to 55. The
  // clamp stops rounding from pushing the cosine past 1, where acos gives NaN and the test would
  // let the target through.
  if (pk.arc < 359 && d > 0.5 && len > 1e-6) {
    const double c = std::clamp(double(glm::dot(fwd, off)) / len, -1.0, 1.0);
    if (std::acos(c) > (pk.arc / 2 + 10) * DEG) return false;
  }
  return true;
}

}  // namespace

// The items come from the hero's look on the host, not from the request. Without a hero the gear
// fields keep their defaults, which is why the callers check for one first.
bounds::Gear World::sender_gear(int pid) {
  bounds::Gear g;
  if (Hero* h = heroes.get(pid)) {
    g.melee = core::data::item(h->look.melee);
    g.ranged = core::data::item(h->look.ranged);
    g.armor = core::data::item(h->look.armor);
    g.pos = h->position();
  }
  g.arena = pvp;
  g.fair = pvp && profile().pvp_mode != "boost";
  return g;
}

// ---- requests ----

void World::rq_melee(int sender, const Args& a) {
  MeleePacket pk = wire::melee_of(a[0]);
  if (!heroes.has(pk.peer)) {
    host_log().note("rq_melee from " + std::to_string(sender) + ": dropped: no hero");
    return;
  }
  const bounds::Verdict v = bounds::melee(pk, a[0], sender_gear(pk.peer));
  if (!v.note.empty()) host_log().note("rq_melee from " + std::to_string(sender) + ": " + v.note);
  if (v.keep) melee(pk);
}

void World::rq_shoot(int sender, const Args& a) {
  const int pid = int(a[0].as_int());
  std::vector<entities::ShotRecord> s = wire::shots_of(a[1]);
  if (!heroes.has(pid)) {
    host_log().note("rq_shoot from " + std::to_string(sender) + ": dropped: no hero");
    return;
  }
  const bounds::Verdict v = bounds::shots(s, a[1], sender_gear(pid));
  if (!v.note.empty()) host_log().note("rq_shoot from " + std::to_string(sender) + ": " + v.note);
  if (v.keep) shoot(pid, s);
}

void World::rq_team_heal(int sender, const Args& a) {
  const int pid = int(a[0].as_int());
  glm::vec3 pos = wire::vec_of(a[1]);
  double amount = a[2].as_float();
  if (!heroes.has(pid)) {
    host_log().note("rq_team_heal from " + std::to_string(sender) + ": dropped: no hero");
    return;
  }
  const bounds::Verdict v = bounds::team_heal(pos, amount, sender_gear(pid));
  if (!v.note.empty()) host_log().note("rq_team_heal from " + std::to_string(sender) + ": " + v.note);
  if (v.keep) team_heal(pid, pos, amount);
}

// ---- melee ----

void World::melee(const MeleePacket& pk) {
  if (!is_host()) return;
  const glm::vec3 origin = pk.pos;
  // Yaw 0 faces +z, and a quarter turn (pi / 2) faces +x.
  const glm::vec3 fwd(float(std::sin(pk.yaw)), 0.0f, float(std::cos(pk.yaw)));
  // Over a copy of the ids: slimes split off by a kill during the swing are not hit by it.
  for (int id : mobs.ids()) {
    Mob* m = mobs.get(id);
    if (!m || m->dead || !_hostile(*m, pk.peer) || m->state == Mob::S_SPAWN) continue;
    if (!in_swing(pk, origin, fwd, m->position(), m->radius)) continue;
    _apply_hit(*m, pk.dmg, pk, origin);
  }
  if (pvp) {
    for (int pid : heroes.ids()) {
      Hero* h = heroes.get(pid);
      if (!h || pid == pk.peer || h->downed || !in_swing(pk, origin, fwd, h->position(), h->radius)) continue;
      double d = pk.dmg;
      // A hero gets echo as one stronger hit, where a creature gets a second one of 0.8 of the
      // base. The sum is the same for a plain hit: 10 becomes 18 here, and 10 + 8 there.
      if (const double* v = fx_of(pk.fx, "echo"); v && rng.F() < *v) d *= 1.8;
      HeroHitInfo info;
      info.kb = pk.kb;
      _pvp_hit(*h, d, pk.peer, origin, info, pk.fx);
    }
  }
  _melee_props(pk, origin, fwd);
  // The finisher's areas lie all round the hero whatever the arc, and come on top of the swing:
  // with dmg 20 and a value of 0.5, a creature already struck takes another 10.
  if (pk.fin) {
    if (const double* v = fx_of(pk.fx, "swirling")) {
      area_damage_mobs(origin, pk.reach + 0.6, pk.dmg * *v, pk.peer);
      entities::FxData d;
      d.r = pk.reach + 0.8;
      d.c = engine::Color(0.55f, 0.9f, 1.0f, 0.9f);
      broadcast_fx("whirl", origin, d);
    }
    if (const double* v = fx_of(pk.fx, "shockwave")) {
      area_damage_mobs(origin, 4.5, pk.dmg * *v, pk.peer);
      entities::FxData d;
      d.r = 4.5;
      d.c = engine::Color(0.7f, 0.85f, 1.0f, 0.9f);
      broadcast_fx("shockwave", origin, d);
    }
  }
  if (pk.anim == "slam") area_damage_mobs(origin, pk.reach, pk.dmg * 0.5, pk.peer);
}

// Secret walls open to a swing near any of their cells, breakables break in a slightly wider arc
// (anything right at the hero's feet at any angle), brewing cauldrons wear down.
void World::_melee_props(const MeleePacket& pk, glm::vec3 origin, glm::vec3 fwd) {
  for (int id : props.ids()) {
    entities::Prop* pr = prop(id);
    if (!pr || pr->opened) continue;
    if (pr->type == "secret_wall") {
      for (glm::ivec2 c : pr->cells) {
        // The centre is taken at the swing's own height, so only the level distance counts.
        const glm::vec3 centre(float(c.x) + 0.5f, origin.y, float(c.y) + 0.5f);
        if (glm::length(centre - origin) <= pk.reach + 0.8) {
          _open_secret(id);
          break;
        }
      }
    } else if (pr->type == "breakable") {
      glm::vec3 off = pr->position() - origin;
      off.y = 0;
      const double len = glm::length(off);
      if (len >= pk.reach + 0.6) continue;
      // The shortcut for props at the hero's feet also keeps a zero len away from the division
      // below.
      bool in_arc = pk.arc >= 359 || len < 0.9;
      if (!in_arc) {
        const double c = std::clamp(double(glm::dot(fwd, off)) / len, -1.0, 1.0);
        in_arc = std::acos(c) < (pk.arc / 2 + 15) * DEG;
      }
      if (in_arc) _break_prop(id);
    } else if (pr->type == "brew") {
      if (glm::length(pr->position() - origin) > pk.reach + 1.0) continue;
      broadcast_fx("hit", pr->position() + glm::vec3(0, 0.8f, 0), {});
      _strike_brew(*pr, pk.dmg);
    }
  }
}

// Wears a cauldron down: with 30 hp and blows of 12, it goes to 18, then 6, and breaks on the
// third. Written as !(dmg > 0), the test also refuses NaN, which would otherwise stay in hp for
// good.
void World::_strike_brew(entities::Prop& pr, double dmg) {
  if (!is_host() || pr.type != "brew" || pr.opened || !(dmg > 0)) return;
  pr.hp -= dmg;
  if (pr.hp > 0) return;
  pr.opened = true;  // destroyed: never struck or counted again
  bcast("ev_prop", {pr.id, 1});
  on_brew_broken(pr.id);
}

void World::_apply_hit(Mob& m, double base, const MeleePacket& pk, glm::vec3 origin) {
  const int id = m.id;
  double d = base;
  bool crit = false;
  if (const double* v = fx_of(pk.fx, "smiting"); v && m.d && m.d->undead) d *= 1.0 + *v;
  if (const double* v = fx_of(pk.fx, "crit"); v && rng.F() < *v) {
    d *= 3.0;
    crit = true;
  }
  if (pk.one_hit) d *= 25.0;
  entities::MobDamageInfo info;
  info.peer = pk.peer;
  info.kb = pk.kb;
  info.from = origin;
  info.crit = crit;
  info.fx = pk.fx;
  damage_mob(m, d, info);
  // A kill may have freed it: look it up again.
  Mob* mm = mobs.get(id);
  // A killing blow ends here, so it starts no cloud, chains or healing either.
  if (!mm || !mm->is_alive()) return;
  if (const double* v = fx_of(pk.fx, "fire_aspect")) mm->set_status("burn", base * *v, 3.0);
  if (const double* v = fx_of(pk.fx, "freezing")) mm->set_status("slow", *v, 2.0);
  if (const double* v = fx_of(pk.fx, "stunning"); v && rng.F() < *v) mm->set_status("stun", 0, 1.0);
  if (const double* v = fx_of(pk.fx, "weakening")) mm->set_status("weak", *v, 4.0);
  // The chance is fixed at 0.3; the enchantment's value is passed on as the time of the status.
  if (const double* v = fx_of(pk.fx, "chains"); v && rng.F() < 0.3) {
    const glm::vec3 at = mm->position();
    for (int oid : mobs.ids()) {
      Mob* o = mobs.get(oid);
      if (o && o->team == Ent::TEAM_ENEMY && !o->dead && glm::length(o->position() - at) <= 3.5f)
        o->set_status("chain", 0, *v);
    }
    entities::FxData f;
    f.c = engine::Color(0.6f, 0.6f, 0.65f);
    broadcast_fx("magic", at, f);
  }
  // Extra blows go straight to damage_mob and not back through this method, so an echo does not
  // start another round of these rolls.
  entities::MobDamageInfo again;
  again.peer = pk.peer;
  again.from = origin;
  again.fx = pk.fx;
  if (const double* v = fx_of(pk.fx, "thundering"); v && rng.F() < 0.2) {
    if (Mob* t = mobs.get(id); t && t->is_alive()) {
      broadcast_fx("lightning", t->position(), {});
      damage_mob(*t, base * *v, again);
    }
  }
  if (const double* v = fx_of(pk.fx, "echo"); v && rng.F() < *v) {
    if (Mob* t = mobs.get(id); t && t->is_alive()) {
      entities::MobDamageInfo e = again;
      e.kb = 0.3;
      damage_mob(*t, base * 0.8, e);
    }
  }
  if (const double* v = fx_of(pk.fx, "poison_cloud"); v && rng.F() < 0.3) {
    // Being alive is not asked for: the cloud needs just a position, so a creature killed by the
    // thunder or echo above can still leave one if it is still listed.
    if (Mob* t = mobs.get(id)) {
      entities::HazardParams hp;
      hp.r = 2.2;
      hp.dur = 3.0;
      hp.dmg = base * *v;
      hp.team = Ent::TEAM_HERO;
      hp.peer = pk.peer;
      spawn_hazard("poison_cloud", t->position(), hp);
    }
  }
  if (const double* v = fx_of(pk.fx, "radiance"); v && rng.F() < 0.2) {
    entities::FxData d4;
    d4.r = 4.0;
    broadcast_fx("heal_ring", origin, d4);
    for (int pid : heroes.ids()) {
      Hero* h = heroes.get(pid);
      if (!h || glm::length(h->position() - origin) > 4.0f) continue;
      // The healing reaches everyone near the attacker, but in the arena they are opponents, so
      // only the attacker gets it.
      if (pvp && pid != pk.peer) continue;
      to_peer(pid, "ev_hero_heal", {pid, *v});
    }
  }
}

// Applies the arena's rules to a player's blow: no hit on oneself or on a downed hero, the crit
// roll, the statuses, then PVP_DMG. info is a copy, and its fields change only where an
// enchantment says so: the wind artifact passes no enchantments, so its slow of 2.0 stays, while
// freezing would set 1.5.
void World::_pvp_hit(Hero& h, double dmg, int attacker, glm::vec3 src, HeroHitInfo info, const HitFx& fxd) {
  if (!is_host() || h.downed || h.id == attacker) return;
  double d = dmg;
  if (const double* v = fx_of(fxd, "crit"); v && rng.F() < *v) {
    d *= 3.0;
    entities::FxData c;
    c.crit = true;
    broadcast_fx("hit", h.position() + glm::vec3(0, 1, 0), c);
  }
  info.pvp = attacker;
  if (fx_of(fxd, "fire_aspect") || fx_of(fxd, "poison_cloud")) info.poison = 2.0;
  if (fx_of(fxd, "freezing") || fx_of(fxd, "freeze_arrow")) info.slow = 1.5;
  if (const double* v = fx_of(fxd, "stunning"); v && rng.F() < *v) info.web = 0.8;
  damage_hero(h, d * PVP_DMG, src, info);
}

// ---- shots and heals ----

void World::shoot(int pid, const std::vector<entities::ShotRecord>& shots) {
  if (!is_host()) return;
  for (const entities::ShotRecord& s : shots) {
    entities::ProjOptions o;
    o.dmg = s.dmg;
    o.fx = s.fx;
    o.pierce = s.pierce;
    o.homing = s.homing;
    o.owner = pid;
    o.hero = true;
    // A record without a kind flies as an arrow; direction and speed are joined into one velocity.
    spawn_proj(s.kind.empty() ? "arrow" : s.kind, s.pos, s.dir * float(s.speed), Ent::TEAM_HERO, o);
  }
}

void World::team_heal(int pid, glm::vec3 pos, double amount) {
  // In the arena the other heroes are opponents, so a potion is not shared there.
  if (!is_host() || pvp) return;
  for (int id : heroes.ids()) {
    Hero* h = heroes.get(id);
    if (!h || id == pid || glm::length(h->position() - pos) > 6.0f) continue;
    to_peer(id, "ev_hero_heal", {id, amount});
  }
}

}  // namespace session
