// Creature damage and kills. Hit points of a creature change only on the host: every harm ends in
// damage_mob, which tells every device through the hurt event; kill_mob applies the killer's
// on-kill enchantments, splits slimes and sends the death event. Each device then plays the death
// and, in loot.cpp, gains the experience and rolls its own loot.
#include <algorithm>
#include <cmath>

#include "core/data/creatures.h"
#include "core/profile/profile.h"
#include "engine/log.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/session.h"
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

using entities::Mob;
using entities::MobDamageInfo;

void World::damage_mob(Mob& m, double dmg, const MobDamageInfo& info) {
  if (!is_host() || m.dead || !mobs.has(m.id)) return;
  if (!std::isfinite(dmg)) return;
  dmg = std::max(dmg, 0.0);
  m.hp -= dmg;
  m.last_attacker = info.peer;
  const glm::vec3 from = info.from.value_or(m.position());
  if (!info.dot) {
    // Flash, head bar, knockback and, on the host alone, the chance to break a windup.
    m.on_damaged(dmg, from, info.kb);
    bcast("ev_mob_hurt", {m.id, m.hp, wire::vec(from), info.kb, info.crit, dmg, info.peer});
  }
  if (m.hp <= 0) kill_mob(m, info.peer, info);
}

void World::kill_mob(Mob& m, int killer, const MobDamageInfo& info) {
  if (!is_host() || m.dead || !mobs.has(m.id)) return;
  // Dead before anything it sets off can reach it again: echo, thunder, blasts and thorns find it
  // dead and never kill it twice.
  m.dead = true;
  m.hp = 0;
  const glm::vec3 at = m.position();
  if (killer != 0) {
    auto it = info.fx.find("leeching");
    if (it != info.fx.end() && heroes.has(killer)) to_peer(killer, "ev_hero_heal", {killer, it->second});
    it = info.fx.find("exploding");
    if (it != info.fx.end()) {
      entities::FxData d;
      d.r = 3.0;
      broadcast_fx("explode", at, d);
      // Everything the blast needs is taken now: the creature may be freed before it goes off.
      Wait w;
      w.kind = Wait::BLAST;
      w.t = 0.05;
      w.pos = at;
      w.dmg = m.max_hp * it->second;
      w.peer = killer;
      waits.push_back(w);
    }
    it = info.fx.find("rampaging");
    if (it != info.fx.end() && rng.F() < 0.1 && heroes.has(killer))
      to_peer(killer, "ev_hero_buff", {killer, std::string("rampage"), it->second});
  }
  int xp = m.d && m.d->xp > 0 ? m.d->xp : 10;
  if (m.enchanted) xp *= 3;
  if (m.team == entities::Ent::TEAM_ALLY && m.owner_peer != 0) xp = 0;
  const int id = m.id;
  const std::string kind = m.kind;
  const int size = m.size;
  const double scale = m.mscale;
  bcast("ev_mob_die", {id, killer, double(xp), info.self});
  if ((kind == "slime" || kind == "slime_king") && size > 1 && !info.self) {
    const int n = kind == "slime_king" ? 3 : 2;
    for (int i = 0; i < n; ++i) {
      const double a = rng.F() * 6.283185307179586;
      const double r = rng.F() * 1.2 * scale;
      const glm::vec3 p = lv.nearest_walkable(at + glm::vec3(float(std::sin(a) * r), 0.0f, float(std::cos(a) * r)));
      entities::MobSpawnOptions o;
      o.size = std::min(size - 1, 3);
      o.rise = false;
      o.hpm = 1.0;
      spawn_mob("slime", p, o);
    }
  }
}

void World::ev_mob_hurt(const Args& a) {
  Mob* m = mobs.get(int(a[0].as_int()));
  if (!m) return;
  const glm::vec3 from = wire::vec_of(a[2], m->position());
  const bool crit = a.size() > 4 && a[4].as_bool();
  const double dmg = a.size() > 5 ? a[5].as_float() : 0.0;
  const int by = a.size() > 6 ? int(a[6].as_int()) : 0;
  if (!is_host()) {
    m->hp = a[1].as_float();
    m->on_damaged(dmg, from, 0.0);  // positions come from the snapshot: no push here
  }
  const glm::vec3 p = m->position() + glm::vec3(0.0f, float(m->mscale), 0.0f);
  const bool mine = by != 0 && by == my_id();
  if (crit) {
    if (fx) fx->crit(p);
    api().play_sound("crit", m->position(), 0.0);
    if (mine) cam_shake(0.12f);
  } else {
    if (fx) fx->hit(p);
    api().play_sound("hit", m->position(), -2.0);
  }
  if (dmg > 0 && m->team == entities::Ent::TEAM_ENEMY && fx) {
    const engine::Color col = mine ? engine::Color(1, 1, 1) : engine::Color(0.75f, 0.85f, 1.0f);
    fx->dmg_number(p + glm::vec3(0.0f, float(0.6 * m->mscale), 0.0f), float(dmg), crit, col, m->id);
  }
}

void World::ev_mob_die(const Args& a) {
  Mob* m = mobs.get(int(a[0].as_int()));
  if (!m) return;
  const int killer = int(a[1].as_int());
  const int xp = int(std::clamp(a[2].as_float(), 0.0, 1e6));
  const bool self = a[3].as_bool();
  mobs.erase(m->id);
  // The host's kill marked it dead already; the death itself starts here on every device.
  m->dead = false;
  m->start_death();
  const glm::vec3 p = m->position();
  const float s = float(m->mscale);
  api().play_sound("mob_die", p, 0.0);
  if (fx) {
    const glm::vec3 up = p + glm::vec3(0.0f, 0.8f * s, 0.0f);
    fx->flash(up, engine::Color(1, 1, 1), 1.6f * s, 0.2f);
    fx->burst(up, engine::Color(1.0f, 0.95f, 0.85f), 10, 4.0f, 0.1f, 0.35f, 5.0f);
  }
  if (m->is_boss()) {
    if (fx) fx->explosion(p, 4.0f);
    cam_shake(0.8f);
  }
  const bool pet = m->team == entities::Ent::TEAM_ALLY && m->owner_peer != 0;
  if (pet || pvp || kind == "arena") return;
  if (local_hero && xp > 0) {
    if (fx) fx->xp_orbs(p, local_hero->id, std::max(2, xp / 5));
    _gain_xp(xp);
  }
  stats.kills += 1;
  if (!self) _roll_loot(*m, killer != 0 && killer == my_id());
  if ((m->is_boss() || m->is_powerful()) && hud) hud->clear_boss(m->id);
}

}  // namespace session
