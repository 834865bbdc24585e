// Host projectiles: numbering and announcing a shot, the spawn and end events every device runs,
// and the host's hit test. The test sweeps the frame's whole step (last position to current)
// against terrain, shields, heroes, creatures and props, so a fast shot at a low frame rate
// neither tunnels through a small creature or a thin wall nor hits anything 60 fps would not.
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/log.h"
#include "entities/fx/fx.h"
#include "entities/hazard/hazard.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/proj/proj.h"
#include "entities/proj/sweep.h"
#include "entities/prop/prop.h"
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

using engine::net::Type;
using engine::net::Value;
using entities::Ent;
using entities::Hero;
using entities::Mob;
using entities::Proj;
namespace sweep = entities::sweep;

namespace {
// A shot strikes one more creature than its pierce count, so this cap allows at most 17 creatures.
constexpr int MAX_PIERCE = 16;

// The keys must match the ones proj_options_of reads, since a key it doesn't find silently becomes
// a default. The target is written only when there is one, so the reader's optional stays empty
// otherwise.
engine::net::Value proj_options_value(const entities::ProjOptions& o) {
  engine::net::StrMap m{{"dmg", o.dmg},     {"fx", wire::to_value(o.fx)}, {"pierce", o.pierce},
                        {"homing", o.homing}, {"owner", o.owner},          {"hero", o.hero},
                        {"opeer", o.opeer},   {"flight", o.flight}};
  if (o.target) m["target"] = wire::vec(*o.target);
  return m;
}

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A missing key and a value of another type both give the default; a number 1 does not count as
// true.
bool bool_or(const Value& m, const char* k, bool d) {
  const Value* v = wire::field_of(m, k);
  return v && v->is(Type::Bool) ? v->as_bool() : d;
}
}  // namespace

// Options as a receiving device reads them: wrong types take their defaults, values are bounded.
entities::ProjOptions proj_options_of(const Value& m) {
  entities::ProjOptions o;
  o.dmg = wire::real_of(m, "dmg").value_or(1.0);
  if (const Value* f = wire::field_of(m, "fx"); f && f->is(Type::StrMap)) o.fx = wire::hit_fx_of(*f);
  // Out-of-range counts are pulled in rather than refused: -3 becomes 0 and 40 becomes 16.
  o.pierce = std::clamp(wire::int_of(m, "pierce").value_or(0), 0, MAX_PIERCE);
  o.homing = bool_or(m, "homing", false);
  o.owner = wire::int_of(m, "owner").value_or(0);
  o.hero = bool_or(m, "hero", false);
  o.opeer = wire::int_of(m, "opeer").value_or(0);
  if (const Value* t = wire::field_of(m, "target"); t && t->is(Type::Vec3)) {
    const glm::vec3 v = wire::vec_of(*t);
    // A target with a NaN or infinite component is dropped by itself and the shot still spawns,
    // unlike a bad start or velocity, which cancels the spawn.
    if (finite(v)) o.target = v;
  }
  o.flight = wire::real_of(m, "flight").value_or(0.9);
  return o;
}

// Returns the new shot's id, or 0 on a device that is not the host. The shot itself is built by
// ev_proj_spawn, so a caller that wants the object must look the id up and be ready for null, as
// follow_up in _proj_hit_mob does.
int World::spawn_proj(const std::string& kind, glm::vec3 start, glm::vec3 vel, int team, const entities::ProjOptions& o) {
  if (!is_host()) return 0;
  const int id = new_id();
  bcast("ev_proj_spawn", {id, kind, wire::vec(start), wire::vec(vel), team, proj_options_value(o)});
  return id;
}

// Null for an unknown id, for 0 and for an entry that is not a projectile, so callers can pass an
// id straight from the wire or from spawn_proj.
entities::Proj* World::proj_of(int id) const { return dynamic_cast<Proj*>(projs.get(id)); }

