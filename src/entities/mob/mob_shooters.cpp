// The shooter's behaviour on the host (skeleton, boltman, llama): keep its distance, aim while
// the line of sight is clear, and fire only if it is still clear when the aim ends.
#include "core/data/creatures.h"
#include "engine/rng.h"
#include "entities/mob/mob.h"
#include "entities/session.h"
#include "world/level_data.h"

namespace entities {

namespace {
bool clear_shot(const Mob& m, const Ent& t) {
  return m.world->lv().shot_line(m.position() + glm::vec3(0.0f, 1.2f, 0.0f), t.position() + glm::vec3(0.0f, 1.0f, 0.0f));
}
}  // namespace

void Mob::_ai_ranged(double delta, double sf) {
  Ent* t = target_ent();
  if (!t) {
    _wander(delta);
    return;
  }
  const std::string proj = d->proj.empty() ? std::string("arrow") : std::string(d->proj);
  // 1. the aim ends: a shot only through a line that is still clear
  if (state == S_WINDUP) {
    _stop();
    _face_target(delta);
    if (st_t >= d->windup) {
      _set_state(S_ATTACK);
      if (clear_shot(*this, *t)) world->mob_shoot(*this, *t, proj, dmg);
    }
    return;
  }
  // 2. recovery
  if (state == S_ATTACK) {
    if (st_t > 0.4) _set_state(S_IDLE);
    return;
  }
  // 3. back off (enemies only), close in, aim or hold
  const bool clear = clear_shot(*this, *t);
  const double dist = _tdist();
  const double speed = spd * sf;
  if (dist < 0.6 * d->keep && team == TEAM_ENEMY) {
    _walk(_away_point(), 0.9 * speed, delta);
  } else if (dist > d->range || !clear) {
    _walk(t->position(), speed, delta);
  } else if (atk_cd <= 0) {
    _set_state(S_WINDUP);
    atk_cd = d->cd * world->cosmetic_rng().R(0.85, 1.2);
    world->mob_action(*this, "aim");
  } else {
    _stop();
    _face_target(delta);
  }
}

}  // namespace entities
