// Downed heroes, revival and the party's lives. The hero's own device notices its fall and tells
// the host; the host alone keeps the downed set, the revival timers (their countdown runs in
// _host_update), the lives and the decision to respawn the party or fail the mission. Every
// device revives allies it stands beside.
#include <cmath>

#include <glm/geometric.hpp>

#include "core/profile/profile.h"
#include "engine/log.h"
#include "entities/hero/hero.h"
#include "session/wire_records.h"
#include "session/world.h"
#include "world/view/world_env.h"

namespace session {

namespace {
// Where each slot stands around a respawn point, so heroes do not land on one another.
const glm::vec3 RESPAWN_OFFSETS[3] = {{0.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 1.5f}};

glm::vec3 vec_of(const engine::net::Value& v) {
  const auto p = v.as_vec3();
  return {p.x, p.y, p.z};
}

bool finite(glm::vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace

void World::_register_lives_calls() {
  _gate.on("rq_downed", [this](int s, const Args& a) { rq_downed(s, a); });
  _gate.on("rq_revive", [this](int s, const Args& a) { rq_revive(s, a); });
  _gate.on("ev_respawn", [this](int s, const Args& a) { ev_respawn(s, a); });
  _gate.on("ev_revived", [this](int s, const Args& a) { ev_revived(s, a); });
  _gate.on("ev_lives", [this](int s, const Args& a) { ev_lives(s, a); });
  _gate.on("rpc_lives_sync", [this](int s, const Args& a) { rpc_lives_sync(s, a); });
}

void World::on_local_downed(entities::Hero& h) {
  to_host("rq_downed", {h.peer_id, true});
  toast("쓰러졌어요!", engine::Color(1.0f, 0.5f, 0.5f));
}

void World::vibrate(int ms) {
  if (!_ctx.vibrate || ms <= 0) return;
  if (!profile().setting_bool("vibrate", true)) return;
  _ctx.vibrate(ms);
}

void World::rq_downed(int, const Args& a) {
  if (!is_host()) return;
  const int pid = int(a[0].as_int());
  const bool down = a[1].as_bool();
  if (!heroes.has(pid)) {
    host_log().note("rq_downed from peer " + std::to_string(pid) + " dropped: it has no hero");
    return;
  }
  if (kind == "arena") {
    // The arena director reads the set; no revival, countdown or lives there.
    if (down) downed_peers[pid] = true;
    else downed_peers.erase(pid);
    return;
  }
  if (!down) {
    downed_peers.erase(pid);  // a running revival timer expires harmlessly
    return;
  }
  downed_peers[pid] = true;
  if (profile().par_bool("auto_revive", true)) auto_revive[pid] = AUTO_REVIVE_TIME;
  _check_all_down();
}

void World::_check_all_down() {
  if (heroes.empty() || downed_peers.empty() || kind == "arena") return;
  bool all = true;
  heroes.each([&](int id, entities::Hero*) { all = all && downed_peers.count(id) > 0; });
  if (all && all_down_t < 0.0) all_down_t = ALL_DOWN_TIME;
}

void World::_all_down() {
  if (mission_over) return;
  if (kind == "camp") {
    bcast("ev_respawn", {wire::vec(lv.spawn)});
    downed_peers.clear();
    return;
  }
  --lives;
  bcast("ev_lives", {lives});
  if (lives < 0) {
    // The heroes stay down: their revival timers go too, or they would rise over the results.
    auto_revive.clear();
    end_mission(false);
    return;
  }
  downed_peers.clear();
  auto_revive.clear();
  bcast("ev_respawn", {wire::vec(checkpoint)});
}

void World::ev_respawn(int, const Args& a) {
  const glm::vec3 p = vec_of(a[0]);
  if (!finite(p)) return;  // the gate lets no such value through; kept for direct calls
  if (!local_hero) return;
  const glm::vec3 at = lv.nearest_walkable(p + RESPAWN_OFFSETS[slot_index(local_hero->look.slot)]);
  local_hero->respawn_at(at);
  if (env) env->snap_to(at);
  revive_prog = 0.0;
  send_hero_state(*local_hero);
}

void World::ev_revived(int, const Args& a) {
  const int pid = int(a[0].as_int());
  if (!local_hero || local_hero->peer_id != pid || !local_hero->downed) return;
  local_hero->revive(REVIVE_HEALTH);
  to_host("rq_downed", {pid, false});
}

void World::rq_revive(int, const Args& a) {
  if (!is_host()) return;
  const int reviver = int(a[0].as_int());
  const int target = int(a[1].as_int());
  auto refuse = [&](const char* why) {
    host_log().note("rq_revive of peer " + std::to_string(target) + " by peer " + std::to_string(reviver) +
                    " dropped: " + why);
  };
  if (!downed_peers.count(target)) return;  // no longer down: nothing to do
  if (target == reviver) return refuse("a hero cannot revive itself");
  if (kind == "arena") return refuse("no revival in the arena");
  entities::Hero* by = heroes.get(reviver);
  entities::Hero* down = heroes.get(target);
  if (!by || !down) return refuse("a hero is not in the session");
  if (by->downed || downed_peers.count(reviver)) return refuse("the reviver is down");
  if (glm::distance(by->position(), down->position()) > REVIVE_RANGE + REVIVE_SLACK)
    return refuse("the reviver is too far away");
  downed_peers.erase(target);
  auto_revive.erase(target);
  to_peer(target, "ev_revived", {target});
}

void World::ev_lives(int, const Args& a) {
  lives = int(a[0].as_int());
  char text[96];
  std::snprintf(text, sizeof text, "목숨이 하나 줄었어요 (남은 목숨: %d)", std::max(lives, 0));
  toast(text, engine::Color(1.0f, 0.6f, 0.6f));
}

void World::rpc_lives_sync(int, const Args& a) { lives = int(a[0].as_int()); }

void World::_ally_revive(double dt) {
  if (!local_hero || local_hero->downed) return;
  entities::Hero* target = nullptr;
  if (kind != "arena") {
    const glm::vec3 me = local_hero->position();
    heroes.each([&](int, entities::Hero* h) {
      if (h != local_hero && h->downed && glm::distance(h->position(), me) <= REVIVE_RANGE) target = h;
    });
  }
  if (!target) {
    revive_target = 0;
    revive_prog = 0.0;
    if (hud) hud->set_revive(-1.0);
    return;
  }
  revive_target = target->peer_id;
  revive_prog += dt / REVIVE_TIME;
  if (revive_prog >= 1.0) {
    revive_prog = 0.0;
    to_host("rq_revive", {my_id(), target->peer_id});
  }
  if (hud) hud->set_revive(revive_prog);
}

}  // namespace session