void World::ev_proj_spawn(const Args& a) {
  // The NaN fallbacks send an unreadable vector into the same refusal as a non-finite one.
  const glm::vec3 start = wire::vec_of(a[2], glm::vec3(NAN)), vel = wire::vec_of(a[3], glm::vec3(NAN));
  if (!finite(start) || !finite(vel)) {
    net_log().dropf("ev_proj_spawn: non-finite position or velocity dropped");
    return;
  }
  const int64_t id = a[0].as_int();
  // The range is tested in 64 bits before narrowing; otherwise 4294967297 would wrap to 1 and pass
  // for another shot's id.
  if (id <= 0 || id > INT32_MAX || projs.has(int(id))) return;  // a repeated spawn makes no second shot
  auto p = std::make_unique<Proj>();
  p->setup(&api(), int(id), a[1].as_str(), start, vel, int(a[4].as_int()), proj_options_of(a[5]), is_host());
  // The scene tree takes ownership and the table keeps only the pointer, so a shot has to leave
  // the table when it is freed.
  projs.put(int(id), ents->add_child(std::move(p)));
}

// The end event frees the projectile, so a caller must treat p as gone once this returns. The hit
// flag only selects the visual effect; damage has to be dealt before the call.
void World::proj_end(Proj& p, glm::vec3 pos, bool hit) {
  if (!is_host()) return;
  bcast("ev_proj_end", {p.id, wire::vec(pos), hit});
}

void World::ev_proj_end(const Args& a) {
  Proj* p = proj_of(int(a[0].as_int()));
  if (!p) return;  // never seen, landed, or already freed at its life's end
  const glm::vec3 at = wire::vec_of(a[1], p->position());
  const bool hit = a[2].as_bool();
  // A non-finite end position costs only the effect; the projectile is still freed below.
  if (fx && finite(at)) {
    // A web that missed falls through to the later branches and gets the dust of an ordinary miss.
    if (p->kind == "web" && hit) {
      fx->burst(at, {0.95f, 0.95f, 0.95f}, 6, 2.0f, 0.1f, 0.5f);
    } else if (p->magic_kind()) {
      const engine::Color c = p->kind == "magic_bolt" ? engine::Color{0.7f, 0.4f, 1.0f} : engine::Color{0.4f, 1.0f, 0.6f};
      fx->burst(at, c, 8, 2.5f, 0.12f, 0.4f);
    } else if (!hit) {
      fx->burst(at, {0.6f, 0.5f, 0.4f}, 3, 1.5f, 0.07f, 0.3f);
    }
  }
  free_entity(p);
}

// Handles the kinds that act at the end of their flight; others do nothing here. The hazard is
// centred on target_pos rather than on the projectile's current position, and its team is fixed by
// the kind, not taken from p.team.
void World::proj_landed(Proj& p) {
  if (!is_host()) return;
  if (p.kind == "poison_potion") {
    entities::HazardParams h;
    h.r = 2.3;
    h.dur = 4.0;
    h.dmg = p.dmg;
    h.team = Ent::TEAM_ENEMY;
    spawn_hazard("poison_cloud", p.target_pos, h);
    entities::FxData d;
    d.c = engine::Color{0.5f, 0.9f, 0.3f};
    broadcast_fx("splash", p.target_pos, d);
  } else if (p.kind == "tnt") {
    entities::HazardParams h;
    h.r = 3.2;
    h.t = 0.9;
    h.dmg = p.dmg;
    h.team = Ent::TEAM_HERO;
    h.peer = p.opeer;
    spawn_hazard("tnt", p.target_pos, h);
  }
  // The projectile leaves the table by itself when its flight ends; no end event.
}

// ---- the hit test ----

namespace {
// One contact of this frame's segment: where (fraction s) and which rule met it.
struct Contact {
  // 0 is the start of the step and 1 its end.
  double s;
  // The lower number wins: with a wall (1) and a creature (4) both met at 0.5, the shot ends on
  // the wall.
  int rule;  // the rules' order decides at equal s
  enum What { TERRAIN, SHIELD, HERO, ALLY, PVP_SHIELD, PVP_HERO, MOB, PROP } what;
  // Which table this id belongs to depends on what: hazards, heroes, mobs or props. Terrain has
  // none and stores 0.
  int id;
};

bool hero_contact(glm::vec3 a, glm::vec3 b, const Hero& h, double& s) {
  const glm::vec3 hp = h.position();
  // |hero height + 1.0 − shot height| below 1.4
  const auto c = sweep::cylinder(a, b, hp, h.radius + 0.35, hp.y + 1.0 - 1.4, hp.y + 1.0 + 1.4);
  if (c) s = *c;
  return bool(c);
}
}  // namespace

