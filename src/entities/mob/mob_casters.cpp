// Caster behaviours on the host: the shared caster movement and the witch, necromancer,
// geomancer, enchanter and hexcaller. Each caster's own step runs first and may end a windup;
// the shared movement only starts and holds one.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "core/data/creatures.h"
#include "engine/rng.h"
#include "entities/mob/mob.h"
#include "entities/session.h"
#include "world/level_data.h"

namespace entities {

namespace {

constexpr int NECRO_RAISE_BELOW = 5;
constexpr int HEX_WISPLINGS = 3;

// A fang stands on the floor under its point, where there is one, so it does not float on slopes.
glm::vec3 on_floor(const Mob& m, glm::vec3 p) {
  const float f = m.world->lv().floor_at_pos(p);
  if (f > world::LevelData::NO_FLOOR) p.y = f;
  return p;
}

HazardParams fang(double dmg, double t) {
  HazardParams hp;
  hp.dmg = dmg;
  hp.t = t;
  hp.r = 0.9;
  return hp;
}

}  // namespace

void Mob::_ai_ranged_generic(double delta, double sf) {
  Ent* t = target_ent();
  // 1.
  if (!t) {
    _wander(delta);
    return;
  }
  // 2. a windup is held until the caster's own step ends it
  if (state == S_WINDUP) {
    _stop();
    _face_target(delta);
    return;
  }
  // 3. a short rest after the spell
  if (state == S_ATTACK && st_t < 0.4) return;
  // 4. back off (every team, full speed), close in, start a windup, or hold
  const double dist = _tdist();
  const double speed = spd * sf;
  if (dist < 0.6 * d->keep) {
    _walk(_away_point(), speed, delta);
  } else if (dist > d->range) {
    _walk(t->position(), speed, delta);
  } else if (atk_cd <= 0) {
    _set_state(S_WINDUP);
    atk_cd = d->cd;
    world->mob_action(*this, "cast");
  } else {
    _set_state(S_IDLE, false);
    _stop();
    _face_target(delta);
  }
}

void Mob::_ai_witch(double delta, double sf) {
  // 1. a healing drink when low, at most once every 15 s; the frame goes on
  if (hp < 0.45 * max_hp && special2_cd <= 0) {
    special2_cd = 15.0;
    hp = std::min(max_hp, hp + 0.4 * max_hp);
    world->mob_action(*this, "drink");
  }
  // 2. the windup ends in a potion thrown where the target stands now
  Ent* t = target_ent();
  if (t && state == S_WINDUP && st_t >= d->windup) {
    _set_state(S_ATTACK);
    world->mob_throw(*this, t->position(), "poison_potion");
    return;
  }
  _ai_ranged_generic(delta, sf);
}

void Mob::_ai_necro(double delta, double sf) {
  Ent* t = target_ent();
  // 1. raise two zombies while fewer than five stand (four become six); at five or more the
  // cooldown restarts anyway
  if (t && special2_cd <= 0) {
    special2_cd = 9.0;
    if (_living_summons() < NECRO_RAISE_BELOW) {
      world->mob_action(*this, "summon");
      for (int i = 0; i < 2; ++i) {
        const glm::vec3 p = world->lv().random_walkable_near(world->rng(), position(), 3.0f);
        MobSpawnOptions o;
        o.rise = true;
        if (Mob* z = world->spawn_mob("zombie", p, o)) summons.push_back(z->id);
      }
      return;
    }
  }
  // 2. the windup ends in an orb
  if (t && state == S_WINDUP && st_t >= d->windup) {
    _set_state(S_ATTACK);
    world->mob_shoot(*this, *t, "orb", dmg);
    return;
  }
  _ai_ranged_generic(delta, sf);
}

void Mob::_ai_geomancer(double delta, double sf) {
  Ent* t = target_ent();
  // 1. three pillars: the first where the target stands now, two scattered around it
  if (t && state == S_WINDUP && st_t >= d->windup) {
    _set_state(S_ATTACK);
    const glm::vec3 at = t->position();
    HazardParams hp;
    hp.dmg = dmg;
    hp.t = 2.4;
    hp.r = 1.8;
    world->spawn_hazard("bomb_pillar", at, hp);
    engine::Rng& r = world->rng();
    for (int i = 0; i < 2; ++i) {
      const double ox = r.R(-2.2, 2.2);
      const double oz = r.R(-2.2, 2.2);
      world->spawn_hazard("bomb_pillar", at + glm::vec3(float(ox), 0.0f, float(oz)), hp);
    }
    return;
  }
  _ai_ranged_generic(delta, sf);
}

void Mob::_ai_enchanter(double delta, double sf) {
  Ent* t = target_ent();
  // 1. buff the two nearest fellows within 9; with nobody near the cooldown stays ready
  if (t && special_cd <= 0) {
    std::vector<std::pair<double, int>> near;
    const glm::vec3 at = position();
    for (int oid : world->mob_ids()) {
      if (oid == id) continue;
      const Mob* o = world->mob(oid);
      if (!o || !o->is_alive() || o->team != team || o->is_boss()) continue;
      const double dist = glm::length(o->position() - at);
      if (dist < 9.0) near.emplace_back(dist, oid);
    }
    if (!near.empty()) {
      special_cd = d->cd;
      std::stable_sort(near.begin(), near.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      for (std::size_t i = 0; i < near.size() && i < 2; ++i) {
        Mob* o = world->mob(near[i].second);
        o->set_status("buff", 1.0, 8.0);
        FxData fx;
        fx.to = o->position() + glm::vec3(0.0f, 1.0f, 0.0f);
        fx.c = engine::Color(0.85f, 0.4f, 1.0f);
        fx.dur = 0.5;
        world->broadcast_fx("beam", at + glm::vec3(0.0f, 1.6f, 0.0f), fx);
      }
      _set_state(S_CAST);
      world->mob_action(*this, "cast");
      return;
    }
  }
  // 2. the cast's pose
  if (state == S_CAST) {
    _stop();
    if (st_t > 0.7) _set_state(S_IDLE);
    return;
  }
  // 3. it has no attack of its own: a windup entered here is held until its next buff cast, a
  // stun, the loss of its target or a hit that breaks it
  _ai_ranged_generic(delta, sf);
}

void Mob::_ai_hexcaller(double delta, double sf) {
  Ent* t = target_ent();
  // 1.
  if (!t) {
    _wander(delta);
    return;
  }
  // 2. the spell's pose, as long as its windup
  if (state == S_CAST) {
    _stop();
    if (st_t >= d->windup) _set_state(S_IDLE);
    return;
  }
  // 3. call wisplings back up to three
  if (special2_cd <= 0) {
    special2_cd = 14.0;
    const int living = _living_summons();
    if (living < HEX_WISPLINGS) {
      _set_state(S_CAST);
      world->mob_action(*this, "summon");
      engine::Rng& r = world->rng();
      for (int i = living; i < HEX_WISPLINGS; ++i) {
        const double ox = r.R(-1.5, 1.5);
        const double oz = r.R(-1.5, 1.5);
        MobSpawnOptions o;
        o.rise = false;
        if (Mob* w = world->spawn_mob("wispling", position() + glm::vec3(float(ox), 1.0f, float(oz)), o))
          summons.push_back(w->id);
      }
      return;
    }
  }
  // 4. fangs: a ring round itself when the target is close, else a line toward it
  if (special_cd <= 0) {
    special_cd = 4.2;
    _set_state(S_CAST);
    world->mob_action(*this, "cast");
    const glm::vec3 at = position();
    if (_tdist() < 4.5) {
      for (int k = 0; k < 10; ++k) {
        const double a = double(k) / 10.0 * 2.0 * std::numbers::pi;
        const glm::vec3 p = at + glm::vec3(float(std::cos(a)), 0.0f, float(std::sin(a))) * 2.2f;
        world->spawn_hazard("fang", on_floor(*this, p), fang(dmg, 0.8));
      }
    } else {
      const glm::vec3 v = t->position() - at;
      const float len = glm::length(v);
      const glm::vec3 dir = len > 1e-4f ? v / len : glm::vec3(float(std::sin(yaw)), 0.0f, float(std::cos(yaw)));
      for (int k = 0; k < 8; ++k) {
        const glm::vec3 p = at + dir * float(1.5 + 1.2 * k);
        world->spawn_hazard("fang", on_floor(*this, p), fang(dmg, 0.7 + 0.08 * k));
      }
    }
    return;
  }
  _ai_ranged_generic(delta, sf);
}

}  // namespace entities
