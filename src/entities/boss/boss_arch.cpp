// The arch grimkin: blinks away from a close target, rings its target with axeguards, casts
// three magic bolts in a spread and closes in only from beyond 10.
#include <cmath>
#include <numbers>

#include "core/data/creatures.h"
#include "entities/boss/boss_ai.h"
#include "entities/mob/mob.h"
#include "entities/session.h"

namespace entities {

void BossAI::_arch(Mob& m, double delta, double sf) {
  Session& w = *m.world;
  const bool en = enraged(m);
  // 1.
  if (m.state == Mob::S_CAST) {
    m._stop();
    m._face_target(delta);
    if (m.st_t >= 0.7) m._set_state(Mob::S_IDLE);
    return;
  }
  // 2.
  Ent* t = m.target_ent();
  if (!t) return;
  const double dist = m._tdist();
  // 3. blink away
  if (dist < 4.0 && m.special_cd <= 0) {
    m.special_cd = 3.2;
    w.mob_teleport(m, w.room_point(m, m.position() - _to_target(m) * 8.0f, 3.0));
    return;
  }
  // 4. a ring of axeguards around the target
  if (m.special2_cd <= 0) {
    m.special2_cd = en ? 10.0 : 13.0;
    const int want = en ? 4 : 3;
    const int n = _summon_room(m, want);
    if (n > 0) {
      m._set_state(Mob::S_CAST);
      w.mob_action(m, "summon");
      for (int k = 0; k < n; ++k) {
        const double a = double(k) / want * 2.0 * std::numbers::pi;
        const glm::vec3 near = t->position() + glm::vec3(float(std::cos(a)), 0.0f, float(std::sin(a))) * 5.0f;
        MobSpawnOptions o;
        o.rise = true;
        if (Mob* s = w.spawn_mob("axeguard", w.room_point(m, near, 2.0), o)) m.summons.push_back(s->id);
      }
    }
  }
  // 5. three magic bolts
  if (m.atk_cd <= 0) {
    m.atk_cd = m.d->cd * (en ? 0.8 : 1.0);
    m._set_state(Mob::S_CAST);
    w.mob_action(m, "cast");
    const glm::vec3 dir = _to_target(m);
    const glm::vec3 from = m.position() + glm::vec3(0.0f, 1.8f, 0.0f);
    for (double a : {-0.3, 0.0, 0.3}) w.spawn_proj_dir(m, "magic_bolt", from, _turned(dir, a), 11.0, m.dmg);
  }
  // 6.
  if (dist > 10.0) {
    m._walk(t->position(), m.spd * sf, delta);
  } else {
    m._stop();
    m._face_target(delta);
  }
}

}  // namespace entities
