// The hollowguard: a committed melee swing, the boom (a 16-long band in front of it that hits
// every hero and ally creature in it, at any range) and the slam around itself.
#include <cmath>

#include <glm/geometric.hpp>

#include "core/data/creatures.h"
#include "entities/boss/boss_ai.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/session.h"

namespace entities {

namespace {

// Inside the boom band: from 0.5 behind the boss to BOOM_LEN ahead along wdir, less than
// 1.3 + the body's radius across it.
bool in_band(const Mob& m, const Ent& e) {
  const glm::vec3 off = e.position() - m.position();
  const double along = double(off.x) * m.wdir.x + double(off.z) * m.wdir.z;
  const double across = std::abs(double(off.x) * m.wdir.z - double(off.z) * m.wdir.x);
  return along >= -0.5 && along <= BossAI::BOOM_LEN && across < 1.3 + e.radius;
}

void boom(Mob& m) {
  Session& w = *m.world;
  const glm::vec3 at = m.position();
  const glm::vec3 p0 = at + glm::vec3(0.0f, 1.4f, 0.0f);
  FxData beam;
  beam.to = p0 + m.wdir * float(BossAI::BOOM_LEN);
  beam.c = engine::Color(0.35f, 0.95f, 1.0f);
  beam.dur = 0.5;
  w.broadcast_fx("beam", p0, beam);
  FxData burst;
  burst.r = 2.5;
  w.broadcast_fx("soul_burst", at + m.wdir * 2.0f, burst);
  const double dmg = 1.3 * m.dmg;
  for (Hero* h : w.living_heroes()) {
    if (!in_band(m, *h)) continue;
    HeroHitInfo info;
    info.kb = 3.2;
    w.damage_hero(*h, dmg, at, info);
  }
  for (int oid : w.mob_ids()) {
    Mob* o = w.mob(oid);
    if (!o || o == &m || !o->is_alive() || o->team != Ent::TEAM_ALLY || !in_band(m, *o)) continue;
    MobDamageInfo info;
    info.peer = 0;
    info.kb = 2.0;
    info.from = at;
    w.damage_mob(*o, dmg, info);
  }
}

}  // namespace

void BossAI::_hollowguard(Mob& m, double delta, double sf) {
  Session& w = *m.world;
  const bool en = enraged(m);
  Ent* t = m.target_ent();
  const double dist = m._tdist();
  // 1. the swing
  if (_committed_swing(m, t, dist, delta, 2.8, engine::Color(0.2f, 0.9f, 0.9f, 0.8f), 2.6, 2.2f)) return;
  // 2. the cast being wound: the boom along wdir, else the slam
  if (m.state == Mob::S_CAST) {
    m._stop();
    if (m.wcast == "boom") {
      m.turn_towards(std::atan2(double(m.wdir.x), double(m.wdir.z)), delta, 12.0);
      if (m.st_t >= 1.4) {
        m._set_state(Mob::S_ATTACK);
        boom(m);
      }
    } else if (m.st_t >= 1.3) {
      m._set_state(Mob::S_ATTACK);
      HeroHitInfo info;
      info.kb = 2.4;
      w.area_damage_heroes(m.position(), 5.5, 1.1 * m.dmg, &m, info);
      FxData ex;
      ex.r = 5.5;
      w.broadcast_fx("explode", m.position(), ex);
      FxData ring;
      ring.r = 6.0;
      ring.c = engine::Color(0.2f, 0.9f, 0.9f, 0.9f);
      w.broadcast_fx("ring", m.position(), ring);
    }
    return;
  }
  // 3. recovery
  if (m.state == Mob::S_ATTACK) {
    if (m.st_t > 0.55) m._set_state(Mob::S_IDLE);
    return;
  }
  // 4.
  if (!t) {
    m._stop();
    return;
  }
  if (m.special_cd <= 0 && dist < BOOM_LEN - 2.0) {
    // 5. boom: eight warnings along the line
    m.special_cd = en ? 5.0 : 7.0;
    m.wdir = dist < 0.1 ? _facing(m) : _to_target(m);
    m.wcast = "boom";
    m._set_state(Mob::S_CAST);
    for (int k = 1; k <= 8; ++k) _telegraph(m, m.position() + m.wdir * float(2 * k), 1.3, 1.4, {0.2f, 0.85f, 1.0f});
    w.mob_action(m, "boom");
  } else if (m.special2_cd <= 0 && dist < 5.0) {
    // 6. slam
    m.special2_cd = en ? 6.5 : 9.0;
    m.wcast = "slam";
    m._set_state(Mob::S_CAST);
    _telegraph(m, m.position(), 5.5, 1.3, {0.15f, 0.8f, 0.85f});
    w.mob_action(m, "slam");
  } else if (dist <= m.d->range + t->radius && m.atk_cd <= 0) {
    // 7. melee
    m._set_state(Mob::S_WINDUP);
    m.atk_cd = m.d->cd * (en ? 0.75 : 1.0);
    w.mob_action(m, "windup");
  } else {
    // 8.
    m._walk(t->position(), m.spd * sf * (en ? 1.3 : 1.0), delta);
  }
}

}  // namespace entities
