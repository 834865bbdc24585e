// BossAI's entry: the enrage check with its one roar, the hand-over to the row's pattern, and
// the small helpers the patterns share.
#include "entities/boss/boss_ai.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/data/creatures.h"
#include "entities/mob/mob.h"
#include "entities/session.h"

namespace entities {

bool BossAI::enraged(const Mob& m) { return m.hp < 0.5 * m.max_hp; }

void BossAI::update(Mob& m, double delta, double sf) {
  // Enraged is judged every frame (healing above half ends it); the roar comes once.
  if (enraged(m) && m.phase == 0) {
    m.phase = 1;
    m.world->mob_action(m, "roar");
  }
  const std::string_view ai = m.d->ai;
  if (ai == "boss_golem") _golem(m, delta, sf);
  else if (ai == "boss_cauldron") _cauldron(m, delta);
  else if (ai == "boss_tomblord") _tomblord(m, delta, sf);
  else if (ai == "boss_arch") _arch(m, delta, sf);
  else if (ai == "boss_heart") _heart(m, delta, sf);
  else if (ai == "boss_hollowguard") _hollowguard(m, delta, sf);
}

void BossAI::_telegraph(Mob& m, glm::vec3 at, double r, double t, engine::Color c) {
  FxData fx;
  fx.r = r;
  fx.t = t;
  fx.c = c;
  m.world->broadcast_fx("telegraph", at, fx);
}

bool BossAI::_committed_swing(Mob& m, Ent* t, double dist, double delta, double kb, engine::Color ring, double ring_r,
                              float ahead) {
  if (m.state != Mob::S_WINDUP) return false;
  m._stop();
  m._face_target(delta);
  if (m.st_t >= m.d->windup) {
    m._set_state(Mob::S_ATTACK);
    if (t && dist <= m.d->range + t->radius + 1.0) {
      HeroHitInfo info;
      info.kb = kb;
      m.world->mob_hit_target(m, *t, m.dmg, info);
    }
    // Every device shows the ring: a client's player needs the warning as much as the host's.
    FxData fx;
    fx.c = ring;
    fx.r0 = 0.3;
    fx.r = ring_r;
    m.world->broadcast_fx("ring", m.position() + _facing(m) * ahead, fx);
  }
  return true;
}

int BossAI::_summon_room(Mob& m, int want) { return std::clamp(SUMMON_CAP - m._living_summons(), 0, want); }

glm::vec3 BossAI::_facing(const Mob& m) {
  return {float(std::sin(m.yaw)), 0.0f, float(std::cos(m.yaw))};
}

glm::vec3 BossAI::_to_target(const Mob& m) {
  const Ent* t = m.target_ent();
  if (!t) return _facing(m);
  glm::vec3 v = t->position() - m.position();
  v.y = 0.0f;
  const float len = glm::length(v);
  return len > 1e-4f ? v / len : _facing(m);
}

glm::vec3 BossAI::_turned(glm::vec3 v, double a) {
  const float c = float(std::cos(a)), s = float(std::sin(a));
  return {v.x * c + v.z * s, 0.0f, v.z * c - v.x * s};
}

}  // namespace entities
