// Objectives, the mission's end and the full state a late joiner gets. The host owns what the
// party is asked to do, where it respawns and how the mission ends; every device stores the
// objective it is told and runs the end once.
#include <cmath>

#include <glm/geometric.hpp>

#include "core/audio/sfx.h"
#include "core/data/creatures.h"
#include "core/profile/profile.h"
#include "engine/log.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "session/director/arena_director.h"
#include "entities/prop/prop.h"
#include "session/mob_wire.h"
#include "session/wire_records.h"
#include "session/world.h"
#include "world/view/world_env.h"

namespace session {

namespace {

glm::vec3 vec_of(const engine::net::Value& v) {
  const auto p = v.as_vec3();
  return {p.x, p.y, p.z};
}

bool finite(glm::vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Cuts a text to at most `n` bytes without splitting a UTF-8 character.
std::string cut(std::string s, std::size_t n) {
  if (s.size() <= n) return s;
  std::size_t end = n;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  s.resize(end);
  return s;
}

// The health a creature's set-up gives with a health factor of 1, so that a joiner's copy can be
// given the factor that reaches the host's maximum (enchanted and slime shares included).
double base_hp(const entities::Mob& m) {
  if (!m.d) return 0.0;
  if (m.kind == "slime") return m.d->hp * (m.size <= 1 ? 0.18 : (m.size == 2 ? 0.45 : 1.0));
  return m.d->hp * (m.enchanted ? 3.0 : 1.0);
}

}  // namespace

void World::_register_objective_calls() {
  _gate.on("ev_objective", [this](int s, const Args& a) { ev_objective(s, a); });
  _gate.on("ev_mission_end", [this](int s, const Args& a) { ev_mission_end(s, a); });
  _gate.on("rpc_join_pos", [this](int s, const Args& a) { rpc_join_pos(s, a); });
  _gate.on("rpc_boss_bar", [this](int s, const Args& a) { rpc_boss_bar(s, a); });
}

void World::set_objective(const std::string& text, const std::string& sub, const std::string& progress, glm::vec3 pos) {
  if (!is_host()) return;
  bcast("ev_objective", {cut(text, MAX_OBJECTIVE_TEXT), cut(sub, MAX_OBJECTIVE_TEXT),
                         cut(progress, MAX_OBJECTIVE_TEXT), wire::vec(pos)});
}

void World::ev_objective(int, const Args& a) {
  const glm::vec3 p = vec_of(a[3]);
  if (!finite(p)) {
    net_log().drop("ev_objective dropped: the position is not finite");
    return;
  }
  Objective next{cut(a[0].str(), MAX_OBJECTIVE_TEXT), cut(a[1].str(), MAX_OBJECTIVE_TEXT),
                 cut(a[2].str(), MAX_OBJECTIVE_TEXT), p};
  const bool changed = next.text != objective.text;
  objective = std::move(next);
  if (hud) hud->set_objective(objective.text, objective.sub, objective.progress, changed);
}

void World::end_mission(bool success) {
  if (!is_host() || mission_over || kind == "camp") return;
  bcast("ev_mission_end", {success});  // runs here first, which sets mission_over
}

void World::ev_mission_end(int, const Args& a) {
  if (mission_over) return;
  const bool success = a[0].as_bool();
  mission_over = true;
  mission_won = success;
  if (success) {
    profile().complete_mission(mission_id, diff);
    if (_ctx.sfx) _ctx.sfx->play("victory");
    if (local_hero) local_hero->cheer_t = 0.0;
  } else if (_ctx.sfx) {
    _ctx.sfx->play("defeat");
  }
  profile().save();
  if (hud) hud->show_results(success, stats);
}

void World::send_full_state(int peer) {
  if (!is_host()) return;
  // 1. every creature not dead, with the health factor that gives the joiner the host's maximum
  engine::net::List entries;
  mobs.each([&](int id, entities::Mob* m) {
    if (m->dead) return;
    entities::MobSpawnOptions o;
    o.ench = m->enchanted;
    o.size = m->size;
    o.owner = m->owner_peer;
    o.rise = false;
    o.dmm = 1.0;
    const double base = base_hp(*m);
    o.hpm = base > 0.0 && m->max_hp > 0.0 ? m->max_hp / base : 1.0;
    o.yaw = m->yaw;
    entries.push_back(wire::spawn_entry(id, m->kind, m->position(), o));
  });
  to_peer(peer, "ev_spawn_mobs", wire::spawn_args(std::move(entries)));
  // 2. props, in table order, the camp chest left out: the host's added chests (the reward), gates
  // as they stand, and whatever else is open
  props.each([&](int id, engine::Node3D* n) {
    const auto* pr = static_cast<const entities::Prop*>(n);
    if (pr->sub == "camp") return;
    if (pr->type == "gate") {
      engine::net::List cells;
      for (glm::ivec2 c : pr->cells) cells.push_back(engine::net::List{c.x, c.y});
      to_peer(peer, "ev_gate", {id, cells, !pr->opened});
      return;
    }
    const bool added = pr->type == "chest" && id >= FIRST_ID;
    if (added) {
      engine::net::StrMap data;
      data["sub"] = pr->sub;
      to_peer(peer, "ev_add_prop", {id, std::string("chest"), wire::vec(pr->position()), data});
    }
    if (pr->opened) to_peer(peer, "ev_prop", {id, 1});
  });
  // 3.-5. the objective, the lives and, in a mission, the start at the checkpoint
  to_peer(peer, "ev_objective", {objective.text, objective.sub, objective.progress, wire::vec(objective.pos)});
  // the arena's running countdown or its result
  if (ArenaDirector* a = arena_director(*this)) a->replay_to(peer);
  to_peer(peer, "rpc_lives_sync", {lives});
  if (kind == "mission") to_peer(peer, "rpc_join_pos", {wire::vec(checkpoint)});
  // 6. boss bars
  mobs.each([&](int id, entities::Mob* m) {
    if (m->is_alive() && m->is_boss()) to_peer(peer, "rpc_boss_bar", {id});
  });
  // 7. the outcome, when the mission is already over
  if (mission_over) to_peer(peer, "ev_mission_end", {mission_won});
}

void World::rpc_join_pos(int, const Args& a) {
  const glm::vec3 p = vec_of(a[0]);
  if (!finite(p)) {
    net_log().drop("rpc_join_pos dropped: the position is not finite");
    return;
  }
  if (!local_hero || glm::distance(local_hero->position(), lv.spawn) > JOIN_MOVE_RANGE) return;
  const glm::vec3 at = lv.nearest_walkable(p);
  local_hero->set_position(at);
  if (env) env->snap_to(at);
}

void World::rpc_boss_bar(int, const Args& a) {
  const int id = int(a[0].as_int());
  entities::Mob* m = mobs.get(id);
  if (!m) {
    net_log().dropf("rpc_boss_bar for unknown creature %d ignored", id);
    return;
  }
  if (hud) hud->set_boss(m->id, std::string(m->d->name), m->is_boss());
}

}  // namespace session
