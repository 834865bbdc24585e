// The tomblord: hovers, blinks to a room point 8 away from its target, raises skeletons and
// dunewights, fires a fan of soul orbs and keeps between 6 and 11 from its target.
#include <cmath>
#include <numbers>

#include "core/data/creatures.h"
#include "engine/rng.h"
#include "entities/boss/boss_ai.h"
#include "entities/mob/mob.h"
#include "entities/session.h"

namespace entities {

void BossAI::_tomblord(Mob& m, double delta, double sf) {
  Session& w = *m.world;
  const bool en = enraged(m);
  // 1. (set-up gives it the same height, so clients show it there from the start)
  m.fly_h = 0.4;
  // 2.
  if (m.state == Mob::S_CAST) {
    m._stop();
    m._face_target(delta);
    if (m.st_t >= 0.8) m._set_state(Mob::S_IDLE);
    return;
  }
  // 3.
  Ent* t = m.target_ent();
  if (!t) return;
  // 4. blink
  if (m.special_cd <= 0) {
    m.special_cd = 6.5;
    const double a = w.rng().R(0.0, 2.0 * std::numbers::pi);
    const glm::vec3 near = t->position() + glm::vec3(float(std::cos(a)), 0.0f, float(std::sin(a))) * 8.0f;
    w.mob_teleport(m, w.room_point(m, near, 3.0));
    return;
  }
  // 5. raise the dead: skeleton, dunewight, skeleton, ...
  if (m.special2_cd <= 0) {
    m.special2_cd = 12.0;
    const int n = _summon_room(m, en ? 4 : 3);
    if (n > 0) {
      m._set_state(Mob::S_CAST);
      w.mob_action(m, "summon");
      for (int k = 0; k < n; ++k) {
        MobSpawnOptions o;
        o.rise = true;
        if (Mob* s = w.spawn_mob(k % 2 == 0 ? "skeleton" : "dunewight", w.room_point(m, m.position(), 4.0), o))
          m.summons.push_back(s->id);
      }
    }
  }
  // 6. soul orbs in a fan centred on the target
  if (m.atk_cd <= 0) {
    m.atk_cd = m.d->cd;
    m._set_state(Mob::S_CAST);
    w.mob_action(m, "cast");
    const int n = en ? 5 : 3;
    const glm::vec3 dir = _to_target(m);
    const glm::vec3 from = m.position() + glm::vec3(0.0f, 1.6f, 0.0f);
    for (int k = 0; k < n; ++k)
      w.spawn_proj_dir(m, "soul_orb", from, _turned(dir, (k - (n - 1) / 2.0) * 0.28), 7.0, m.dmg);
  }
  // 7. keep between 6 and 11 (the state stays)
  const double dist = m._tdist();
  const double speed = m.spd * sf;
  if (dist < 6.0) {
    m.move_towards(m._away_point(), speed, delta);
  } else if (dist > 11.0) {
    m.move_towards(t->position(), speed, delta);
  } else {
    m._stop();
    m._face_target(delta);
  }
}

}  // namespace entities
