// Whom entities attack: hostility between players and creatures, the hero's aim assist, the
// homing of projectiles, the creatures' target choice, and places inside a room.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "core/data/creatures.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "session/world.h"

namespace session {

using entities::Ent;
using entities::Hero;
using entities::Mob;

namespace {

double ground_dist(glm::vec3 a, glm::vec3 b) { return std::hypot(double(a.x) - b.x, double(a.z) - b.z); }

// Rising creatures cannot be hit, so nothing aims at them.
bool targetable(const Mob& m) { return m.is_alive() && m.state != Mob::S_SPAWN; }

const world::Room* room_by_id(const world::LevelData& lv, int id) {
  for (const world::Room& r : lv.rooms)
    if (r.id == id) return &r;
  return nullptr;
}

int room_at(const world::LevelData& lv, glm::vec3 p) {
  const int x = world::LevelData::col(p.x), z = world::LevelData::col(p.z);
  if (!lv.in_grid(x, z) || lv.room_of.empty()) return -1;
  return lv.room_of[std::size_t(lv.ci(x, z))];
}

}  // namespace

bool World::_hostile(const Mob& m, int peer) const {
  if (m.team == TEAM_ENEMY) return true;
  return pvp && peer != 0 && m.team == TEAM_ALLY && m.owner_peer != peer;
}

Ent* World::nearest_enemy(glm::vec3 pos, double max_d, double facing, double cone_deg) {
  Ent* best = nullptr;
  double best_score = 1e9;
  const glm::vec3 fwd(float(std::sin(facing)), 0.0f, float(std::cos(facing)));
  auto consider = [&](Ent* e) {
    const glm::vec3 ep = e->position();
    const double d = ground_dist(pos, ep) - e->radius;
    if (d > max_d || std::abs(double(ep.y) - pos.y) > 3.0) return;
    const glm::vec3 off(ep.x - pos.x, 0.0f, ep.z - pos.z);
    const float len = glm::length(off);
    const double angle = len < 0.01f ? 0.0 : std::acos(std::clamp(double(glm::dot(fwd, off / len)), -1.0, 1.0));
    double score = d + 1.2 * angle;
    if (cone_deg < 359 && angle * 180.0 / std::numbers::pi > cone_deg / 2 && d > 1.2) score += 6.0;
    if (score < best_score) {
      best_score = score;
      best = e;
    }
  };
  if (pvp)
    for (Hero* h : living_heroes())
      if (h != local_hero) consider(h);
  const int me = my_id();
  for (int id : mobs.ids()) {
    Mob* m = mobs.get(id);
    if (targetable(*m) && _hostile(*m, me)) consider(m);
  }
  return best;
}

Ent* World::nearest_enemy_of(int team, glm::vec3 pos, double max_d, int peer) {
  Ent* best = nullptr;
  double bar = max_d;
  auto consider = [&](Ent* e) {
    const double d = glm::length(e->position() - pos);
    if (d < bar) {
      bar = d;
      best = e;
    }
  };
  if (pvp && team != TEAM_ENEMY && peer != 0) {
    for (Hero* h : living_heroes())
      if (h->peer_id != peer) consider(h);
    for (int id : mobs.ids()) {
      Mob* m = mobs.get(id);
      if (targetable(*m) && _hostile(*m, peer)) consider(m);
    }
  } else if (team == TEAM_ENEMY) {
    for (Hero* h : living_heroes()) consider(h);
  } else {
    for (int id : mobs.ids()) {
      Mob* m = mobs.get(id);
      if (targetable(*m) && m->team == TEAM_ENEMY) consider(m);
    }
  }
  return best;
}

Ent* World::find_target(Mob& m, Ent* current) {
  // 1. a current target is trusted only when it is still in a table
  if (current) {
    const bool known = current->team == TEAM_HERO ? heroes.get(current->id) == current
                                                  : mobs.get(current->id) == current;
    if (!known) current = nullptr;
  }
  // 2. notice distance
  const double notice = m.is_boss() ? 40.0 : (m.team == TEAM_ENEMY ? 15.0 : 13.0);
  const glm::vec3 at = m.position();
  // 3. the current target stays the best unless a rival is clearly nearer
  Ent* best = nullptr;
  double bar = notice;
  if (current) {
    bool eligible;
    if (current->team == TEAM_HERO) {
      const Hero* h = static_cast<Hero*>(current);
      eligible = !h->downed && !downed_peers.count(h->peer_id) && !(pvp && h->peer_id == m.owner_peer);
    } else {
      const Mob* c = static_cast<Mob*>(current);
      eligible = c->is_alive() && (c->team != m.team || (pvp && c->owner_peer != m.owner_peer));
    }
    const double dist = ground_dist(at, current->position());
    if (eligible && dist <= 1.4 * notice) {
      best = current;
      bar = 0.8 * dist;
    }
  }
  auto consider = [&](Ent* e) {
    const double dist = ground_dist(at, e->position());
    if (dist < bar) {
      bar = dist;
      best = e;
    }
  };
  if (m.team == TEAM_ENEMY) {
    // 4. an enemy goes for heroes and the heroes' creatures
    for (Hero* h : living_heroes()) consider(h);
    for (int id : mobs.ids()) {
      Mob* o = mobs.get(id);
      if (o != &m && o->team == TEAM_ALLY && targetable(*o)) consider(o);
    }
  } else {
    // 5. an ally goes for what is hostile to its owner, in the arena also the other heroes
    for (int id : mobs.ids()) {
      Mob* o = mobs.get(id);
      if (o != &m && targetable(*o) && _hostile(*o, m.owner_peer)) consider(o);
    }
    if (pvp && m.owner_peer != 0)
      for (Hero* h : living_heroes())
        if (h->peer_id != m.owner_peer) consider(h);
  }
  return best;
}

glm::vec3 World::room_point(Mob& m, glm::vec3 near, double radius) {
  // 1. the creature's own room, else the final room
  const world::Room* room = final_room >= 0 ? room_by_id(lv, final_room) : nullptr;
  if (const int own = room_at(lv, m.position()); own >= 0)
    if (const world::Room* r = room_by_id(lv, own)) room = r;
  // 2. points near the wish, farther out with each try
  for (int k = 0; k < 24; ++k) {
    const glm::vec3 p = lv.random_walkable_near(rng, near, float(radius + 0.25 * k));
    if (!room || room_at(lv, p) == room->id) return p;
  }
  // 3. near the room's centre
  if (room) return lv.random_walkable_near(rng, room->center, 3.0f);
  return m.position();
}

glm::vec3 World::_room_spot(glm::vec3 p, double r) {
  const float rf = float(r);
  // 1. where it stands, when that holds the body
  const float f = lv.floor_at_pos(p);
  if (f > world::LevelData::NO_FLOOR && lv.circle_ok(p.x, p.z, rf, f)) return p;
  // 2. square rings around its cell, row by row
  const int cx = world::LevelData::col(p.x), cz = world::LevelData::col(p.z);
  for (int k = 1; k <= 6; ++k)
    for (int z = cz - k; z <= cz + k; ++z)
      for (int x = cx - k; x <= cx + k; ++x) {
        if (std::max(std::abs(x - cx), std::abs(z - cz)) != k) continue;
        if (!lv.walkable(x, z) || lv.room_of.empty() || lv.room_of[std::size_t(lv.ci(x, z))] < 0) continue;
        const float h = lv.floor_at(x, z);
        if (lv.circle_ok(float(x) + 0.5f, float(z) + 0.5f, rf, h)) return {float(x) + 0.5f, h, float(z) + 0.5f};
      }
  // 3. anywhere free
  return lv.free_spot(p, rf);
}

}  // namespace session
