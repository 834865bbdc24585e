// Close-combat behaviours on the host: melee (also the wispling's, and the fallback of the
// spider and gaunter), the boomling's fuse, the spider's web, the slime's hops and the gaunter's
// teleport. They only decide; every effect on others goes through the session's attack services.
#include <cmath>

#include <glm/geometric.hpp>

#include "core/data/creatures.h"
#include "engine/rng.h"
#include "entities/mob/mob.h"
#include "entities/session.h"
#include "world/level_data.h"

namespace entities {

void Mob::_walk(glm::vec3 goal, double speed, double delta) {
  _set_state(S_MOVE, false);
  move_towards(goal, speed, delta);
}

glm::vec3 Mob::_away_point() const {
  const Ent* t = target_ent();
  const glm::vec3 at = position();
  if (!t) return at;
  glm::vec3 v(at.x - t->position().x, 0.0f, at.z - t->position().z);
  const float len = glm::length(v);
  // Standing on the target: back off along the way it faces from.
  v = len > 1e-4f ? v / len : -glm::vec3(float(std::sin(yaw)), 0.0f, float(std::cos(yaw)));
  return at + v * 3.0f;
}

int Mob::_living_summons() {
  std::erase_if(summons, [this](int sid) {
    const Mob* s = world->mob(sid);
    return !s || !s->is_alive();
  });
  return int(summons.size());
}

void Mob::_ai_melee(double delta, double sf) {
  Ent* t = target_ent();
  if (!t) {
    _wander(delta);
    return;
  }
  const double reach = d->range + t->radius;
  const double dist = _tdist();
  // 1. the windup commits: whoever is still within reach + 0.8 when it ends is hit
  if (state == S_WINDUP) {
    _stop();
    _face_target(delta);
    if (st_t >= d->windup) {
      _set_state(S_ATTACK);
      if (dist <= reach + 0.8) {
        HeroHitInfo info;
        info.kb = kind == "iron_golem" ? 1.8 : 1.0;
        info.poison = d->poison;
        world->mob_hit_target(*this, *t, dmg, info);
      }
    }
    return;
  }
  // 2. recovery
  if (state == S_ATTACK) {
    if (st_t > 0.3) _set_state(S_IDLE);
    return;
  }
  // 3. start a windup, close in, or hold
  if (dist <= reach && atk_cd <= 0) {
    _set_state(S_WINDUP);
    atk_cd = d->cd;
    world->mob_action(*this, "windup");
  } else if (dist > 0.85 * reach) {
    const bool charging = d->charge && dist > 2.5 && dist < 7.0;
    _walk(t->position(), spd * sf * (charging ? 1.5 : 1.0), delta);
  } else {
    _stop();
    _face_target(delta);
  }
}

void Mob::_ai_wispling(double delta, double sf) { _ai_melee(delta, sf); }

void Mob::_ai_boomling(double delta, double sf) {
  Ent* t = target_ent();
  // 1. a burning fuse goes on whatever the target does
  if (state == S_FUSE) {
    if (t) move_towards(t->position(), 0.35 * spd * sf, delta);
    if (st_t >= d->windup) world->mob_explode(*this, d->radius, dmg);
    return;
  }
  // 2. nobody to blow up
  if (!t) {
    _wander(delta);
    return;
  }
  // 3. light the fuse within range
  if (_tdist() <= d->range) {
    _set_state(S_FUSE);
    world->mob_action(*this, "fuse");
  } else {
    _walk(t->position(), spd * sf, delta);
  }
}

void Mob::_ai_spider(double delta, double sf) {
  Ent* t = target_ent();
  // 1. a web for a hero at middle distance; a ready web waits outside that band
  if (t && special_cd <= 0 && state != S_WINDUP && state != S_ATTACK) {
    const double dist = _tdist();
    if (dist > 3.5 && dist < 10.0 && target_hero) {
      special_cd = world->cosmetic_rng().R(6.0, 9.0);
      world->mob_shoot(*this, *t, "web", 0.0);
      world->mob_action(*this, "aim");
      _stop();
      return;
    }
  }
  // 2. otherwise it bites
  _ai_melee(delta, sf);
}

void Mob::_ai_slime(double delta, double sf) {
  Ent* t = target_ent();
  if (!t) {
    _wander(delta);
    return;
  }
  // A slime rests 0.5 s, hops 0.45 s, and can hit only as a hop lands.
  if (state == S_HOP) {
    move_towards(t->position(), 1.8 * spd * sf, delta);
    if (st_t > 0.45) {
      _set_state(S_IDLE);
      if (_tdist() < d->range + t->radius + 0.3 * size && atk_cd <= 0) {
        atk_cd = d->cd;
        HeroHitInfo info;
        info.kb = 0.8;
        world->mob_hit_target(*this, *t, dmg * (0.5 + 0.25 * size), info);
      }
    }
    return;
  }
  _stop();
  if (st_t > 0.5) _set_state(S_HOP);
}

void Mob::_ai_gaunter(double delta, double sf) {
  Ent* t = target_ent();
  // 1. far from its target it steps through space to it
  if (t && special_cd <= 0 && _tdist() > 3.0) {
    special_cd = world->cosmetic_rng().R(4.0, 6.0);
    const glm::vec3 p = world->lv().random_walkable_near(world->rng(), t->position(), 3.0f);
    world->mob_teleport(*this, p);
    return;
  }
  // 2. close by it fights as any melee creature
  _ai_melee(delta, sf);
}

}  // namespace entities
