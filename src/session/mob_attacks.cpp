// Creature attack services and hero damage. Behaviours only decide; what they do to others goes
// through these host services. A hero's hit points belong to the device that plays it: the host
// sends a hit, heal or buff to that device alone, which applies it to its own hero.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/net/net.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/session.h"
#include "session/request_bounds.h"
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

using entities::Ent;
using entities::Hero;
using entities::HeroHitInfo;
using entities::Mob;
using engine::net::StrMap;
using engine::net::Value;

namespace {

double flat(glm::vec3 a, glm::vec3 b) { return std::hypot(double(a.x) - b.x, double(a.z) - b.z); }

double status_value(const Mob& m, std::string_view name) {
  const entities::StatusEntry* s = m.find_status(name);
  return s ? s->value : 0.0;
}

// A weakened creature loses that share of its damage; the value is kept within 0..1.
double weak_factor(const Mob& m) { return 1.0 - std::clamp(status_value(m, "weak"), 0.0, 1.0); }

Value hit_info_value(const HeroHitInfo& i) {
  StrMap m{{"kb", i.kb}};
  if (i.proj) m["proj"] = true;
  if (i.attacker) m["attacker"] = *i.attacker;
  if (i.pvp) m["pvp"] = *i.pvp;
  if (i.poison > 0) m["poison"] = i.poison;
  if (i.web > 0) m["web"] = i.web;
  if (i.slow > 0) m["slow"] = i.slow;
  if (i.dot) m["dot"] = true;
  return m;
}

}  // namespace

// ---- announcements ----

void World::mob_action(Mob& m, const std::string& action) {
  if (is_host()) bcast("ev_mob_action", {m.id, action});
}

void World::mob_teleport(Mob& m, glm::vec3 pos) {
  if (is_host()) bcast("ev_mob_tp", {m.id, wire::vec(pos)});
}

void World::ev_mob_action(const Args& a) {
  Mob* m = mobs.get(int(a[0].as_int()));
  if (!m) return;
  // Sounds, particles and shake as the creature's action table gives them; on a client the fuse
  // state too, and on every device the hollowguard's stored cast.
  m->show_action(a[1].str());
}

void World::ev_mob_tp(const Args& a) {
  Mob* m = mobs.get(int(a[0].as_int()));
  if (!m) return;
  const glm::vec3 to = wire::vec_of(a[1], m->position());
  const engine::Color col(0.7f, 0.3f, 1.0f);
  // The pool's magic burst rises from the feet by itself.
  if (fx) fx->magic(m->position(), col, 14);
  m->set_position(to);
  m->net_pos = to;
  if (fx) fx->magic(to, col, 14);
  api().play_sound("teleport", to, 0.0);
}

// ---- creature attacks ----

void World::mob_hit_target(Mob& m, Ent& target, double dmg, const HeroHitInfo& info) {
  if (!is_host()) return;
  if (m.has_status("buff")) dmg *= 1.4;
  if (m.has_status("weak")) dmg *= weak_factor(m);
  if (Hero* h = heroes.get(target.id); h == &target) {
    HeroHitInfo i = info;
    i.attacker = m.id;
    if (pvp && m.team == Ent::TEAM_ALLY) {
      dmg *= PVP_DMG;
      i.attacker.reset();
    }
    damage_hero(*h, dmg, m.position(), i);
    return;
  }
  if (Mob* t = mobs.get(target.id); t == &target) {
    entities::MobDamageInfo d;
    d.peer = m.owner_peer;
    d.kb = info.kb;
    d.from = m.position();
    damage_mob(*t, dmg, d);
  }
}

