// Artifact effects on the host: the hero's device decides that an artifact (or the tnt, or an
// armour's aura or thorns) acts and how strongly; the host applies it to creatures, to other
// heroes in the arena and to the world. The beam's passes and an exploding kill's blast are waits
// the session owns (world.h `waits`), run only while the session runs.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/data/formulas.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

using entities::ArtifactData;
using entities::Ent;
using entities::Hero;
using entities::HeroHitInfo;
using entities::Mob;
using entities::MobDamageInfo;

namespace {
// Checks an artifact request and turns it into damage, statuses, hazards, pets, heals or a
// projectile. rq_artifact bounds the packet, limits the two thorns replies and the rate of other
// devices' requests, and hands what is kept to artifact, which branches on the name and ignores
// one it does not know. Creatures are hurt through damage_mob or area_damage_mobs, heroes through
// _pvp_hit or, for thorns, damage_hero. A beam is only queued in waits; _run_waits counts the
// entries down and strikes through _beam_damage.
constexpr double BEAM_LENGTH = 16.0;
// The four passes fall due at about 0, 0.5, 1.0 and 1.5, and each deals the full dmg, so a
// creature that stays in the line is struck four times.
constexpr double BEAM_GAP = 0.5;
constexpr int BEAM_PASSES = 4;

bool near3(glm::vec3 a, glm::vec3 b, double r) { return glm::length(a - b) <= r; }
}  // namespace

// The order of the checks matters: the bounds come first, so the thorns limits work on a d that
// has already passed them, and the rate comes last, so a request dropped earlier does not reach
// it.
void World::rq_artifact(int sender, const Args& a) {
  const int pid = int(a[0].as_int());
  const std::string& what = a[1].str();
  ArtifactData d = wire::artifact_of(a[2]);
  const std::string from = "rq_artifact " + what + " from " + std::to_string(sender) + ": ";
  if (!heroes.has(pid)) {
    host_log().note(from + "dropped: no hero");
    return;
  }
  const bounds::Gear gear = sender_gear(pid);
  bounds::Verdict v = bounds::artifact(what, d, a[2], gear);
  // The thorns replies are bounded by the hit last routed from their target to this peer.
  if (v.keep && what == "thorns") {
    Mob* m = mobs.get(d.target);
    auto it = routed_hits.find({d.target, pid});
    if (!m || !m->is_alive() || !_hostile(*m, pid) || it == routed_hits.end()) {
      v.drop("no creature hit this hero");
    } else if (d.dmg > 2.7 * it->second) {
      // Too much damage is cut, not refused: after a routed hit of 10, a reply of 40 becomes 27.
      d.dmg = 2.7 * it->second;
      v.clamp("dmg");
    }
  } else if (v.keep && what == "thorns_pvp") {
    Hero* h = heroes.get(d.target);
    auto it = routed_pvp_hits.find({d.target, pid});
    if (!pvp || !h || d.target == pid || h->downed || it == routed_pvp_hits.end()) {
      v.drop("no player hit this hero");
    } else if (d.dmg > 0.9 * it->second) {
      d.dmg = 0.9 * it->second;
      v.clamp("dmg");
    }
  }
  // A client's artifact acts no more often than its cooldown allows; the host's own is its own.
  if (v.keep && sender != my_id()) {
    // An empty source means that no rate limit applies to this action.
    const std::string_view src = ArtifactRate::source(what, d);
    if (!src.empty() && !_artifact_rate.take(pid, src, ArtifactRate::min_interval(src, gear), play_time))
      v.drop("sooner than the cooldown of " + std::string(src) + " allows");
  }
  if (!v.note.empty()) host_log().note(from + v.note);
  if (v.keep) artifact(pid, what, d);
}