// Must run after the projectile has moved: position and travelled already include step. All
// contacts are gathered first and then resolved in order along the path, because the first one met
// may stop the shot before it reaches the rest.
void World::proj_check(Proj& p, glm::vec3 step) {
  if (!is_host()) return;
  const glm::vec3 b = p.position();
  const glm::vec3 a = b - step;
  // Distance flown before this step: with travelled at 10 and a step 2 long, this is 8.
  const double before = p.travelled - glm::length(step);
  std::vector<Contact> hits;

  if (auto s = sweep::terrain(lv, a, b, before)) hits.push_back({*s, 1, Contact::TERRAIN, 0});
  auto shields = [&](bool others_only, Contact::What what, int rule) {
    for (int id : hazards.ids()) {
      auto* hz = dynamic_cast<entities::Hazard*>(hazards.get(id));
      if (!hz || hz->type != "area_shield") continue;
      // In a duel the shooter's own shield lets the shot out; those of other peers stop it.
      if (others_only && hz->params.peer == p.opeer) continue;
      if (auto s = sweep::flat_circle(a, b, hz->position(), hz->r)) hits.push_back({*s, rule, what, id});
    }
  };
  if (p.team == Ent::TEAM_ENEMY) {
    // Shields share rule 2 with heroes and allies, so only their earlier place in the list, kept
    // by the stable sort, lets a shield win a tie against the hero inside it.
    shields(false, Contact::SHIELD, 2);
    for (int pid : heroes.ids()) {
      Hero* h = heroes.get(pid);
      double s;
      if (h && !h->downed && hero_contact(a, b, *h, s)) hits.push_back({s, 2, Contact::HERO, pid});
    }
    for (int id : mobs.ids()) {
      Mob* m = mobs.get(id);
      if (!m || !m->is_alive() || m->team != Ent::TEAM_ALLY) continue;
      if (auto s = sweep::flat_circle(a, b, m->position(), m->radius + 0.3)) hits.push_back({*s, 2, Contact::ALLY, id});
    }
  } else {
    if (pvp && p.opeer != 0) {
      shields(true, Contact::PVP_SHIELD, 3);
      for (int pid : heroes.ids()) {
        Hero* h = heroes.get(pid);
        double s;
        if (h && pid != p.opeer && !h->downed && hero_contact(a, b, *h, s)) hits.push_back({s, 3, Contact::PVP_HERO, pid});
      }
    }
    for (int id : mobs.ids()) {
      Mob* m = mobs.get(id);
      // Creatures still in their spawn state are passed through, as are those not hostile to the
      // shooter.
      if (!m || !m->is_alive() || m->state == Mob::S_SPAWN || !_hostile(*m, p.opeer)) continue;
      // A piercing shot can still be inside a creature on the next frame; without this it would
      // strike the same one again.
      if (std::find(p.hit_ids.begin(), p.hit_ids.end(), id) != p.hit_ids.end()) continue;
      const double feet = m->position().y;
      // For a ground creature of scale 1 the band runs from 0.5 below the feet to 2.3 above them.
      // Flying height raises only the top.
      if (auto s = sweep::cylinder(a, b, m->position(), m->radius + 0.3, feet - 0.5,
                                   feet + 1.8 * m->mscale + m->fly_h + 0.5))
        hits.push_back({*s, 4, Contact::MOB, id});
    }
    // Props: an enemy shot passes every one of them.
    for (int id : props.ids()) {
      entities::Prop* pr = prop(id);
      if (!pr || pr->opened) continue;
      std::optional<double> s;
      if (pr->type == "secret_wall") {
        // A secret wall spans several cells, so the earliest contact among them counts. Cell (3,
        // 7) is tested around its centre (3.5, 7.5).
        for (glm::ivec2 c : pr->cells) {
          const auto sc = sweep::flat_circle(a, b, glm::vec3(float(c.x) + 0.5f, 0.0f, float(c.y) + 0.5f), 0.8);
          if (sc && (!s || *sc < *s)) s = sc;
        }
      } else if (pr->type == "breakable") {
        s = sweep::flat_circle(a, b, pr->position(), 0.8);
      } else if (pr->type == "brew") {
        s = sweep::flat_circle(a, b, pr->position(), 1.0);
      }
      // Other prop types leave s empty, so the shot flies past them.
      if (s) hits.push_back({*s, 5, Contact::PROP, id});
    }
  }
  if (hits.empty()) return;
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Contact& x, const Contact& y) { return x.s < y.s || (x.s == y.s && x.rule < y.rule); });

  // Copied because the calls below may free the projectile. Afterwards proj_of(pid) is compared
  // with the address of p, which tells whether it survived without reading it.
  const int pid = p.id;
  for (const Contact& c : hits) {
    const glm::vec3 at = a + (b - a) * float(c.s);
    const glm::vec3 from = sweep::behind(at, p.vel);
    switch (c.what) {
      case Contact::TERRAIN:
        proj_end(p, at, false);
        return;
      case Contact::SHIELD:
      case Contact::PVP_SHIELD:
        proj_end(p, at, true);
        return;
      case Contact::HERO: {
        Hero* h = heroes.get(c.id);
        // An earlier contact in this loop may have changed the tables, so targets are looked up
        // again. A missing one does not use up the shot.
        if (!h) continue;
        entities::HeroHitInfo info;
        info.kb = p.magic_kind() ? 1.5 : 0.5;
        info.proj = true;
        if (p.kind == "web") info.web = 1.6;
        // No attacker: thorns answer only the creature that struck in melee, never an archer.
        damage_hero(*h, p.dmg, from, info);
        proj_end(p, at, true);
        return;
      }
      case Contact::ALLY: {
        Mob* m = mobs.get(c.id);
        if (!m) continue;
        entities::MobDamageInfo info;
        info.kb = 0.5;
        info.from = at;
        damage_mob(*m, p.dmg, info);
        proj_end(p, at, true);
        return;
      }
      case Contact::PVP_HERO: {
        Hero* h = heroes.get(c.id);
        if (!h) continue;
        entities::HeroHitInfo info;
        info.kb = 0.5 + p.fx_value("punch");
        info.proj = true;
        double d = p.dmg;
        // A snowball deals a flat 1 whatever its own damage, and the slowing buff is sent only to
        // the struck hero's peer.
        if (p.kind == "snowball") {
          to_peer(h->id, "ev_hero_buff", {h->id, std::string("web"), 0.6});
          d = 1;
        }
        _pvp_hit(*h, d, p.opeer, from, info, p.fx);
        if (p.has_fx("firework") || p.has_fx("explode_arrow")) {
          entities::FxData fd;
          fd.r = 2.6;
          broadcast_fx("explode", at, fd);
          area_damage_mobs(at, 2.6, 0.6 * p.dmg, p.opeer);
        }
        if (proj_of(pid) == &p) proj_end(p, at, true);
        return;
      }
      case Contact::MOB: {
        Mob* m = mobs.get(c.id);
        if (!m || !m->is_alive()) continue;  // a split or a blast earlier in this step took it
        // The hit effects start where and after the distance at which the shot met the creature.
        const double flown = p.travelled;
        // _proj_hit_mob reads position and travelled from the projectile, so both are set back to
        // the contact. With 8 flown before a step of length 2 and contact at 0.5, travelled
        // becomes 9.
        p.set_position(at);
        p.travelled = before + c.s * glm::length(step);
        _proj_hit_mob(p, *m);
        if (proj_of(pid) != &p) return;
        // The full distance is restored for a shot that flies on; its position follows in the
        // pierce branch.
        p.travelled = flown;
        // With pierce at 2 the shot passes two creatures and ends on the third. Contacts further
        // along this same step are still handled by the loop.
        if (p.pierce > 0) {
          --p.pierce;
          p.hit_ids.push_back(c.id);
          p.set_position(b);
          continue;
        }
        proj_end(p, at, true);
        return;
      }
      case Contact::PROP: {
        entities::Prop* pr = prop(c.id);
        if (!pr || pr->opened) continue;
        if (pr->type == "secret_wall") _open_secret(c.id);
        else if (pr->type == "breakable") _break_prop(c.id);
        else _strike_brew(*pr, p.dmg);
        proj_end(p, at, true);
        return;
      }
    }
  }
}