void World::mob_shoot(Mob& m, Ent& target, const std::string& kind, double dmg) {
  if (!is_host()) return;
  const glm::vec3 start = m.position() + glm::vec3(0.0f, float(1.3 * m.mscale), 0.0f);
  const glm::vec3 aim = target.position() + glm::vec3(0.0f, 0.9f, 0.0f);
  glm::vec3 dir = aim - start;
  const float len = glm::length(dir);
  dir = len > 1e-4f ? dir / len : glm::vec3(std::sin(float(m.yaw)), 0.0f, std::cos(float(m.yaw)));
  double speed = 16;
  if (kind == "bolt") speed = 20;
  else if (kind == "web") speed = 13;
  else if (kind == "orb") speed = 8;
  if (m.has_status("weak")) dmg *= weak_factor(m);
  entities::ProjOptions o;
  o.dmg = dmg;
  o.owner = m.id;
  o.opeer = m.owner_peer;
  spawn_proj(kind, start, dir * float(speed), m.team, o);
}

void World::spawn_proj_dir(Mob& m, const std::string& kind, glm::vec3 start, glm::vec3 dir, double speed, double dmg) {
  if (!is_host()) return;
  entities::ProjOptions o;
  o.dmg = dmg;
  o.owner = m.id;
  spawn_proj(kind, start, dir * float(speed), m.team, o);
}

void World::mob_throw(Mob& m, glm::vec3 target, const std::string& kind) {
  if (!is_host()) return;
  entities::ProjOptions o;
  o.target = target;
  o.flight = 1.0;
  // A throw deals the creature's own damage: weakness lowers only its hits and shots.
  o.dmg = m.dmg;
  o.owner = m.id;
  spawn_proj(kind, m.position() + glm::vec3(0.0f, 1.8f, 0.0f), glm::vec3(0.0f), m.team, o);
}

void World::mob_explode(Mob& m, double radius, double dmg) {
  if (!is_host() || m.dead) return;
  const glm::vec3 at = m.position();
  entities::FxData d;
  d.r = radius;
  broadcast_fx("explode", at, d);
  HeroHitInfo info;
  info.kb = 2.2;
  // The exploder is out of both passes: a charmed one neither hits itself nor dies as a kill.
  const bool was_dead = m.dead;
  m.dead = true;
  area_damage_heroes(at, radius, dmg, &m, info);
  for (int id : mobs.ids()) {
    Mob* o = mobs.get(id);
    if (!o || o == &m || o->dead || glm::length(o->position() - at) >= radius) continue;
    entities::MobDamageInfo di;
    di.kb = 1.5;
    di.from = at;
    damage_mob(*o, 0.5 * dmg, di);
  }
  m.dead = was_dead;
  entities::MobDamageInfo self;
  self.self = true;
  kill_mob(m, 0, self);
}

// ---- damage to heroes ----

void World::damage_hero(Hero& h, double dmg, glm::vec3 src, const HeroHitInfo& info) {
  // A hit of 0 still carries its statuses (a spider's web); only a negative or broken value is refused.
  if (!is_host() || !std::isfinite(dmg) || dmg < 0) return;
  // Remembered as the bound of the thorns reply this hit may bring back.
  if (info.attacker) routed_hits[{*info.attacker, h.id}] = dmg;
  if (info.pvp) routed_pvp_hits[{*info.pvp, h.id}] = dmg;
  to_peer(h.id, "ev_hero_hit", {h.id, dmg, wire::vec(src), hit_info_value(info)});
}

void World::area_damage_heroes(glm::vec3 pos, double r, double dmg, Mob* source, const HeroHitInfo& info) {
  if (!is_host() || !(r > 0)) return;
  (void)source;  // who set it off does not change the damage
  for (Hero* h : living_heroes()) {
    const glm::vec3 hp = h->position();
    const double d = flat(hp, pos);
    // Falloff runs to 60 % at the radius itself; the radius is outside (strictly below hits).
    if (d >= r || std::abs(double(hp.y) - pos.y) >= 3.0) continue;
    damage_hero(*h, dmg * (1.0 - 0.4 * d / r), pos, info);
  }
  for (int id : mobs.ids()) {
    Mob* m = mobs.get(id);
    if (!m || m->dead || m->team != Ent::TEAM_ALLY || glm::length(m->position() - pos) >= r) continue;
    entities::MobDamageInfo di;
    di.kb = info.kb;
    di.from = pos;
    damage_mob(*m, 0.6 * dmg, di);
  }
}

