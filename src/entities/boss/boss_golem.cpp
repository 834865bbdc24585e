// The emberite golem: a committed melee swing, a telegraphed slam around itself, mines strewn
// near its target, and a faster walk once enraged.
#include "core/data/creatures.h"
#include "entities/boss/boss_ai.h"
#include "entities/mob/mob.h"
#include "entities/session.h"

namespace entities {

void BossAI::_golem(Mob& m, double delta, double sf) {
  Session& w = *m.world;
  const bool en = enraged(m);
  Ent* t = m.target_ent();
  const double dist = m._tdist();
  // 1. the swing lands on whoever is within range + radius + 1.0 as it ends
  if (_committed_swing(m, t, dist, delta, 2.6, engine::Color(1.0f, 0.4f, 0.2f, 0.8f), 2.5, 2.0f)) return;
  // 2. the slam
  if (m.state == Mob::S_CAST) {
    m._stop();
    if (m.st_t >= 1.3) {
      m._set_state(Mob::S_ATTACK);
      HeroHitInfo info;
      info.kb = 2.0;
      w.area_damage_heroes(m.position(), 4.8, 1.2 * m.dmg, &m, info);
      FxData fx;
      fx.r = 4.8;
      w.broadcast_fx("explode", m.position(), fx);
    }
    return;
  }
  // 3. recovery
  if (m.state == Mob::S_ATTACK) {
    if (m.st_t > 0.5) m._set_state(Mob::S_IDLE);
    return;
  }
  // 4.
  if (!t) {
    m._stop();
    return;
  }
  if (m.special_cd <= 0 && dist < 6.0) {
    // 5. slam
    m.special_cd = en ? 4.5 : 6.5;
    m._set_state(Mob::S_CAST);
    _telegraph(m, m.position(), 4.8, 1.3, {1.0f, 0.3f, 0.15f});
    w.mob_action(m, "cast");
  } else if (m.special2_cd <= 0) {
    // 6. mines near the target, inside the boss's room
    m.special2_cd = en ? 8.0 : 11.0;
    w.mob_action(m, "cast");
    HazardParams hp;
    hp.dmg = 0.8 * m.dmg;
    hp.t = 3.0;
    hp.r = 1.7;
    const int n = en ? 9 : 6;
    for (int i = 0; i < n; ++i) w.spawn_hazard("mine", w.room_point(m, t->position(), 6.0), hp);
  } else if (dist <= m.d->range + t->radius && m.atk_cd <= 0) {
    // 7. melee
    m._set_state(Mob::S_WINDUP);
    m.atk_cd = m.d->cd * (en ? 0.75 : 1.0);
    w.mob_action(m, "windup");
  } else {
    // 8.
    m._walk(t->position(), m.spd * sf * (en ? 1.25 : 1.0), delta);
  }
}

}  // namespace entities