// Applies damage first, then statuses, cloud, blast and follow-up shots, nearly all scaled from
// the same d. The blast or damage may remove the projectile or other creatures, so the caller
// checks afterwards that its shot still exists.
void World::_proj_hit_mob(Proj& p, Mob& m) {
  if (!is_host()) return;
  // Id and position are copied before damage_mob, since the creature may be gone after it while
  // the later effects still need both.
  const int mid = m.id;
  const glm::vec3 mpos = m.position();
  double d = p.dmg;
  // The bonus grows with distance and is full at 20: a value of 0.5 after 10 units multiplies
  // damage by 1.25.
  if (p.has_fx("growing")) d *= 1 + p.fx_value("growing") * std::min(p.travelled / 20.0, 1.0);
  const double kb = 0.5 + p.fx_value("punch");
  if (p.kind == "snowball") {
    m.set_status("stun", 0, 0.8);
    // This replaces any growing bonus, and every effect below that scales with d starts from 1.
    d = 1;
  }
  entities::MobDamageInfo info;
  info.peer = p.owner_is_hero ? p.owner_id : 0;
  info.kb = kb;
  info.from = sweep::behind(p.position(), p.vel);
  damage_mob(m, d, info);
  Mob* alive = mobs.get(mid);
  // A creature that is dead but still in the table counts as gone, so it gets no burn or slow.
  if (alive && !alive->is_alive()) alive = nullptr;
  if (alive && p.has_fx("burn_arrow")) alive->set_status("burn", 0.4 * d, 3.0);
  if (alive && p.has_fx("freeze_arrow")) alive->set_status("slow", p.fx_value("freeze_arrow"), 2.5);
  // The cloud and the blast do not need a survivor; they appear where the creature stood even if
  // the hit killed it.
  if (p.has_fx("poison_arrow")) {
    entities::HazardParams h;
    h.r = 2.2;
    h.dur = 3.0;
    h.dmg = d * p.fx_value("poison_arrow");
    h.team = Ent::TEAM_HERO;
    h.peer = p.opeer;
    spawn_hazard("poison_cloud", mpos, h);
  }
  if (p.has_fx("firework") || p.has_fx("explode_arrow")) {
    entities::FxData fd;
    fd.r = 2.6;
    broadcast_fx("explode", mpos, fd);
    // With both effects present, firework decides and there is a single blast: 8 for a d of 10.
    const double blast = p.has_fx("firework") ? d * 0.8 : d * p.fx_value("explode_arrow", 0.5);
    area_damage_mobs(mpos, 2.6, blast, p.opeer);
  }
  // The parent's fx are not copied, so a follow-up shot does not ricochet or split in its turn.
  auto follow_up = [&](const std::string& kind, glm::vec3 start, glm::vec3 vel, double dmg) {
    entities::ProjOptions o;
    o.dmg = dmg;
    o.owner = p.owner_id;
    o.hero = true;
    // The struck creature is already in the new shot's hit list: it never re-hits it.
    if (Proj* q = proj_of(spawn_proj(kind, start, vel, p.team, o))) q->hit_ids.push_back(mid);
  };
  // The effect is tested first, so shots without it draw nothing from the generator.
  if (p.has_fx("ricochet") && rng.F() < p.fx_value("ricochet")) {
    Mob* best = nullptr;
    // Doubles as the search range: a creature beyond 8 units is never chosen.
    double best_d = 8.0;
    for (int id : mobs.ids()) {
      Mob* o = mobs.get(id);
      if (!o || id == mid || !o->is_alive() || o->team != Ent::TEAM_ENEMY) continue;
      const double dd = glm::length(o->position() - mpos);
      if (dd <= best_d) best = o, best_d = dd;
    }
    if (best) {
      const glm::vec3 aim = best->position() + glm::vec3(0, 0.9f, 0) - p.position();
      const float l = glm::length(aim);
      // Guards the division below when the aim point coincides with the shot. The new shot keeps
      // the old speed and carries 0.7 of the damage.
      if (l > 1e-6f) follow_up(p.kind, p.position(), aim / l * glm::length(p.vel), 0.7 * d);
    }
  }
  if (p.has_fx("chain_reaction") && rng.F() < p.fx_value("chain_reaction")) {
    // Four arrows leave along the level axes, starting 0.6 from the creature's centre line; at a d
    // of 10 each deals 5.
    for (glm::vec3 dir : {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0)})
      follow_up("arrow", mpos + glm::vec3(0, 1.0f, 0) + dir * 0.6f, dir * 18.0f, 0.5 * d);
  }
}

}  // namespace session