void World::area_damage_mobs(glm::vec3 pos, double r, double dmg, int peer) {
  if (!is_host() || !(r > 0)) return;
  for (int id : mobs.ids()) {
    Mob* m = mobs.get(id);
    if (!m || m->dead || !_hostile(*m, peer)) continue;
    // Creatures by flat distance alone; only heroes (below) have a height test.
    if (flat(m->position(), pos) >= r + m->radius) continue;
    entities::MobDamageInfo di;
    di.peer = peer;
    di.kb = 0.8;
    di.from = pos;
    damage_mob(*m, dmg, di);
  }
  if (pvp && peer != 0) {
    for (Hero* h : living_heroes()) {
      if (h->id == peer) continue;
      const glm::vec3 hp = h->position();
      if (flat(hp, pos) >= r + h->radius || std::abs(double(hp.y) - pos.y) >= 3.0) continue;
      HeroHitInfo i;
      i.kb = 0.8;
      _pvp_hit(*h, dmg, peer, pos, i, {});
    }
  }
}

void World::hazard_damage(glm::vec3 pos, double r, double dmg, double kb, int team, int peer) {
  if (!is_host()) return;
  if (team == Ent::TEAM_ENEMY) {
    HeroHitInfo i;
    i.kb = kb;
    area_damage_heroes(pos, r, dmg, nullptr, i);
  } else {
    area_damage_mobs(pos, r, dmg, peer);
  }
}

void World::on_local_hurt(double frac) {
  if (!std::isfinite(frac)) return;
  frac = std::clamp(frac, 0.0, 1.0);
  if (hud) hud->hurt_flash(frac);
  vibrate(30 + int(frac * 120));
  cam_shake(float(0.15 + frac));
}

// ---- events to one hero's device ----

void World::ev_hero_hit(const Args& a) {
  const int pid = int(a[0].as_int());
  Hero* h = local_hero;
  if (!h || h->id != pid) return;
  const double dmg = a[1].as_float();
  if (!std::isfinite(dmg) || dmg < 0) {
    host_log().note("ev_hero_hit: damage negative or not a number dropped");
    return;
  }
  const Value& v = a[3];
  HeroHitInfo i;
  auto num = [&](const char* k, double def) {
    const Value& e = v[k];
    const double d = e.is_number() ? e.as_float() : def;
    return std::isfinite(d) ? d : def;
  };
  i.kb = std::clamp(num("kb", 1.0), 0.0, 10.0);
  i.proj = v["proj"].as_bool();
  if (v["attacker"].is(engine::net::Type::Int)) i.attacker = int(v["attacker"].as_int());
  if (v["pvp"].is(engine::net::Type::Int)) i.pvp = int(v["pvp"].as_int());
  i.poison = std::clamp(num("poison", 0.0), 0.0, 30.0);
  i.web = std::clamp(num("web", 0.0), 0.0, 30.0);
  i.slow = std::clamp(num("slow", 0.0), 0.0, 30.0);
  i.dot = v["dot"].as_bool();
  h->take_hit(dmg, wire::vec_of(a[2], h->position()), i);
}

void World::ev_hero_heal(const Args& a) {
  Hero* h = local_hero;
  if (!h || h->id != int(a[0].as_int())) return;
  const double f = a[1].as_float();
  if (!(f > 0)) {
    host_log().note("ev_hero_heal: fraction not above 0 dropped");
    return;
  }
  h->heal(std::min(f, 1.0));
}

void World::ev_hero_buff(const Args& a) {
  Hero* h = local_hero;
  if (!h || h->id != int(a[0].as_int())) return;
  const double secs = a[2].as_float();
  if (!entities::buff_row(a[1].str())) {
    host_log().note("ev_hero_buff: unknown buff dropped");
    return;
  }
  if (!(secs > 0)) {
    host_log().note("ev_hero_buff: seconds not above 0 dropped");
    return;
  }
  h->buffs[a[1].str()] = std::min(secs, 600.0);
}

}  // namespace session