void World::artifact(int pid, const std::string& what, const ArtifactData& d) {
  if (!is_host()) return;
  auto others_in = [&](double r, auto&& each) {
    for (int id : heroes.ids()) {
      Hero* h = heroes.get(id);
      if (h && id != pid && !h->downed && near3(h->position(), d.pos, r)) each(*h);
    }
  };
  // Each id is looked up again inside the loop, because damage to one creature may remove another
  // whose turn has not come.
  auto hostile_in = [&](double r, auto&& each) {
    for (int id : mobs.ids()) {
      Mob* m = mobs.get(id);
      if (m && !m->dead && _hostile(*m, pid) && near3(m->position(), d.pos, r)) each(*m);
    }
  };
  if (what == "area") {
    entities::HazardParams p;
    p.r = d.r;
    p.dur = d.dur;
    p.amount = d.amount;
    p.team = Ent::TEAM_HERO;
    p.peer = pid;
    spawn_hazard(d.type == "heal" ? "area_heal" : "area_shield", d.pos, p);
  } else if (what == "summon") {
    // One pet of each kind per player: the old one goes first, with no killer.
    for (int id : mobs.ids()) {
      Mob* m = mobs.get(id);
      if (m && m->is_alive() && m->owner_peer == pid && m->kind == d.kind) kill_mob(*m, 0, {});
    }
    const double p = core::data::power_mult(d.power);
    entities::MobSpawnOptions o;
    o.owner = pid;
    o.rise = false;
    o.hpm = p;
    o.dmm = p;
    o.life = -1;
    spawn_mob(d.kind, lv.nearest_walkable(d.pos), o);
    entities::FxData f;
    f.c = engine::Color(0.9f, 0.9f, 0.6f);
    broadcast_fx("magic", d.pos, f);
  } else if (what == "wind") {
    entities::FxData f;
    f.r = d.r;
    f.c = engine::Color(0.9f, 0.97f, 1.0f, 0.85f);
    broadcast_fx("whirl", d.pos, f);
    if (pvp)
      others_in(d.r, [&](Hero& h) {
        HeroHitInfo i;
        i.kb = 2.6;
        i.slow = 2.0;
        _pvp_hit(h, d.dmg, pid, d.pos, i, {});
      });
    hostile_in(d.r, [&](Mob& m) {
      if (!m.is_boss()) {
        // The push is level and equally strong at any distance. A creature standing on the centre
        // has no direction to be pushed in, and dividing by its zero length would give NaN, so it
        // gets none.
        glm::vec3 away = m.position() - d.pos;
        away.y = 0;
        const float len = glm::length(away);
        if (len > 1e-4f) m.kb = away / len * 14.0f;
      }
      // Status and push are set before the damage, since a kill may free the creature.
      m.set_status("slow", 0.5, 3.0);
      MobDamageInfo i;
      i.peer = pid;
      i.from = d.pos;
      damage_mob(m, d.dmg, i);
    });
  } else if (what == "lightning") {
    broadcast_fx("lightning", d.pos, {});
    area_damage_mobs(d.pos, 2.0, d.dmg, pid);
  } else if (what == "harvest") {
    entities::FxData f;
    f.r = d.r;
    broadcast_fx("soul_burst", d.pos, f);
    area_damage_mobs(d.pos, d.r, d.dmg, pid);
  } else if (what == "beam") {
    entities::FxData f;
    f.to = d.pos + d.dir * float(BEAM_LENGTH);
    f.c = engine::Color(0.8f, 0.3f, 1.0f);
    f.dur = d.dur;
    broadcast_fx("beam", d.pos, f);
    for (int i = 0; i < BEAM_PASSES; ++i) {
      Wait w;
      w.kind = Wait::BEAM;
      w.t = 1e-9 + BEAM_GAP * i;  // the first on the next frame
      // Position and direction are copied, so later passes strike along the line first fired, even
      // if the hero has moved or turned since.
      w.pos = d.pos;
      w.dir = d.dir;
      w.dmg = d.dmg;
      w.peer = pid;
      waits.push_back(w);
    }
  } else if (what == "soul_heal") {
    Hero* best = nullptr;
    double best_r = 0;
    for (int id : heroes.ids()) {
      Hero* h = heroes.get(id);
      if (!h || h->downed || !near3(h->position(), d.pos, 14.0) || (pvp && id != pid)) continue;
      // The lowest share of health wins, not the lowest health: 50 of 200 (0.25) goes before 30 of
      // 100 (0.3). On a tie the first one found stays.
      const double r = h->hp / std::max(h->max_hp, 1.0);
      if (!best || r < best_r) {
        best = h;
        best_r = r;
      }
    }
    if (best) {
      to_peer(best->id, "ev_hero_heal", {best->id, d.amount});
      entities::FxData f;
      f.c = engine::Color(0.4f, 0.9f, 1.0f);
      broadcast_fx("magic", best->position(), f);
    }
  } else if (what == "stun_area") {
    entities::FxData f;
    f.r = d.r;
    broadcast_fx("shock", d.pos, f);
    if (pvp) others_in(d.r, [&](Hero& h) { to_peer(h.id, "ev_hero_buff", {h.id, std::string("web"), d.t * 0.5}); });
    // A boss is stunned for 0.4 of the time: with d.t at 3, that is 1.2.
    hostile_in(d.r, [&](Mob& m) { m.set_status("stun", 0, m.is_boss() ? d.t * 0.4 : d.t); });
  } else if (what == "charm") {
    std::vector<std::pair<double, int>> order;
    for (int id : mobs.ids())
      if (Mob* m = mobs.get(id)) order.push_back({glm::length(m->position() - d.pos), id});
    // Nearest first, so the limit d.n is spent on the closest. Creatures that cannot be charmed do
    // not count towards it: with n at 2, a boss at 1 and enemies at 2, 3 and 4, those at 2 and 3
    // change sides.
    std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
    int charmed = 0;
    for (const auto& [dist, id] : order) {
      if (charmed >= d.n) break;
      Mob* m = mobs.get(id);
      if (!m || m->team != Ent::TEAM_ENEMY || m->dead || m->is_boss() || m->is_powerful() || dist > d.r) continue;
      m->team = Ent::TEAM_ALLY;
      m->charm_t = d.t;
      // Without an owner a charmed creature is not taken for the player's pet, so a later summon
      // of the same kind does not remove it.
      m->owner_peer = 0;
      m->set_target(nullptr);
      ++charmed;
    }
  } else if (what == "tnt") {
    entities::ProjOptions o;
    o.target = d.target_pos;
    o.flight = 0.9;
    o.dmg = 45.0 * core::data::power_mult(d.power);
    o.owner = pid;
    o.hero = true;
    spawn_proj("tnt", d.pos + glm::vec3(0.0f, 1.2f, 0.0f), glm::vec3(0.0f), Ent::TEAM_HERO, o);
  } else if (what == "aura") {
    if (pvp && d.burn > 0)
      others_in(3.0, [&](Hero& h) {
        HeroHitInfo i;
        i.kb = 0;
        i.dot = true;
        _pvp_hit(h, d.burn, pid, d.pos, i, {});
      });
    hostile_in(3.0, [&](Mob& m) {
      if (d.burn > 0) {
        MobDamageInfo i;
        i.peer = pid;
        i.from = d.pos;
        i.dot = true;
        damage_mob(m, d.burn, i);
      }
      if (d.chill > 0 && m.is_alive()) m.set_status("slow", d.chill, 1.2);
    });
  } else if (what == "thorns_pvp") {
    Hero* h = heroes.get(d.target);
    if (pvp && h && !h->downed) {
      HeroHitInfo i;
      i.kb = 0.2;  // names no attacker: a reply never brings a reply
      // This goes round _pvp_hit, which would name an attacker, so PVP_DMG has to be applied here.
      damage_hero(*h, d.dmg * PVP_DMG, h->position(), i);
    }
  } else if (what == "thorns") {
    if (Mob* m = mobs.get(d.target); m && m->is_alive()) {
      MobDamageInfo i;
      i.peer = pid;
      i.from = m->position();
      damage_mob(*m, d.dmg, i);
    }
  }
}

