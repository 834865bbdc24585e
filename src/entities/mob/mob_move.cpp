// Creature movement on the host: stepping, steering with walk lines and path search, the stuck
// teleport, following the owner, separation from other creatures, facing and wandering.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/data/creatures.h"
#include "engine/rng.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/session.h"
#include "world/level_data.h"

namespace entities {

namespace {
double flat_len(glm::vec3 v) { return std::hypot(double(v.x), double(v.z)); }
}  // namespace

bool Mob::_flies_free() const { return fly_h > 0 && kind == "wispling"; }

void Mob::_move(glm::vec3 step) {
  const world::LevelData& lv = world->lv();
  glm::vec3 p = position();
  if (_flies_free()) {
    p += step;
    p.x = std::clamp(p.x, 1.0f, float(std::max(1, lv.w - 2)));
    p.z = std::clamp(p.z, 1.0f, float(std::max(1, lv.d - 2)));
    const float f = lv.floor_at_pos(p);
    if (f > world::LevelData::NO_FLOOR) p.y += (f - p.y) * 0.2f;
    set_position(p);
    return;
  }
  set_position(lv.move(p, step, float(0.8 * radius)));
}

void Mob::move_towards(glm::vec3 goal, double speed, double delta) {
  // 1. the flat way to the goal
  const glm::vec3 at = position();
  glm::vec3 to(goal.x - at.x, 0.0f, goal.z - at.z);
  const double len = flat_len(to);
  if (len < 0.05) {
    cur_speed = 0;
    return;
  }
  glm::vec3 dir = to / float(len);
  // 2. walk line, path search, waypoints
  if (!_flies_free()) {
    const world::LevelData& lv = world->lv();
    path_t -= delta;
    _los_t -= delta;
    if (_los_t <= 0) {
      _los_t = world->cosmetic_rng().R(0.25, 0.4);
      _los_ok = lv.walk_line(at, goal);
    }
    if (_los_ok) {
      path.clear();
      path_i = 0;
    } else {
      if (path_t <= 0) {
        path = lv.find_path(at, goal);
        path_i = 1;
        path_t = 0.7;
        // Only a path that reaches the goal counts as progress; a failed search or one that
        // ends short of the goal (the closest point the graph has) counts toward the teleport.
        const bool reached = path.size() >= 2 &&
                             std::hypot(double(path.back().x - goal.x), double(path.back().y - goal.z)) <= UNREACH_DIST;
        if (reached) {
          _unreach = std::max(0, _unreach - 1);
        } else {
          path_t = 2.5;
          ++_unreach;
        }
        Ent* t = target_ent();
        if (_unreach >= 3 && team == TEAM_ENEMY && owner_peer == 0 && !is_boss() && t) {
          _unreach = 0;
          _stuck_teleport(*t);
        }
        _pet_catch_up();
      }
      if (path_i >= 0 && path_i < int(path.size())) {
        const glm::vec3 at2 = position();
        const glm::vec2 wp = path[std::size_t(path_i)];
        glm::vec3 to_wp(wp.x - at2.x, 0.0f, wp.y - at2.z);
        const double wl = flat_len(to_wp);
        if (wl < 0.4) ++path_i;
        if (wl > 1e-6) dir = to_wp / float(wl);
      }
    }
  }
  // 3. step, measure, turn
  const glm::vec3 before = position();
  _move(dir * float(speed * delta));
  cur_speed = flat_len(position() - before) / std::max(delta, 0.0001);
  turn_towards(std::atan2(double(dir.x), double(dir.z)), delta, 10.0);
}

void Mob::_stuck_teleport(Ent& t) {
  const world::LevelData& lv = world->lv();
  const glm::vec3 near = lv.random_walkable_near(world->rng(), t.position(), 4.0f);
  const glm::vec3 p = lv.free_spot(near, float(radius));
  // The teleport event places it on every device; the host's copy moves now.
  set_position(p);
  net_pos = p;
  path.clear();
  world->mob_teleport(*this, p);
}

void Mob::_pet_catch_up() {
  if (owner_peer == 0) return;
  Hero* h = world->hero(owner_peer);
  if (!h || flat_dist(h->position()) <= PET_CATCH_UP) return;
  const world::LevelData& lv = world->lv();
  const glm::vec3 p = lv.free_spot(lv.nearest_walkable(h->position() + glm::vec3(0.8f, 0.0f, 0.8f)), float(radius));
  set_position(p);
  net_pos = p;
  world->mob_teleport(*this, p);
  path.clear();
  path_i = 0;
}

void Mob::_separate(double t) {
  // Every other creature once: the bound is the creature count, measured by the bench at 200.
  const glm::vec3 at = position();
  glm::vec3 push(0.0f);
  for (int oid : world->mob_ids()) {
    if (oid == id) continue;
    const Mob* o = world->mob(oid);
    if (!o || !o->is_alive()) continue;
    const glm::vec3 op = o->position();
    const double dx = double(at.x) - op.x, dz = double(at.z) - op.z;
    const double dist = std::hypot(dx, dz);
    const double sum = radius + o->radius;
    if (dist >= sum || dist <= 0.001) continue;
    const double over = sum - dist;
    push.x += float(dx / dist * over);
    push.z += float(dz / dist * over);
  }
  if (flat_len(push) > 0.001) _move(push * float(std::min(1.0, t * 8.0)));
}

void Mob::_face_target(double delta) {
  if (Ent* t = target_ent()) {
    const glm::vec3 v = t->position() - position();
    turn_towards(std::atan2(double(v.x), double(v.z)), delta, 12.0);
  }
}

double Mob::_tdist() const {
  const Ent* t = target_ent();
  return t ? flat_dist(t->position()) : 999.0;
}

void Mob::_wander(double delta) {
  if (owner_peer != 0) {
    if (Hero* h = world->hero(owner_peer)) {
      const double dist = flat_dist(h->position());
      if (dist > PET_JUMP) {
        const glm::vec3 p = world->lv().nearest_walkable(h->position() + glm::vec3(1.0f, 0.0f, 1.0f));
        set_position(p);
        net_pos = p;
        return;
      }
      if (dist > 3.0) {
        _set_state(S_MOVE, false);
        move_towards(h->position(), 1.1 * spd, delta);
        return;
      }
    }
  }
  cur_speed = 0;
  if (state != S_IDLE && state != S_MOVE) state = S_IDLE;
}

}  // namespace entities