// Strikes what lies beside a line seen from above. The offset is split into a part along dir,
// which must lie between 0 and length, and a sideways rest, which must be under 1 plus the
// target's radius. With dir (1, 0, 0) and a radius of 0.4, an offset of (5, 2, 1.3) is hit: the
// height is dropped, 5 is within 16, and 1.3 is under 1.4. dir must have unit length, or the part
// along it is no distance.
void World::_beam_damage(glm::vec3 p0, glm::vec3 dir, double length, double dmg, int pid) {
  if (!is_host()) return;
  auto on_beam = [&](glm::vec3 p, double radius) {
    glm::vec3 o = p - p0;
    o.y = 0;
    const double a = glm::dot(o, dir);
    return a >= 0 && a <= length && glm::length(o - dir * float(a)) < 1.0 + radius;
  };
  // The caster and downed heroes need no test here, because _pvp_hit turns them away.
  if (pvp)
    for (int id : heroes.ids()) {
      Hero* h = heroes.get(id);
      if (!h || !on_beam(h->position(), h->radius)) continue;
      HeroHitInfo i;
      i.kb = 0.3;
      _pvp_hit(*h, dmg, pid, p0, i, {});
    }
  for (int id : mobs.ids()) {
    Mob* m = mobs.get(id);
    if (!m || m->dead || !_hostile(*m, pid) || !on_beam(m->position(), m->radius)) continue;
    MobDamageInfo i;
    i.peer = pid;
    i.kb = 0.3;
    i.from = p0;
    damage_mob(*m, dmg, i);
  }
}

void World::_run_waits(double dt) {
  if (waits.empty()) return;
  // One long frame can make several passes due together: a dt of 1.2 right after firing runs the
  // first three in this call.
  for (Wait& w : waits) w.t -= dt;
  // Due waits leave the list before they run: what they set off may add new ones.
  std::vector<Wait> due;
  std::erase_if(waits, [&](const Wait& w) {
    if (w.t > 0) return false;
    due.push_back(w);
    return true;
  });
  for (const Wait& w : due) {
    if (w.kind == Wait::BEAM) _beam_damage(w.pos, w.dir, BEAM_LENGTH, w.dmg, w.peer);
    else area_damage_mobs(w.pos, 3.0, w.dmg, w.peer);
  }
}

}  // namespace session
